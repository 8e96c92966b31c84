#pragma once
// Named physics layers. A GameObject's layer (0..31) decides which other layers its
// colliders meet (the collision matrix lives in PhysicsWorld). The names are a table of the
// game's set-up: the defaults below, and more registered at start-up.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Platform {

// A set of layers as bits: bit n stands for layer n.
using LayerMask = std::uint32_t;

constexpr int kLayerCount = 32;
constexpr LayerMask kAllLayers = 0xffffffffu;
constexpr int kIgnoreRaycastLayer = 2;
// Queries skip the "Ignore Raycast" layer unless asked for it.
constexpr LayerMask kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class PhysicsLayers {
 public:
  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a layer (or renames it). Refused, with an error logged, for an index outside
  // 0..31, an empty name or a name another layer already has.
  static bool Register(int layer, std::string name);
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  // Back to the built-in table (tests that registered their own names).
  static void ResetToDefaults();

  static bool IsValid(int layer) { return layer >= 0 && layer < kLayerCount; }
};

}  // namespace Platform
