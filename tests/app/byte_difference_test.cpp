/*
 * Checks that a difference between two byte sequences rebuilds either one from the other, and that
 * it holds little memory when little changed. Each test makes a large patterned sequence, changes
 * a copy, takes the difference with Between and compares both directions, mostly with a bound on
 * HeldBytes.
 */
#include "app/byte_difference.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Neighbours differ by 7, and the added i / 251 shifts the pattern every 251 bytes, so it does not
// simply repeat every 256. Byte 251 is 1757 + 1, which is 222 after the cast.
Bytes Counting(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

TEST(ByteDifference, RebuildsEitherSideByteForByteAndHoldsLittleForSmallChanges) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
    std::size_t mostHeld;  // what the difference may hold, beyond its runs' bookkeeping
  };
  // A changed byte counts twice, old and new, while an inserted or removed one counts once.
  // Changes at 5000 and 5010 join into one run of 11 bytes, hence 22.
  const Case cases[] = {
      {"no change", [](Bytes&) {}, 0},
      {"the first byte", [](Bytes& b) { b.front() ^= 1; }, 2},
      {"the last byte", [](Bytes& b) { b.back() ^= 1; }, 2},
      {"three figures far apart", [](Bytes& b) { b[1000] ^= 1, b[400000] ^= 2, b[900000] ^= 4; }, 6},
      {"two bytes close together join", [](Bytes& b) { b[5000] ^= 1, b[5010] ^= 1; }, 22},
      {"every byte", [](Bytes& b) { for (auto& byte : b) byte ^= 0xFF; }, 2 * 1000000},
      {"bytes inserted", [](Bytes& b) { b.insert(b.begin() + 300000, {1, 2, 3, 4}); }, 4},
      {"bytes removed", [](Bytes& b) { b.erase(b.begin() + 300000, b.begin() + 300010); }, 10},
      {"a run inserted at the start", [](Bytes& b) { b.insert(b.begin(), 9, 0x55); }, 9},
      {"cut short", [](Bytes& b) { b.resize(999990); }, 10},
      {"emptied", [](Bytes& b) { b.clear(); }, 1000000},
  };
  const Bytes before = Counting(1000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes after = before;
    c.change(after);
    const ByteDifference difference = ByteDifference::Between(before, after);
    EXPECT_EQ(difference.Empty(), after == before);
    EXPECT_EQ(difference.Before(after), before);
    EXPECT_EQ(difference.After(before), after);
    // BeforeIn and AfterIn are handed copies, so the originals stay intact for the comparisons.
    EXPECT_EQ(difference.BeforeIn(Bytes(after)), before);
    EXPECT_EQ(difference.AfterIn(Bytes(before)), after);
    // Allows 64 bytes of bookkeeping for each of up to three runs.
    EXPECT_LE(difference.HeldBytes(), c.mostHeld + 3 * 64);
  }
}

// A change of the forecast's figures changes a few bytes in each of tens of thousands of places.
TEST(ByteDifference, ManyScatteredRunsHoldLittleBeyondTheirBytes) {
  const Bytes before = Counting(1000000);
  Bytes after = before;
  // Positions 50, 150 and so on up to 999950 give 10000 runs, too far apart to join.
  for (std::size_t at = 50; at < after.size(); at += 100) after[at] ^= 0x10;
  const ByteDifference difference = ByteDifference::Between(before, after);
  EXPECT_EQ(difference.Before(after), before);
  EXPECT_EQ(difference.After(before), after);
  constexpr std::size_t kRuns = 10000;
  EXPECT_LE(difference.HeldBytes(), kRuns * (2 + 3 * sizeof(std::size_t)));
}

// A line removed from every year of every copy takes bytes out at many places, so everything between
// the first and the last moves; each side is kept packed against the other.
TEST(ByteDifference, BytesTakenOutAtManyPlacesHoldLittleAndRebuildEitherSide) {
  const Bytes before = Counting(2000000);
  Bytes after;
  // The first of the 100 blocks stays whole and the other 99 lose their first 40 bytes, 3960 in
  // all.
  for (std::size_t at = 0; at < before.size(); at += 20000) {
    const auto from = before.begin() + static_cast<std::ptrdiff_t>(at);
    after.insert(after.end(), from + (at == 0 ? 0 : 40), from + 20000);
  }
  const ByteDifference difference = ByteDifference::Between(before, after);
  EXPECT_TRUE(difference.MovesBytes());
  EXPECT_TRUE(difference.Patches(true).empty());
  EXPECT_EQ(difference.Before(after), before);
  EXPECT_EQ(difference.After(before), after);
  EXPECT_EQ(difference.BeforeIn(Bytes(after)), before);
  // At most a fiftieth of the input, under 40000 bytes, although nearly everything after the first
  // cut has moved.
  EXPECT_LT(difference.HeldBytes(), before.size() / 50);
  EXPECT_FALSE(ByteDifference::Between(before, Counting(2000000)).MovesBytes());
}

// With one side empty, the difference alone has to supply the whole of the other.
TEST(ByteDifference, FromAndToNothing) {
  const Bytes some = Counting(100);
  const ByteDifference made = ByteDifference::Between({}, some);
  EXPECT_EQ(made.After({}), some);
  EXPECT_TRUE(made.Before(some).empty());
  EXPECT_TRUE(ByteDifference::Between({}, {}).Empty());
}

}  // namespace
