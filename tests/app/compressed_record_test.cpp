#include "app/compressed_record.h"

#include <gtest/gtest.h>

#include "app/chunk_file.h"

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kChunk = CompressedRecord::kChunkBytes;

// Bytes that compress somewhat, as a record's do, without repeating within a chunk.
Bytes Record(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>((i % 8 < 4) ? i / 8 * 31 : i % 8);
  return bytes;
}

TEST(CompressedRecord, GivesBackEverySizeByteForByte) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, kChunk - 1, kChunk, kChunk + 1, 3 * kChunk + 17}) {
    SCOPED_TRACE(size);
    const Bytes bytes = Record(size);
    const CompressedRecord record = CompressedRecord::Of(bytes);
    EXPECT_EQ(record.Size(), size);
    EXPECT_EQ(record.Bytes(), bytes);
    EXPECT_EQ(record.Digest(), RecordDigest::Of(bytes));
    Bytes pieces;
    EXPECT_TRUE(record.ForEachChunk([&pieces](std::span<const std::uint8_t> piece) {
      EXPECT_LE(piece.size(), kChunk);
      pieces.insert(pieces.end(), piece.begin(), piece.end());
      return true;
    }));
    EXPECT_EQ(pieces, bytes);
  }
  EXPECT_LT(CompressedRecord::Of(Record(4 * kChunk)).HeldBytes(), 2 * kChunk);
}

// A later state shares the chunks whose bytes it kept, and the difference to it rebuilds either state.
TEST(CompressedRecord, ALaterStateSharesTheChunksItKept) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
    std::size_t shared;  // of the five chunks
  };
  const Case cases[] = {
      {"nothing changed", [](Bytes&) {}, 5},
      {"a byte of the third chunk", [](Bytes& b) { b[2 * kChunk + 5] ^= 1; }, 4},
      {"the first and the last bytes", [](Bytes& b) { b.front() ^= 1, b.back() ^= 1; }, 3},
      {"bytes inserted in the fourth chunk", [](Bytes& b) { b.insert(b.begin() + 3 * kChunk + 9, {1, 2, 3}); }, 3},
      {"bytes removed from the second chunk", [](Bytes& b) { b.erase(b.begin() + kChunk + 1, b.begin() + kChunk + 9); }, 1},
      {"cut short in the last chunk", [](Bytes& b) { b.resize(b.size() - 10); }, 4},
  };
  const Bytes before = Record(4 * kChunk + 1000);
  const CompressedRecord basis = CompressedRecord::Of(before);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes after = before;
    c.change(after);
    const CompressedRecord later = CompressedRecord::Of(after, &basis);
    EXPECT_EQ(later.Bytes(), after);
    EXPECT_EQ(later.SharedChunks(basis), c.shared);
    EXPECT_EQ(later.Digest() == basis.Digest(), after == before);
    const ByteDifference difference = basis.DifferenceTo(after);
    EXPECT_EQ(difference.Empty(), after == before);
    EXPECT_EQ(difference.Before(after), before);
    EXPECT_EQ(difference.After(before), after);
  }
}

// A chunk changed and changed back is the basis's again; one made alike from other bytes is not.
TEST(CompressedRecord, SharesAChunkOnlyWhereItsBytesMatch) {
  const Bytes original = Record(3 * kChunk);
  Bytes edited = original;
  edited[kChunk + 100] ^= 0x40;
  const CompressedRecord first = CompressedRecord::Of(original);
  const CompressedRecord second = CompressedRecord::Of(edited, &first);
  const CompressedRecord back = CompressedRecord::Of(original, &second);
  EXPECT_EQ(second.SharedChunks(first), 2u);
  EXPECT_EQ(back.SharedChunks(second), 2u);
  EXPECT_EQ(back.SharedChunks(first), 2u) << "the edited chunk was packed afresh";
  EXPECT_EQ(back.Bytes(), original);
  EXPECT_EQ(back.Digest(), first.Digest());
  EXPECT_NE(second.Digest(), first.Digest());
}

// Chunks kept in a file read back as they were, a later state shares them there, and the room of every
// chunk let go is given back; without a file they stay in memory.
TEST(CompressedRecord, ChunksKeptInAFileReadBackAndGiveTheirRoomBack) {
  const std::shared_ptr<ChunkFile> file = ChunkFile::Open(testing::TempDir());
  ASSERT_NE(file, nullptr);
  const Bytes bytes = Record(3 * kChunk + 17);
  {
    const CompressedRecord first = CompressedRecord::Of(bytes, nullptr, file);
    EXPECT_EQ(first.ChunksInMemory(), 0u);
    EXPECT_EQ(first.Bytes(), bytes);
    EXPECT_GT(file->AllocatedBytes(), 0u);
    Bytes later = bytes;
    later[kChunk + 5] ^= 0xFF;
    const CompressedRecord second = CompressedRecord::Of(later, &first, file);
    EXPECT_EQ(second.SharedChunks(first), 3u);
    EXPECT_EQ(second.Bytes(), later);
    EXPECT_EQ(first.DifferenceTo(later).After(bytes), later);
    EXPECT_EQ(second.DifferenceTo(bytes).After(later), bytes);
  }
  EXPECT_EQ(file->AllocatedBytes(), 0u);

  EXPECT_EQ(ChunkFile::Open(testing::TempDir() + "/no such folder"), nullptr);
  EXPECT_EQ(CompressedRecord::Of(bytes).ChunksInMemory(), 4u);
}

}  // namespace
