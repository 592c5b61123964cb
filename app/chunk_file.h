#pragma once
// ChunkFile: an unnamed temporary file that holds the packed chunks of the undo history's copy of the
// current state, so that they take room on disk rather than in the window's memory. They are read back
// only for a step's differences, an undo or a recovery copy, and what is read often stays in the system's
// page cache. The file has no name, so it goes with the process however that ends; the room of a chunk
// let go is given back to the file system at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

class ChunkFile {
 public:
  // A file in `folder`, or null when none can be made there.
  static std::shared_ptr<ChunkFile> Open(const std::string& folder);
  ~ChunkFile();
  ChunkFile(const ChunkFile&) = delete;
  ChunkFile& operator=(const ChunkFile&) = delete;

  // Writes `bytes` after everything written so far; where they begin, or nothing when they could not be
  // written whole or the file can no longer give room back.
  std::optional<std::uint64_t> Append(std::span<const std::uint8_t> bytes);
  // Reads the bytes at `at` into `into`; false unless every byte was read.
  bool Read(std::uint64_t at, std::span<std::uint8_t> into) const;
  // The bytes at `at` are no longer wanted.
  void Release(std::uint64_t at, std::size_t size);
  // The room the file takes on disk.
  std::uint64_t AllocatedBytes() const;

 private:
  explicit ChunkFile(int descriptor) : descriptor_(descriptor) {}

  int descriptor_;
  std::mutex appending_;
  std::uint64_t end_ = 0;
  std::atomic<bool> givesRoomBack_ = true;
};
