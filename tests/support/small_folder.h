#pragma once
// A folder of a fixed small size: a tmpfs mounted for the test, so that a full disk is a real
// one. Mounting needs the super-user (CI runs as root); elsewhere `reason()` says why there
// is none and the test skips.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace Testing {

class SmallFolder {
 public:
  explicit SmallFolder(std::size_t kilobytes) : path_(base_.path() / "small") {
    std::filesystem::create_directories(path_);
    if (::geteuid() != 0) {
      reason_ = "a small folder is a tmpfs of its own, which only the super-user may mount";
      return;
    }
    const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0700";
    if (::mount("tmpfs", path_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~SmallFolder() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  SmallFolder(const SmallFolder&) = delete;
  SmallFolder& operator=(const SmallFolder&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& reason() const { return reason_; }
  const std::filesystem::path& path() const { return path_; }

  // Writes `file` until the folder has no room left; answers the bytes written.
  std::size_t Fill(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    const std::string block(4096, 'x');
    std::size_t written = 0;
    while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) written += block.size();
    return written;
  }

 private:
  TempDir base_;
  std::filesystem::path path_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace Testing
