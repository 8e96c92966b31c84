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
  // The folder that holds the packaged resources; SetRoot replaces it. By default it is
  // LocateRoot(getenv("VOLLEY_ASSETS"), the running executable's own path).
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();

  // The first of these that applies:
  //   1. env_assets, when it is set and not empty (VOLLEY_ASSETS always wins);
  //   2. assets/ beside the executable, when that folder exists (a build tree, a copied game);
  //   3. the installed assets, found from the executable's folder the way the install lays
  //      them out (<prefix>/bin/volley finds <prefix>/share/games/volley, /usr/games/volley
  //      finds /usr/share/games/volley), when that folder exists;
  //   4. the source tree's assets/ folder the program was built from (none in a package).
  // An empty executable path (unknown) skips 2 and 3.
  static std::filesystem::path LocateRoot(const char* env_assets, const std::filesystem::path& executable);

  // The file for a resource path, trying the known extensions in order; none when absent.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   std::initializer_list<std::string_view> extensions);
  // A text resource (.xml, .json, .txt); none when absent or unreadable.
  static std::optional<std::string> LoadText(std::string_view path);
  // The text resource in a language ("de", "pt_BR"): "<folder>/<language>/<name>" when the
  // game has that translation ("Texts/de/terms" for "Texts/terms"), else the English one
  // at `path` itself. English ("en") and an empty code always take `path`, as does a
  // language whose translation is missing: the player then reads the English text.
  static std::optional<std::string> LoadText(std::string_view path, std::string_view language);
};

}  // namespace Platform
