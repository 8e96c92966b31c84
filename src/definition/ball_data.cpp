/*
 * Resolves a ball's skin path to a .png file; an empty path skips the search and yields nothing.
 */
#include "definition/ball_data.h"

#include "platform/resources.h"

namespace Client::Data::Definition {

std::optional<std::filesystem::path> BallDataImpl::ballSkinSprite() const {
  if (ball_skin_path_.empty()) return std::nullopt;
  return Platform::Resources::Find(ball_skin_path_, {".png"});
}

}  // namespace Client::Data::Definition
