#pragma once
// Start-up check of the fonts a scene needs: a missing or broken font file is a
// configuration error that should stop the game with a readable message, not an empty label.
#include <string>
#include <string_view>

namespace Platform {

class Fonts {
 public:
  // True when the font at the resource path ("Fonts/DejaVuSans") opens.
  static bool Preload(std::string_view path, std::string* error);
};

}  // namespace Platform
