#pragma once
// Opening one of the run's output files (the trace, the log).
#include "pw/log.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <string>

// `path` opened for writing afresh, its folder made first; null, with one warning naming `what`,
// when it cannot be written. With `regular_only` anything but a regular file in its place (a FIFO
// nobody reads, a device) is refused with a warning instead of opened: the open never blocks.
inline std::FILE* open_output_file(const std::string& path, const char* what, bool regular_only = false) {
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!regular_only) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) pw::log_warning("%s: cannot write \"%s\"", what, path.c_str());
    return file;
  }
  // Opened without blocking (a FIFO's open would wait for a reader for ever), checked, then truncated.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    pw::log_warning("%s: \"%s\" is not a regular file; going on without it", what, path.c_str());
    return nullptr;
  }
  if (fd < 0 && errno == ENXIO) {  // a FIFO without a reader
    pw::log_warning("%s: \"%s\" is not a regular file; going on without it", what, path.c_str());
    return nullptr;
  }
  std::FILE* file = nullptr;
  if (fd >= 0 && ::ftruncate(fd, 0) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0)
    file = ::fdopen(fd, "w");
  if (!file) {
    if (fd >= 0) ::close(fd);
    pw::log_warning("%s: cannot write \"%s\"", what, path.c_str());
  }
  return file;
}
