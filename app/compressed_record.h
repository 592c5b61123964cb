#pragma once
// CompressedRecord: a serialised workbook held in chunks of 256 KiB, each compressed on its own beside a
// digest of its bytes, about a third of the record's size. A record made from a later state of the
// same workbook takes over every chunk whose bytes stayed the same, so that packing it compresses only
// what changed; a difference against it unpacks only the chunks whose digests differ. Given a ChunkFile,
// the packed chunks are kept there instead of in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/byte_difference.h"
#include "app/record_digest.h"

class ChunkFile;

class CompressedRecord {
 public:
  static constexpr std::size_t kChunkBytes = 256 * 1024;

  // `bytes` packed; a chunk equal to `basis`'s at the same place is shared with it. New chunks go to
  // `file` when there is one, and stay in memory where it cannot take them.
  static CompressedRecord Of(std::span<const std::uint8_t> bytes, const CompressedRecord* basis = nullptr,
                             const std::shared_ptr<ChunkFile>& file = nullptr);

  std::size_t Size() const { return digest_.size; }
  // The digest of the whole record, as RecordDigest::Of gives it for the bytes.
  const RecordDigest& Digest() const { return digest_; }
  std::vector<std::uint8_t> Bytes() const;
  // Hands each chunk's bytes in order to `piece` while it answers true; false when it answered false.
  bool ForEachChunk(const std::function<bool(std::span<const std::uint8_t>)>& piece) const;
  // Where `after` differs from this record, as ByteDifference::Between gives it.
  ByteDifference DifferenceTo(std::span<const std::uint8_t> after) const;
  // The compressed bytes held, shared chunks included; those in a file count too.
  std::size_t HeldBytes() const;
  // How many chunks are kept in memory rather than in a file.
  std::size_t ChunksInMemory() const;
  // How many chunks this record shares with `other`.
  std::size_t SharedChunks(const CompressedRecord& other) const;

 private:
  // A chunk's packed bytes, in memory or at a place of a file, which it gives back when it goes.
  struct Packed {
    std::vector<std::uint8_t> held;
    std::shared_ptr<ChunkFile> file;
    std::uint64_t at = 0;
    std::size_t size = 0;
    ~Packed();
    // The packed bytes, read into `scratch` when they are in the file.
    std::span<const std::uint8_t> Bytes(std::vector<std::uint8_t>& scratch) const;
  };
  struct Chunk {
    std::uint64_t high, low;  // the digest of the chunk's bytes
    std::shared_ptr<const Packed> packed;
  };
  struct Unpacker;
  // Unpacks chunk `index` into the room at `into`, which holds a whole chunk.
  std::span<std::uint8_t> Unpack(std::size_t index, Unpacker& context, std::uint8_t* into) const;
  static std::span<const std::uint8_t> ChunkOf(std::span<const std::uint8_t> bytes, std::size_t index);

  std::vector<Chunk> chunks_;
  RecordDigest digest_;
};
