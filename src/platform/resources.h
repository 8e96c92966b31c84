#pragma once
// Packaged resources under assets/, addressed by path without extension
// ("DefinitionData/avatar_table", "Sprites/ball_01").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources {
 public:
  // The folder that holds the packaged resources. Defaults to VOLLEY_ASSETS in the
  // environment, else the assets/ folder next to the executable, else the source tree's.
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The file for a resource path, trying the known extensions in order; none when absent.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions);
  // A text resource (.xml, .json, .txt); none when absent or unreadable.
  static std::optional<std::string> LoadText(std::string_view path);
};

}  // namespace Platform
