/*
 * Looks up and builds a brick's object template by resource path, through Platform::Templates.
 */
#include "definition/brick_data.h"

#include "platform/scene.h"

namespace Client::Data::Definition {

Platform::GameObject* ObjectTemplate::Instantiate(Platform::GameObject* parent) const {
  return Platform::Templates::Instantiate(path_, parent);
}

std::optional<ObjectTemplate> BrickDataImpl::brickObject() const {
  // The empty path is ruled out first, so Contains is asked only about a path that was set.
  if (brick_object_path_.empty() || !Platform::Templates::Contains(brick_object_path_)) return std::nullopt;
  return ObjectTemplate(brick_object_path_);
}

}  // namespace Client::Data::Definition
