#pragma once
// The device's vibrator. This desktop build has none: HasVibrator() answers false and every
// request does nothing. A port to a device with a vibrator (or a test that wants to see the
// requests) installs a VibratorService.
#include <cstdint>
#include <initializer_list>
#include <span>

namespace Platform {

class VibratorService {
 public:
  virtual ~VibratorService() = default;
  virtual bool HasVibrator() = 0;
  virtual void Vibrate(std::int64_t milliseconds) = 0;
  // pattern: milliseconds of wait, vibrate, pause, vibrate...; repeat: the index to repeat
  // from, or -1 for once.
  virtual void Vibrate(std::span<const std::int64_t> pattern, int repeat) = 0;
  virtual void Cancel() = 0;
};

class Vibration {
 public:
  static bool HasVibrator();
  // The platform's default short buzz.
  static void Vibrate();
  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(std::span<const std::int64_t> pattern, int repeat);
  static void Vibrate(std::initializer_list<std::int64_t> pattern, int repeat) {
    Vibrate(std::span<const std::int64_t>(pattern.begin(), pattern.size()), repeat);
  }
  static void Cancel();

  // Installs a service (null: none) and returns the previous one. Not owned.
  static VibratorService* SetService(VibratorService* service);

  // The length of the default buzz.
  static constexpr std::int64_t kDefaultMilliseconds = 400;
};

}  // namespace Platform
