#pragma once
// Text parsers that never fail, and a few small conversions used all over the game.
//
// The balance tables and the saved records are read through these parsers: a cell that does
// not parse becomes a fixed fallback (0 for numbers) with one log line naming the reason and
// the text, and loading goes on. Empty text gives the fallback without a line, since an
// absent column is normal.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/format.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/random.h"

namespace Platform {
class GameObject;
}

namespace Client {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// A rotation as (x, y, z, w); the identity is (0, 0, 0, 1).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
};

// Nine text anchors, row by row from the upper left.
enum class TextAnchor : int {
  UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
  MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
  LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

enum class ScreenOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

class ExtendMethod {
 public:
  ExtendMethod() = delete;

  // ---- parsers with a fallback and a log line
  static std::int32_t ToInt(std::string_view text);
  static std::int64_t ToLong(std::string_view text);
  static float ToFloat(std::string_view text);
  static double ToDouble(std::string_view text);
  // "True" or "False" in any letter case.
  static bool ToBool(std::string_view text);
  // An enum as the stored files write it: a member name (case-sensitive) or a decimal
  // number (any Int32, a member or not). Anything else gives `fallback` with a log line under
  // `parser`, the name of the enum's own parser (ToBrickType, ToCurrencyType, ...).
  struct EnumMember {
    std::string_view name;
    std::int32_t value;
  };
  static std::int32_t ToEnumValue(std::string_view text, std::span<const EnumMember> members, std::int32_t fallback,
                                  std::string_view parser);

  // ---- vectors: "(1.5, 2)" or "1.5,2"; extra components are ignored; any failure gives the
  // fallback without a log line.
  static Platform::Vec2 ToVector2(std::string_view text);
  static Platform::Vec3 ToVector3(std::string_view text);
  static Vector4 ToVector4(std::string_view text);
  static Quaternion ToQuaternion(std::string_view text);

  // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name ("red").
  // White, with a warning, for anything else.
  static Platform::Color ToColor(std::string_view text);

  static std::string ToSafeString(std::string_view text) { return std::string(text); }
  static std::string ToSafeString(const char* text) { return text ? std::string(text) : std::string(); }

  // "BallData" -> "ball_data".
  static std::string ToSnakeCase(std::string_view text);

  // "999", "1.50K", "2.50M", ... and past the last suffix "1.00E+105".
  static std::string ConvertToUnitText(double value);
  // 0 when x and y lie within ulps_tolerance units in the last place, else 1 or -1.
  static int CompareDoubleUlps(double x, double y, int ulps_tolerance);

  // Reorders the list in place from the engine's random source, so a seed replays it.
  // Every element is swapped with one drawn from the whole list (not a uniform permutation;
  // the row generator relies on this exact sequence of draws).
  template <typename T>
  static void Shuffle(std::vector<T>& list);

  // Sets the layer of every descendant, depth first; the object itself is left alone.
  static void SetChildLayerAll(Platform::GameObject* object, int layer);

  static bool IsLeft(TextAnchor anchor);
  static bool IsCenter(TextAnchor anchor);
  static bool IsRight(TextAnchor anchor);
  static bool IsUpper(TextAnchor anchor);
  static bool IsMiddle(TextAnchor anchor);
  static bool IsLower(TextAnchor anchor);

  // Portrait for the two portrait orientations and anything unknown, LandscapeLeft for the
  // two landscape ones.
  static ScreenOrientation Normalize(ScreenOrientation orientation);

  // The unit suffixes of ConvertToUnitText: index n stands for 1000^(n + 1).
  static constexpr std::size_t kSuffixCount = 34;
  static const std::string (&suffixes())[kSuffixCount];
};

template <typename T>
void ExtendMethod::Shuffle(std::vector<T>& list) {
  if (Platform::Engine::CurrentOrNull() == nullptr) {
    Platform::Log::Error(Platform::Format("Shuffle {0}", "no running engine to draw from"));
    return;
  }
  const int count = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    const int j = Platform::Random::Range(0, count);
    using std::swap;
    swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
  }
}

}  // namespace Client
