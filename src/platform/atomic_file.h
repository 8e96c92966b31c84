#pragma once
// Writing a whole file so that a reader (or the next run after a crash) sees either the old
// file or the new one, never part of one: the text goes to "<file>.new", which is then
// renamed over the file. With FileSync::Durable the new file's bytes, and then its folder's
// entry, are on the disk before the call returns (an fsync each): for files whose loss would
// lose something the player cannot make again, written once in a while. A write that fails
// leaves the old file as it was and no "<file>.new" behind, and says why.
#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

enum class FileSync { Renamed, Durable };

// The folder must exist. `error` (may be null) gets "cannot write <path>: <reason>".
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view text, FileSync sync, std::string* error);

}  // namespace Platform
