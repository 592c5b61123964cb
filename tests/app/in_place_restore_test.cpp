// Undo and redo of a step that changes no length, as the window makes them: the step's differences
// read back into the workbook in place (model/in_place_read.h), then the one engine pass.
#include <gtest/gtest.h>

#include <functional>

#include "app/byte_difference.h"
#include "model/adjust_figures.h"
#include "model/in_place_read.h"
#include "model/record_index.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Database::CPERT;
using TestSupport::LineOf;

// Three scenarios of two companies, one counting at half, over two years, with income, costs and
// expenses in every copy; the weighted scenario and the consolidated company take them all.
CPERT ManyCopies() {
  CPERT pert = TestSupport::CopiesWorkbook();
  EXPECT_EQ(pert.AddYear(2011, 3, 12, Database::kCopyExpected), 0);
  for (const char* name : {"Fees", "Grants"}) EXPECT_EQ(pert.AddLine(name, Database::kIncome), 0);
  EXPECT_EQ(pert.AddLine("Stock", Database::kDirectCost), 0);
  EXPECT_EQ(pert.AddLine("Rent", Database::kExpense), 0);
  for (int y = 0; y < 2; ++y)
    for (int s = 0; s < 3; ++s)
      for (int c = 0; c < 2; ++c)
        for (int m = 0; m < 12; ++m) {
          const Database::Money base = 1000 * (s + 1) + 100 * c + 10 * m + y;
          LineOf(pert, y, Database::kIncome, 1, s, c).SetMonth(m, base, m < 3 ? base + 1 : 0, 0, 0);
          LineOf(pert, y, Database::kDirectCost, 0, s, c).SetMonth(m, base / 2, 0, 0, 0);
          LineOf(pert, y, Database::kExpense, 0, s, c).SetMonth(m, base / 3, 0, 0, 0);
        }
  pert.Recalculate();
  return pert;
}

struct Record {
  Bytes bytes;
  Database::RecordIndex index;
};

Record Serialised(const CPERT& pert) {
  Record record;
  record.bytes = Database::WriteRootRecord(pert, 0, &record.index);
  return record;
}

// A change of the workbook as the history records it: the records before and after it, and where
// they differ.
struct Step {
  Record before, after;
  ByteDifference difference;
};

Step Change(CPERT& pert, const std::function<void(CPERT&)>& change) {
  Step step{Serialised(pert), {}, {}};
  change(pert);
  pert.Recalculate();
  step.after = Serialised(pert);
  step.difference = ByteDifference::Between(step.before.bytes, step.after.bytes);
  return step;
}

// The window's restore: the patches read in place, then the engine pass.
bool Restore(CPERT& pert, const Record& now, const ByteDifference& step, bool toBefore) {
  if (!Database::ReadInPlace(pert, now.index, step.Patches(toBefore))) return false;
  pert.Recalculate();
  return true;
}

