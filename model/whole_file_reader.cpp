/*
 * Opens a file, refuses one that is not regular or is too large, and reads it whole or in pieces.
 * ReadWholeFile drives a local FileSource: Open checks the file and records its size, ReadSome
 * fills the buffer in turns, and ReadError then tells a failed read from the end of the file.
 * Failures travel as ReadFailure values, which Describe puts into words.
 */
#include "model/whole_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Files {

namespace {

ReadFailure SystemFailure(int error) { return {ReadFailure::Kind::System, error}; }

}  // namespace

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

ReadFailure FileSource::Open(const std::string& path) {
  if (path.empty()) return SystemFailure(ENOENT);
  // Non-blocking, so that opening a pipe with no writer returns at once and is refused below.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) return SystemFailure(errno);
  struct stat info {};
  // From here on a refusal leaves the descriptor open, and the destructor closes it.
  if (::fstat(fd_, &info) != 0) return SystemFailure(errno);
  // A directory can be opened for reading, so it is caught here and keeps the system's own
  // message.
  if (S_ISDIR(info.st_mode)) return SystemFailure(EISDIR);
  if (!S_ISREG(info.st_mode)) return {ReadFailure::Kind::NotRegularFile, 0};
  if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) return {ReadFailure::Kind::TooLarge, 0};
  size_ = static_cast<std::uint64_t>(info.st_size);
  return {};
}

std::size_t FileSource::ReadSome(std::span<std::uint8_t> into) {
  if (fd_ < 0 || readError_) return 0;
  for (;;) {
    const ssize_t got = ::read(fd_, into.data(), into.size());
    if (got >= 0) return static_cast<std::size_t>(got);
    // A read interrupted by a signal is not a failure and is tried again.
    if (errno != EINTR) {
      readError_ = SystemFailure(errno);
      return 0;
    }
  }
}

ReadFailure ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  FileSource file;
  if (const ReadFailure failure = file.Open(path)) return failure;
  // Bytes appended to the file after Open are not read, as the buffer keeps the size recorded
  // there.
  bytes.resize(static_cast<std::size_t>(file.Size()));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const std::size_t got = file.ReadSome(std::span(bytes).subspan(filled));
    if (got == 0) break;  // the file shrank while being read: what is there is the file
    filled += got;
  }
  if (file.ReadError()) {
    bytes.clear();
    return file.ReadError();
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
