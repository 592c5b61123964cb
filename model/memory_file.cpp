/*
 * Creates an anonymous memory file and holds its descriptor until destruction.
 */
#include "model/memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace Files {

MemoryFile::MemoryFile() : fd_(::memfd_create("vantrell-output", MFD_CLOEXEC)) {
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // Resolves only within this process, and only while fd_ is open.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace Files
