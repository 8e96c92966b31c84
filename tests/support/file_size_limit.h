// A file size limit for the writes of one scope, to make the disk refuse a write halfway
// (as a full disk would): writes past `bytes` fail with EFBIG instead of raising SIGXFSZ.
// The old limit and signal handling come back when the scope ends.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace Testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    set_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous_);
    rlimit small = old_;
    small.rlim_cur = bytes;
    set_ = set_ && setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    sigaction(SIGXFSZ, &previous_, nullptr);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // False when the limit could not be set (the test then proves nothing).
  bool set() const { return set_; }

 private:
  rlimit old_{};
  struct sigaction previous_ {};
  bool set_ = false;
};

}  // namespace Testing
