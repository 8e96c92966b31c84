#include "platform/resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Platform {
namespace {

std::filesystem::path DefaultRoot() {
  if (const char* env = std::getenv("VOLLEY_ASSETS"); env && *env) return env;
  std::error_code error;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const auto beside = exe.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, error)) return beside;
  }
  return VOLLEY_SOURCE_ASSETS;
}

std::filesystem::path& RootSlot() {
  static std::filesystem::path root = DefaultRoot();
  return root;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootSlot(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions) {
  std::error_code error;
  for (const auto extension : extensions) {
    auto candidate = Root() / (std::string(path) + std::string(extension));
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  const auto file = Find(path, {".xml", ".json", ".txt", ""});
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace Platform
