/*
 * Keeps one table of 32 layer names for the whole process and turns names into indices and bit
 * masks. Lookup, registration and reset all go through that table, so renaming a layer changes
 * what later lookups return, while masks built earlier keep their bits.
 */
#include "platform/physics/physics_layers.h"

#include <array>

#include "platform/format.h"
#include "platform/log.h"

namespace Platform {
namespace {

using NameTable = std::array<std::string, kLayerCount>;

// Slots not set here stay empty, which marks a layer as unnamed.
NameTable DefaultNames() {
  NameTable names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[kIgnoreRaycastLayer] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "Ball";
  names[9] = "Ball_Drop";
  names[10] = "Boundary";
  names[11] = "Floor";
  names[12] = "Brick";
  return names;
}

NameTable& Names() {
  static NameTable names = DefaultNames();
  return names;
}

}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  const NameTable& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string PhysicsLayers::LayerToName(int layer) {
  return IsValid(layer) ? Names()[static_cast<size_t>(layer)] : std::string();
}

bool PhysicsLayers::Register(int layer, std::string name) {
  if (!IsValid(layer)) {
    Log::Error(Format("[Physics] layer {0} is outside 0..31", layer));
    return false;
  }
  if (name.empty()) {
    Log::Error(Format("[Physics] layer {0} needs a name", layer));
    return false;
  }
  const int taken = NameToLayer(name);
  // Registering a layer again under the name it already has is allowed.
  if (taken >= 0 && taken != layer) {
    Log::Error(Format("[Physics] layer name \"{0}\" already names layer {1}", name, taken));
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

LayerMask PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask = 0;
  // With the default names, Ball (8) and Brick (12) give bits 256 and 4096, so the mask is 0x1100.
  for (const std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

void PhysicsLayers::ResetToDefaults() { Names() = DefaultNames(); }

}  // namespace Platform
