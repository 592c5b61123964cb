#include "app/compressed_record.h"

#include <xxhash.h>
#include <zstd.h>

#include <algorithm>
#include <future>
#include <optional>
#include <stdexcept>

#include "app/chunk_file.h"
#include "model/large_buffer.h"

namespace {

// On a workbook's record zstd's fast level -1 packs chunks of this size tighter than level 1 and
// sooner (2.9 to 1 against 2.7, in seven eighths of the time).
constexpr int kLevel = -1;
constexpr std::size_t kUnpackingParts = 4;

}  // namespace

// One unpacking context for a run of chunks: a context made for each chunk cost more than its unpacking.
// Beside it the room that chunks kept in a file are read into.
struct CompressedRecord::Unpacker : std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> {
  Unpacker() : unique_ptr(ZSTD_createDCtx(), ZSTD_freeDCtx) {}
  std::vector<std::uint8_t> read;
};

CompressedRecord::Packed::~Packed() {
  if (file) file->Release(at, size);
}

std::span<const std::uint8_t> CompressedRecord::Packed::Bytes(std::vector<std::uint8_t>& scratch) const {
  if (!file) return held;
  scratch.resize(size);
  if (!file->Read(at, scratch)) throw std::runtime_error("a packed chunk of the workbook's record cannot be read back");
  return scratch;
}

CompressedRecord CompressedRecord::Of(std::span<const std::uint8_t> bytes, const CompressedRecord* basis,
                                      const std::shared_ptr<ChunkFile>& file) {
  CompressedRecord record;
  record.digest_ = RecordDigest::Of(bytes);
  const std::size_t count = (bytes.size() + kChunkBytes - 1) / kChunkBytes;
  record.chunks_.reserve(count);
  const std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> context(ZSTD_createCCtx(), ZSTD_freeCCtx);
  std::vector<std::uint8_t> scratch(ZSTD_compressBound(kChunkBytes));
  for (std::size_t i = 0; i < count; ++i) {
    const std::span<const std::uint8_t> piece = ChunkOf(bytes, i);
    const XXH128_hash_t digest = XXH3_128bits(piece.data(), piece.size());
    // The same digest at the same place: the same bytes, whatever moved after them.
    if (basis && i < basis->chunks_.size() && basis->chunks_[i].high == digest.high64 &&
        basis->chunks_[i].low == digest.low64) {
      record.chunks_.push_back(basis->chunks_[i]);
      continue;
    }
    const std::size_t packed =
        ZSTD_compressCCtx(context.get(), scratch.data(), scratch.size(), piece.data(), piece.size(), kLevel);
    if (ZSTD_isError(packed)) throw std::runtime_error(ZSTD_getErrorName(packed));
    const std::span<const std::uint8_t> made(scratch.data(), packed);
    auto kept = std::make_shared<Packed>();
    if (const std::optional<std::uint64_t> at = file ? file->Append(made) : std::nullopt) {
      kept->file = file;
      kept->at = *at;
      kept->size = made.size();
    } else {
      kept->held.assign(made.begin(), made.end());
    }
    record.chunks_.push_back({digest.high64, digest.low64, std::move(kept)});
  }
  return record;
}

std::span<const std::uint8_t> CompressedRecord::ChunkOf(std::span<const std::uint8_t> bytes, std::size_t index) {
  const std::size_t at = index * kChunkBytes;
  return bytes.subspan(at, std::min(kChunkBytes, bytes.size() - at));
}

std::span<std::uint8_t> CompressedRecord::Unpack(std::size_t index, Unpacker& context, std::uint8_t* into) const {
  const std::size_t size = std::min(kChunkBytes, Size() - index * kChunkBytes);
  const std::span<const std::uint8_t> packed = chunks_[index].packed->Bytes(context.read);
  const std::size_t made = ZSTD_decompressDCtx(context.get(), into, size, packed.data(), packed.size());
  if (made != size) throw std::runtime_error("a packed chunk of the workbook's record does not unpack whole");
  return {into, size};
}

// An undo waits for this, and unpacking runs at about 1.5 GB/s on one core: the chunks are unpacked in
// parts side by side.
std::vector<std::uint8_t> CompressedRecord::Bytes() const {
  std::vector<std::uint8_t> bytes;
  Archive::ReserveLarge(bytes, Size());
  bytes.resize(Size());
  const std::size_t parts = std::min<std::size_t>(kUnpackingParts, chunks_.size());
  std::vector<std::future<void>> running;
  for (std::size_t part = 0; part < parts; ++part)
    running.push_back(std::async(std::launch::async, [this, part, parts, out = bytes.data()] {
      Unpacker context;
      for (std::size_t i = part; i < chunks_.size(); i += parts) Unpack(i, context, out + i * kChunkBytes);
    }));
  for (std::future<void>& part : running) part.get();
  return bytes;
}

bool CompressedRecord::ForEachChunk(const std::function<bool(std::span<const std::uint8_t>)>& piece) const {
  Unpacker context;
  std::vector<std::uint8_t> chunk(kChunkBytes);
  for (std::size_t i = 0; i < chunks_.size(); ++i)
    if (!piece(Unpack(i, context, chunk.data()))) return false;
  return true;
}

ByteDifference CompressedRecord::DifferenceTo(std::span<const std::uint8_t> after) const {
  // Bytes that move (a line added or removed) make one run from the first difference to the last.
  if (after.size() != Size()) return ByteDifference::Between(Bytes(), after);
  std::vector<std::pair<std::size_t, ByteDifference>> pieces;
  Unpacker context;
  std::vector<std::uint8_t> chunk(kChunkBytes);
  for (std::size_t i = 0; i < chunks_.size(); ++i) {
    const std::span<const std::uint8_t> piece = ChunkOf(after, i);
    const XXH128_hash_t digest = XXH3_128bits(piece.data(), piece.size());
    if (chunks_[i].high == digest.high64 && chunks_[i].low == digest.low64) continue;
    pieces.emplace_back(i * kChunkBytes, ByteDifference::Between(Unpack(i, context, chunk.data()), piece));
  }
  return ByteDifference::Joined(pieces);
}

std::size_t CompressedRecord::HeldBytes() const {
  std::size_t held = chunks_.capacity() * sizeof(Chunk);
  for (const Chunk& chunk : chunks_) held += chunk.packed->file ? chunk.packed->size : chunk.packed->held.capacity();
  return held;
}

std::size_t CompressedRecord::ChunksInMemory() const {
  return static_cast<std::size_t>(
      std::count_if(chunks_.begin(), chunks_.end(), [](const Chunk& chunk) { return !chunk.packed->file; }));
}

std::size_t CompressedRecord::SharedChunks(const CompressedRecord& other) const {
  std::size_t shared = 0;
  for (std::size_t i = 0; i < std::min(chunks_.size(), other.chunks_.size()); ++i)
    shared += chunks_[i].packed == other.chunks_[i].packed ? 1 : 0;
  return shared;
}
