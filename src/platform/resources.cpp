#include "platform/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

// Where the installed assets are, seen from the folder of the installed executable
// ("../share/games/volley" for the usual bin/ and share/ layout); the build sets it from
// the install directories.
#ifndef VOLLEY_ASSETS_FROM_BINDIR
#define VOLLEY_ASSETS_FROM_BINDIR "../share/games/volley"
#endif
// The source tree's assets, the last resort of a build tree; a packaged build leaves it
// empty, so that the binary does not depend on the folder it was built in.
#ifndef VOLLEY_SOURCE_ASSETS
#define VOLLEY_SOURCE_ASSETS ""
#endif

namespace Platform {
namespace {

std::filesystem::path DefaultRoot() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link becomes an empty path, which makes LocateRoot skip the folders near the
  // executable.
  if (error) exe.clear();
  return Resources::LocateRoot(std::getenv("VOLLEY_ASSETS"), exe);
}

std::filesystem::path& RootSlot() {
  // Initialised once, so changing VOLLEY_ASSETS after the first call has no effect.
  static std::filesystem::path root = DefaultRoot();
  return root;
}

}  // namespace

std::filesystem::path Resources::LocateRoot(const char* env_assets, const std::filesystem::path& executable) {
  if (env_assets && *env_assets) return env_assets;
  if (!executable.empty()) {
    std::error_code error;
    const auto folder = executable.parent_path();
    if (auto beside = folder / "assets"; std::filesystem::is_directory(beside, error)) return beside;
    // Folds the ".." textually: /usr/bin with ../share/volley becomes /usr/share/volley.
    if (auto installed = (folder / VOLLEY_ASSETS_FROM_BINDIR).lexically_normal();
        std::filesystem::is_directory(installed, error))
      return installed;
  }
  return VOLLEY_SOURCE_ASSETS;
}

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
  std::error_code error;
  for (const auto extension : extensions) {
    // The extension is appended rather than replaced, so a dot in the name survives: "a.b" becomes
    // "a.b.png".
    auto candidate = Root() / (std::string(path) + std::string(extension));
    // With the error_code overload, a file that cannot be examined counts as absent instead of
    // throwing.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  // The empty extension comes last, so a path that already includes its extension is found as
  // well.
  const auto file = Find(path, {".xml", ".json", ".txt", ""});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::string> Resources::LoadText(std::string_view path, std::string_view language) {
  if (!language.empty() && language != "en") {
    const std::filesystem::path english(path);
    const auto translated = english.parent_path() / std::string(language) / english.filename();
    if (auto text = LoadText(translated.generic_string())) return text;
  }
  return LoadText(path);
}

}  // namespace Platform
