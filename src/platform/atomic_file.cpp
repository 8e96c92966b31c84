/*
 * Writes the text to a sibling ".new" file, closes it and renames it over the target. Durable adds
 * two syncs: the file's before the rename and the folder's after it. The helpers report failure
 * through errno, which has to be read before another call replaces it.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Platform {
namespace fs = std::filesystem;

namespace {

std::string Reason(int error_number) { return std::strerror(error_number); }

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t done = ::write(fd, text.data(), text.size());
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A write of 0 bytes sets no errno, so one is supplied for the caller's message.
      if (done == 0) errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a folder at all (EINVAL): the rename is as safe as they get.
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  // close may change errno, which the caller still turns into its message.
  const int saved = errno;
  ::close(fd);
  errno = saved;
  return synced;
}

}  // namespace

bool WriteFileAtomically(const fs::path& file, std::string_view text, FileSync sync, std::string* error) {
  const fs::path temp = file.string() + ".new";
  const auto fail = [&](const fs::path& which, const std::string& why) {
    if (error) *error = "cannot write " + which.string() + ": " + why;
    std::error_code ec;
    fs::remove(temp, ec);
    return false;
  };
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(temp, Reason(errno));
  bool written = WriteAll(fd, text) && (sync == FileSync::Renamed || ::fsync(fd) == 0);
  // Kept before close can overwrite it. A failing close counts only when nothing failed earlier,
  // so the first cause is the one reported.
  int saved = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    saved = errno;
  }
  if (!written) return fail(temp, Reason(saved));
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) return fail(file, ec.message());
  if (sync == FileSync::Durable && !SyncFolder(file.parent_path()))
    return fail(file.parent_path(), "the folder could not be synced: " + Reason(errno));
  return true;
}

}  // namespace Platform
