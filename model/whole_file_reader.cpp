#include "model/whole_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Files {

namespace {

ReadFailure SystemFailure(int error) { return {ReadFailure::Kind::System, error}; }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

ReadFailure ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  if (path.empty()) return SystemFailure(ENOENT);
  // Non-blocking, so that opening a pipe with no writer returns at once and is refused below.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (file.get() < 0) return SystemFailure(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return SystemFailure(errno);
  if (S_ISDIR(info.st_mode)) return SystemFailure(EISDIR);
  if (!S_ISREG(info.st_mode)) return {ReadFailure::Kind::NotRegularFile, 0};
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) return {ReadFailure::Kind::TooLarge, 0};
  bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
    if (got == 0) break;  // the file shrank while being read: what is there is the file
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      bytes.clear();
      return SystemFailure(error);
    }
    filled += static_cast<std::size_t>(got);
  }
  bytes.resize(filled);
  return {};
}

std::string Describe(const ReadFailure& failure) {
  switch (failure.kind) {
    case ReadFailure::Kind::NotRegularFile:
      return "not a regular file";
    case ReadFailure::Kind::TooLarge:
      return "larger than 256 MB, more than any workbook can be";
    case ReadFailure::Kind::System:
      return std::strerror(failure.error);
    case ReadFailure::Kind::None:
      break;
  }
  return {};
}

}  // namespace Files
