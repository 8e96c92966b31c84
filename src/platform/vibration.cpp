#include "platform/vibration.h"

namespace Platform {
namespace {

VibratorService* service = nullptr;

}  // namespace

bool Vibration::HasVibrator() { return service && service->HasVibrator(); }

void Vibration::Vibrate() { Vibrate(kDefaultMilliseconds); }

void Vibration::Vibrate(std::int64_t milliseconds) {
  if (service && milliseconds > 0) service->Vibrate(milliseconds);
}

void Vibration::Vibrate(std::span<const std::int64_t> pattern, int repeat) {
  if (!service || pattern.empty()) return;
  // A repeat index outside the pattern would make a device repeat from nowhere: play once.
  service->Vibrate(pattern, repeat >= 0 && repeat < static_cast<int>(pattern.size()) ? repeat : -1);
}

void Vibration::Cancel() {
  if (service) service->Cancel();
}

VibratorService* Vibration::SetService(VibratorService* next) {
  VibratorService* previous = service;
  service = next;
  return previous;
}

}  // namespace Platform
