/*
 * Checks that a digest of a 300000-byte record equals that of an identical copy and differs after
 * each of seven changes, with its size following the new length.
 */
#include "app/record_digest.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(RecordDigest, MatchesOnlyTheSameBytes) {
  Bytes record(300000);
  // Neighbours differ, as the swap case needs: bytes 1000 and 1001 come out as 210 and 223.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i * 13 + i / 97);
  const RecordDigest digest = RecordDigest::Of(record);
  EXPECT_EQ(RecordDigest::Of(Bytes(record)), digest);
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
  };
  const Case cases[] = {
      {"the first bit", [](Bytes& b) { b.front() ^= 1; }},
      {"a bit in the middle", [](Bytes& b) { b[150001] ^= 0x80; }},
      {"the last bit", [](Bytes& b) { b.back() ^= 1; }},
      {"two bytes swapped", [](Bytes& b) { std::swap(b[1000], b[1001]); }},
      {"a zero byte added", [](Bytes& b) { b.push_back(0); }},
      {"the last byte gone", [](Bytes& b) { b.pop_back(); }},
      {"emptied", [](Bytes& b) { b.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case keeps the changes from adding up.
    Bytes changed = record;
    c.change(changed);
    const RecordDigest other = RecordDigest::Of(changed);
    EXPECT_NE(other, digest);
    EXPECT_EQ(other.size, changed.size());
  }
}

}  // namespace
