#include "app/chunk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// Each chunk begins on a block of the file system, so that letting it go gives back whole blocks and
// no partly used block stays behind with every chunk that goes.
constexpr std::uint64_t kBlock = 4096;

std::uint64_t BlockEnd(std::uint64_t at) { return (at + kBlock - 1) / kBlock * kBlock; }

// A file without a name where the file system offers one; elsewhere a named one, unlinked at once.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (unnamed >= 0) return unnamed;
#endif
  std::string path = folder + "/.undo-chunks-XXXXXX";
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.data());
  return named;
}

}  // namespace

std::shared_ptr<ChunkFile> ChunkFile::Open(const std::string& folder) {
  const int descriptor = OpenUnnamed(folder);
  if (descriptor < 0) return nullptr;
  return std::shared_ptr<ChunkFile>(new ChunkFile(descriptor));
}

ChunkFile::~ChunkFile() { ::close(descriptor_); }

std::optional<std::uint64_t> ChunkFile::Append(std::span<const std::uint8_t> bytes) {
  if (!givesRoomBack_) return std::nullopt;
  const std::lock_guard<std::mutex> lock(appending_);
  const std::uint64_t at = end_;
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t done = ::pwrite(descriptor_, bytes.data() + written, bytes.size() - written,
                                  static_cast<off_t>(at + written));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return std::nullopt;
    written += static_cast<std::size_t>(done);
  }
  end_ = BlockEnd(at + bytes.size());
  return at;
}

bool ChunkFile::Read(std::uint64_t at, std::span<std::uint8_t> into) const {
  std::size_t read = 0;
  while (read < into.size()) {
    const ssize_t done =
        ::pread(descriptor_, into.data() + read, into.size() - read, static_cast<off_t>(at + read));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    read += static_cast<std::size_t>(done);
  }
  return true;
}

void ChunkFile::Release(std::uint64_t at, std::size_t size) {
  // A file system that cannot give the room back would let the file grow with every change, so it
  // takes no more chunks; the room stays taken until the file goes with the process.
  if (::fallocate(descriptor_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, static_cast<off_t>(at),
                  static_cast<off_t>(BlockEnd(at + size) - at)) != 0)
    givesRoomBack_ = false;
}

std::uint64_t ChunkFile::AllocatedBytes() const {
  struct stat status {};
  if (::fstat(descriptor_, &status) != 0) return 0;
  return static_cast<std::uint64_t>(status.st_blocks) * 512;
}
