// Lines of every class made and freed in any order each keep their own room: no two live lines overlap,
// and a line made in a freed line's room starts afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/base_item.h"
#include "model/line_factory.h"
#include "model/line_pool.h"
#include "model/line_types.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

using Item::CBaseItem;

// A figure that tells the line apart from every other.
void Mark(CBaseItem& line, std::int32_t mark) {
  line.mark = mark;
  line.name = "line " + std::to_string(mark);
}

bool Keeps(const CBaseItem& line, std::int32_t mark) {
  return line.mark == mark && line.name == "line " + std::to_string(mark);
}

TEST(LinePool, LinesMadeAndFreedInAnyOrderKeepTheirOwnRoom) {
  std::vector<std::unique_ptr<CBaseItem>> lines;
  std::vector<std::int32_t> marks;
  std::int32_t next = 0;
  auto make = [&](int lineType) {
    lines.push_back(Item::CreateLine(lineType));
    Mark(*lines.back(), next);
    marks.push_back(next++);
  };
  // Enough lines of every class to fill several blocks, then every third freed and made again in turn.
  for (int round = 0; round < 3000; ++round) make(round % Database::kLineTypeCount);
  for (std::size_t i = 0; i < lines.size(); i += 3) lines[i].reset();
  for (std::size_t i = 0; i < lines.size(); i += 3) {
    lines[i] = Item::CreateLine(static_cast<int>((i + 1) % Database::kLineTypeCount));
    EXPECT_EQ(lines[i]->mark, 0) << "a line made in freed room starts afresh";
    Mark(*lines[i], next);
    marks[i] = next++;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_TRUE(Keeps(*lines[i], marks[i])) << "line " << i;
    // No line needs more than its amounts do.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(lines[i].get()) % alignof(Database::Money), 0u) << "line " << i;
  }
}

// A workbook freed and another read after it: the new lines take the freed rooms in the order they were
// freed, so that they lie in order as the old ones did rather than backwards.
TEST(LinePool, FreedRoomsAreTakenAgainInTheOrderTheyWereFreed) {
  std::vector<std::unique_ptr<CBaseItem>> lines;
  for (int i = 0; i < 5; ++i) lines.push_back(Item::CreateLine(Database::kIncome));
  std::vector<const void*> rooms;
  for (auto& line : lines) rooms.push_back(line.get());
  for (auto& line : lines) line.reset();
  // Rooms freed earlier in the run come first; from the first of these five on, the rest follow in turn.
  std::vector<std::unique_ptr<CBaseItem>> made;
  do made.push_back(Item::CreateLine(Database::kIncome));
  while (made.back().get() != rooms[0] && made.size() < 1'000'000);
  for (std::size_t i = 1; i < rooms.size(); ++i) {
    made.push_back(Item::CreateLine(Database::kIncome));
    EXPECT_EQ(static_cast<const void*>(made.back().get()), rooms[i]) << "line " << i;
  }
}

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer a room no line lives in is out of bounds: a freed line, and the part of a block
// not yet given out, are seen as the heap's would be.
TEST(LinePool, RoomsWithoutALineAreOutOfBoundsUnderAddressSanitizer) {
  // A size no line has, so that the room comes from the block and is the only free one of its size.
  constexpr std::size_t kSize = 4000;
  char* line = static_cast<char*>(Item::AllocateLine(kSize));
  EXPECT_EQ(__asan_region_is_poisoned(line, kSize), nullptr);
  EXPECT_TRUE(__asan_address_is_poisoned(line + kSize)) << "the block past the line is given to no one yet";
  Item::FreeLine(line, kSize);
  EXPECT_TRUE(__asan_address_is_poisoned(line));
  EXPECT_TRUE(__asan_address_is_poisoned(line + kSize - 1));
  char* again = static_cast<char*>(Item::AllocateLine(kSize));
  EXPECT_EQ(again, line);
  EXPECT_EQ(__asan_region_is_poisoned(again, kSize), nullptr);
  Item::FreeLine(again, kSize);
}
#endif

}  // namespace