TEST(InPlaceRestore, UndoAndRedoOfAStepOfFiguresGiveTheRecordsByteForByte) {
  struct Case {
    const char* step;
    std::function<void(CPERT&)> change;
  };
  const Case cases[] = {
      {"an expected figure", [](CPERT& p) { LineOf(p, 0, Database::kIncome, 1, 1, 0).expected[5] += 12345; }},
      {"an actual figure", [](CPERT& p) { LineOf(p, 1, Database::kExpense, 0, 0, 0).actual[2] = 777; }},
      {"a line of the company that counts at half",
       [](CPERT& p) { LineOf(p, 0, Database::kDirectCost, 0, 2, 1).expected[11] = 99999; }},
      {"Hide", [](CPERT& p) { ASSERT_EQ(p.SetLineHidden(0, Database::kIncome, 2, true), 0); }},
      {"a month's actual switch of a year", [](CPERT& p) {
         TestSupport::YearOf(p, 1, 1, 1).displaySettings.actualFlags[4] ^= true;
       }},
      {"Adjust Figures over every line", [](CPERT& p) {
         Adjust::Request request;
         request.copy = {0, 1, 0};
         request.from = {0, 5};
         request.percent = -2000;
         ASSERT_EQ(Adjust::AdjustFigures(p, request), Adjust::Status::kAdjusted);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    CPERT pert = ManyCopies();
    const auto [before, after, step] = Change(pert, c.change);
    ASSERT_FALSE(step.Empty());
    const Item::CBaseItem* untouched = &TestSupport::YearOf(pert, 0).GetLine(Database::kIncome, 0);

    ASSERT_TRUE(Restore(pert, after, step, true));
    EXPECT_EQ(Database::WriteRootRecord(pert), before.bytes);
    ASSERT_TRUE(Restore(pert, after, step, false));  // the objects stand where they stood
    EXPECT_EQ(Database::WriteRootRecord(pert), after.bytes);
    EXPECT_EQ(&TestSupport::YearOf(pert, 0).GetLine(Database::kIncome, 0), untouched);

    // A workbook read whole (an undo of a step that changed a length) has its index from the reader.
    CPERT read;
    Record readAfter{after.bytes, {}};
    ASSERT_EQ(Database::ReadRootRecord(after.bytes, read, &readAfter.index).status, Database::ReadStatus::Ok);
    read.Recalculate();
    ASSERT_TRUE(Restore(read, readAfter, step, true));
    EXPECT_EQ(Database::WriteRootRecord(read), before.bytes);
  }
}

// What cannot be read in place is refused before anything changes, so that the whole record is read
// instead.
TEST(InPlaceRestore, AStepItCannotReadInPlaceOrAnIndexThatDoesNotFitLeavesTheWorkbookAlone) {
  struct Case {
    const char* step;
    std::function<void(CPERT&)> change;
    // The index the restore is given, from the record after the step.
    std::function<Database::RecordIndex(const Record& after)> index = [](const Record& after) { return after.index; };
  };
  const Case cases[] = {
      {"a line added", [](CPERT& p) { ASSERT_EQ(p.AddLine("Royalties", Database::kIncome), 0); }},
      {"a company's factor, outside every line",
       [](CPERT& p) { ASSERT_EQ(p.SetFactor(1, 0.25), 0); }},
      {"an index of another workbook", [](CPERT& p) { LineOf(p, 0, Database::kIncome, 1, 1, 0).expected[5] += 1; },
       [](const Record&) {
         CPERT other = TestSupport::CopiesWorkbook();
         return Serialised(other).index;
       }},
      {"an index whose objects begin elsewhere",
       [](CPERT& p) { LineOf(p, 0, Database::kIncome, 1, 1, 0).expected[5] += 1; },
       [](const Record&) {
         CPERT renamed = ManyCopies();
         renamed.Rename(Database::ObjectKind::Scenario, 0, "A longer name than before");
         return Serialised(renamed).index;
       }},
      {"an empty index", [](CPERT& p) { LineOf(p, 0, Database::kIncome, 1, 1, 0).expected[5] += 1; },
       [](const Record&) { return Database::RecordIndex(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    CPERT pert = ManyCopies();
    const auto [before, after, step] = Change(pert, c.change);
    ASSERT_FALSE(step.Empty());
    // A step that moves bytes holds its sides packed and gives no patches: it is always read whole.
    if (step.MovesBytes()) {
      EXPECT_TRUE(step.Patches(true).empty());
      continue;
    }
    EXPECT_FALSE(Database::ReadInPlace(pert, c.index(after), step.Patches(true)));
    EXPECT_EQ(Database::WriteRootRecord(pert), after.bytes);
  }
  // A patch that changes a length is refused too.
  CPERT pert = ManyCopies();
  const Record now = Serialised(pert);
  const std::size_t at = now.bytes.size() / 2;
  const std::vector<std::uint8_t> shorter(now.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                          now.bytes.begin() + static_cast<std::ptrdiff_t>(at + 3));
  const Database::BytePatch patch{at, std::span(now.bytes).subspan(at, 4), shorter};
  EXPECT_FALSE(Database::ReadInPlace(pert, now.index, std::span(&patch, 1)));
  EXPECT_EQ(Database::WriteRootRecord(pert), now.bytes);
}

// A patch whose old bytes are not the workbook's (a step from another state) is refused, as is one
// whose new bytes do not write again as themselves (a flag stored as 2, which reads as set).
TEST(InPlaceRestore, PatchesThatDoNotMatchOrDoNotReadBackLeaveTheWorkbookAlone) {
  CPERT pert = ManyCopies();
  const Record now = Serialised(pert);
  CPERT edited = ManyCopies();
  LineOf(edited, 0, Database::kExpense, 0, 0, 1).expected[7] = 4242;
  edited.Recalculate();
  const ByteDifference step = ByteDifference::Between(now.bytes, Database::WriteRootRecord(edited));
  LineOf(pert, 0, Database::kExpense, 0, 0, 1).expected[7] = 1;  // neither state's figure
  pert.Recalculate();
  const Bytes changed = Database::WriteRootRecord(pert);
  EXPECT_FALSE(Database::ReadInPlace(pert, Serialised(pert).index, step.Patches(false)));
  EXPECT_EQ(Database::WriteRootRecord(pert), changed);

  CPERT hidden = ManyCopies();
  ASSERT_EQ(hidden.SetLineHidden(0, Database::kIncome, 2, true), 0);
  hidden.Recalculate();
  const ByteDifference hide = ByteDifference::Between(now.bytes, Database::WriteRootRecord(hidden));
  std::vector<Database::BytePatch> patches = hide.Patches(false);
  std::vector<Bytes> stored(patches.size());
  for (std::size_t i = 0; i < patches.size(); ++i) {
    stored[i].assign(patches[i].becomes.begin(), patches[i].becomes.end());
    for (std::uint8_t& byte : stored[i]) byte = byte == 1 ? 2 : byte;
    patches[i].becomes = stored[i];
  }
  CPERT fresh = ManyCopies();
  EXPECT_FALSE(Database::ReadInPlace(fresh, now.index, patches));
  EXPECT_EQ(Database::WriteRootRecord(fresh), now.bytes);
}

}  // namespace
