// The field tables of the line classes: every field a class holds is in its table, and each line
// operation changes exactly the fields its rule names.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/tax_sum.h"

using namespace Database;
using Item::CBank;
using Item::CBaseItem;
using Item::CItem;
using Item::CLoan;
using Item::CTaxSum;

namespace {

// Gives the byte distance of a member from the start of its object. That distance is the same for
// every object of a class, so it serves below as a field's identity, even between fields taken
// from different objects. The member must lie inside the line passed with it.
template <class Line, class T>
std::ptrdiff_t OffsetOf(const Line& line, const T* member) {
  return reinterpret_cast<const char*>(member) - reinterpret_cast<const char*>(&line);
}

// Where each field of a line's table lies in the object, and how large it is.
struct Extent {
  std::ptrdiff_t begin;
  // One past the last byte, so a field of 8 bytes at offset 40 has begin 40 and end 48.
  std::ptrdiff_t end;
};

// Follows each pointer to member in the class's table into the given object. The extents come in
// table order and may include fields lying before the class's own part; the caller sorts them and
// drops the latter.
template <class Line>
std::vector<Extent> TableExtents(const Line& line) {
  std::vector<Extent> extents;
  Item::ForEachField(Line::Fields(), [&](const auto& field) {
    const std::ptrdiff_t at = OffsetOf(line, &(line.*field.member));
    extents.push_back({at, at + static_cast<std::ptrdiff_t>(sizeof(line.*field.member))});
  });
  return extents;
}

// Every byte of a line class after its CBaseItem part belongs to a field of its table, or to the
// members the class keeps apart from it, but for alignment padding: a field of eight bytes or more
// (any amount, balance or per-month array) added to the class and not to the table leaves a gap.
template <class Line>
void ExpectTableCoversClass(std::vector<Extent> extents) {
  const Line line;
  // The class's own part is taken to start right after noteCount, which therefore has to stay the
  // last member of the CBaseItem part.
  const std::ptrdiff_t ownPart = OffsetOf(line, &line.noteCount) + static_cast<std::ptrdiff_t>(sizeof(line.noteCount));
  for (const Extent& extent : TableExtents(line))
    if (extent.begin >= ownPart) extents.push_back(extent);
  // The sweep below needs ascending offsets, while table order is free and the extents handed in
  // by the caller come first in the vector.
  std::sort(extents.begin(), extents.end(), [](Extent x, Extent y) { return x.begin < y.begin; });
  std::ptrdiff_t covered = ownPart;
  for (const Extent& extent : extents) {
    // With covered at 100, a field at 104 leaves a gap of 4 and passes as padding; one at 108
    // leaves 8 and fails.
    EXPECT_LT(extent.begin - covered, 8) << line.ClassName() << ": no field of the table at offset " << covered;
    // The maximum keeps the mark from moving back when an extent ends inside one already passed.
    covered = std::max(covered, extent.end);
  }
  // The loop only looks at the room before each extent, so the room behind the last one needs its
  // own check.
  EXPECT_LT(static_cast<std::ptrdiff_t>(sizeof(Line)) - covered, 8)
      << line.ClassName() << ": no field of the table at offset " << covered;
}

// An empty list means that the table alone must cover the class. CItem keeps taxChoices and
// exactFigures out of its table, so their extents are passed in by hand; any further member kept
// apart has to be added there too.
TEST(FieldTable, HoldsEveryFieldOfItsLineClass) {
  ExpectTableCoversClass<CBank>({});
  ExpectTableCoversClass<CLoan>({});
  ExpectTableCoversClass<CTaxSum>({});
  const CItem item;
  const std::ptrdiff_t choices = OffsetOf(item, &item.taxChoices);
  const std::ptrdiff_t exact = OffsetOf(item, &item.exactFigures);
  ExpectTableCoversClass<CItem>({{choices, choices + static_cast<std::ptrdiff_t>(sizeof(item.taxChoices))},
                                 {exact, exact + static_cast<std::ptrdiff_t>(sizeof(item.exactFigures))}});
}

// Gives every field of the table a value of its own, different for each seed and never the default.
template <class Line>
void Fill(Line& line, int seed) {
  // Numbers count up from the seed in table order, so two lines of one class filled with seeds 2
  // and 1001 differ by exactly 999 in every number, and no two numbers within one line are equal.
  int next = seed;
  Item::ForEachField(Line::Fields(), [&](const auto& field) {
    auto& value = line.*field.member;
    using T = typename std::remove_cvref_t<decltype(field)>::Value;
    // The branches are chosen by exact type at compile time, so only the one that fits a field has
    // to compile for it. A field of a new type lands in the last branch and must accept an
    // integer.
    if constexpr (std::is_same_v<T, Months<Money>> || std::is_same_v<T, Months<std::int32_t>>) {
      for (auto& month : value) month = ++next;
    } else if constexpr (std::is_same_v<T, Months<bool>>) {
      // Flags follow the parity of the seed: 1001 sets them and 2 clears them. ExpectChanges fills
      // its target with the odd seed, so both clearing a flag and copying it from the source show
      // as a change.
      value.fill(seed % 2 == 1);
    } else if constexpr (std::is_same_v<T, bool>) {
      value = seed % 2 == 1;
    } else if constexpr (std::is_same_v<T, std::string>) {
      value = "line " + std::to_string(seed);
    } else {
      value = ++next;
    }
  });
}

// The offsets of the fields that differ between two lines.
template <class Line>
std::set<std::ptrdiff_t> Changed(const Line& before, const Line& after) {
  std::set<std::ptrdiff_t> changed;
  Item::ForEachField(Line::Fields(), [&](const auto& field) {
    // A per-month field counts as changed as soon as one month differs, so an operation on a
    // single month reports the whole field.
    if (!(before.*field.member == after.*field.member)) changed.insert(OffsetOf(after, &(after.*field.member)));
  });
  return changed;
}

// Names a set of fields by their offsets, in the form Changed returns, so that the two can be
// compared directly. The object is there only for its addresses; its values are never read.
template <class Line, class... Members>
std::set<std::ptrdiff_t> Fields(Members... members) {
  static const Line line;
  return {OffsetOf(line, &(line.*members))...};
}

template <class Line>
struct OperationCase {
  const char* what;
  // The helpers below return lambdas taking CBaseItem references; they fit here because each line
  // class converts to its base.
  std::function<void(Line& target, const Line& source)> operation;
  // The set is exact: a field that changes without being named fails the case, and so does a named
  // one that stays the same.
  std::set<std::ptrdiff_t> changes;
};

// Fills a target and a source differently, runs the operation on the target and compares the fields
// that changed with the ones the rule names.
template <class Line>
void ExpectChanges(const std::vector<OperationCase<Line>>& cases) {
  for (const auto& c : cases) {
    // Each case gets a fresh pair, so nothing an earlier operation did can hide or add a change.
    Line source, target;
    Fill(source, 2);
    Fill(target, 1001);
    const Line before = target;
    c.operation(target, source);
    EXPECT_EQ(Changed(before, target), c.changes) << target.ClassName() << ": " << c.what;
  }
}

// Month indexes count from 0. The two differ on purpose: a number taken from the source's index 6
// is 997 below the target's at index 4, so the copy always shows as a change.
constexpr int kMay = 4, kJuly = 6;

// The arguments are captured by value because the lambda outlives this call. A failed ASSERT
// leaves only the lambda, so ExpectChanges still compares the fields afterwards.
auto CopyLine(CopyMode mode, bool copyActuals, bool full) {
  return [=](CBaseItem& target, const CBaseItem& source) { ASSERT_EQ(target.CopyLineFrom(source, mode, copyActuals, full), 0); };
}
auto CopyMonth() {
  return [](CBaseItem& target, const CBaseItem& source) { ASSERT_EQ(target.CopyMonthFrom(kMay, source, kJuly), 0); };
}
auto ClearMonth() {
  return [](CBaseItem& target, const CBaseItem&) { target.ClearMonth(kMay); };
}
auto ClearPart(bool actualPart) {
  return [=](CBaseItem& target, const CBaseItem&) { target.ClearMonthPart(kMay, actualPart); };
}
// In the bank and loan cases, a pass that is not the first year's also changes the two opening
// balances, and clearEntered adds the entered amounts to the computed ones that every pass resets.
auto Begin(bool firstYear, bool clearEntered) {
  return [=](CBaseItem& target, const CBaseItem&) { target.BeginRecalculation(firstYear, clearEntered); };
}

TEST(FieldTable, BankOperationsChangeTheFieldsTheirRulesName) {
  using B = CBank;
  // What every pass resets, whichever flags it gets.
  const auto computed = Fields<B>(&B::actualOpening, &B::expectedOpening, &B::expectedCreditInterest, &B::expectedOdInterest);
  const auto enteredAmounts =
      Fields<B>(&B::actualCreditInterest, &B::actualOdInterest, &B::actualAdjustments, &B::expectedAdjustments);
  // Clearing a month changes all of these. Copying a month leaves out the two openings, which the
  // case below takes away again.
  const auto everyMonthField = Fields<B>(&B::expectedAdjustments, &B::odLimit, &B::odRate, &B::excessOdRate, &B::creditRate,
                                      &B::actualCreditInterest, &B::actualOdInterest, &B::actualAdjustments,
                                      &B::actualOdLimit, &B::resetToActual, &B::actualOpening, &B::expectedOpening,
                                      &B::expectedCreditInterest, &B::expectedOdInterest);
  // Takes the first set by value, so the shared constant sets stay as they are; the same holds for
  // the next helper.
  auto without = [](std::set<std::ptrdiff_t> all, const std::set<std::ptrdiff_t>& gone) {
    for (auto offset : gone) all.erase(offset);
    return all;
  };
  auto both = [](std::set<std::ptrdiff_t> first, const std::set<std::ptrdiff_t>& second) {
    first.insert(second.begin(), second.end());
    return first;
  };
  // Both copies of figures change the same fields and differ only in where the values come from,
  // which the ActualAsExpected test checks.
  const auto expected = Fields<B>(&B::expectedOpeningBalance, &B::expectedAdjustments, &B::odLimit, &B::odRate,
                               &B::excessOdRate, &B::creditRate);
  ExpectChanges<B>({
      {"full copy", CopyLine(kCopyNoFigures, false, true),
       Fields<B>(&B::name, &B::hidden, &B::creditInterestOff, &B::odInterestOff, &B::thirdFlag)},
      {"copy of the actuals", CopyLine(kCopyNoFigures, true, false),
       Fields<B>(&B::actualOpeningBalance, &B::actualCreditInterest, &B::actualOdInterest, &B::actualAdjustments,
              &B::actualOdLimit, &B::actualOpening, &B::resetToActual)},
      {"copy of the expected figures", CopyLine(kCopyExpected, false, false), expected},
      {"copy of the actual figures as expected ones", CopyLine(kCopyActualAsExpected, false, false), expected},
      {"month copy", CopyMonth(), without(everyMonthField, Fields<B>(&B::actualOpening, &B::expectedOpening))},
      {"month clear", ClearMonth(), everyMonthField},
      {"actual part clear", ClearPart(true), Fields<B>(&B::actualCreditInterest, &B::actualOdInterest, &B::actualAdjustments)},
      {"expected part clear", ClearPart(false), Fields<B>(&B::expectedAdjustments)},
      {"first year's pass", Begin(true, false), computed},
      {"later year's pass", Begin(false, false), both(computed, Fields<B>(&B::actualOpeningBalance, &B::expectedOpeningBalance))},
      {"pass of a copy", Begin(true, true), both(computed, enteredAmounts)},
  });
}

TEST(FieldTable, LoanOperationsChangeTheFieldsTheirRulesName) {
  using L = CLoan;
  // Interest is not symmetric in a loan: expectedInterest is computed, while actualInterest is
  // entered and so stands in the next set.
  const auto computed = Fields<L>(&L::expectedOpening, &L::expectedInterest, &L::expectedInterestPaid,
                               &L::expectedPrincipalPaid, &L::actualOpening, &L::actualInterestPaid,
                               &L::actualPrincipalPaid);
  const auto entered = Fields<L>(&L::expectedAdvances, &L::expectedPayments, &L::expectedAdjustments, &L::actualAdvances,
                              &L::actualInterest, &L::actualPayments, &L::actualAdjustments);
  // Unlike a bank's, a loan's month copy changes the opening fields too, so copy and clear share
  // this one set.
  auto every = entered;
  every.insert(computed.begin(), computed.end());
  for (auto offset : Fields<L>(&L::interestRate, &L::resetToActual)) every.insert(offset);
  auto computedAndBalances = computed;
  for (auto offset : Fields<L>(&L::expectedOpeningBalance, &L::actualOpeningBalance)) computedAndBalances.insert(offset);
  auto computedAndEntered = computed;
  computedAndEntered.insert(entered.begin(), entered.end());
  const auto expected = Fields<L>(&L::expectedOpeningBalance, &L::expectedAdvances, &L::interestRate,
                               &L::expectedPayments, &L::expectedAdjustments);
  ExpectChanges<L>({
      {"full copy", CopyLine(kCopyNoFigures, false, true), Fields<L>(&L::name, &L::hidden)},
      {"copy of the actuals", CopyLine(kCopyNoFigures, true, false),
       Fields<L>(&L::actualOpeningBalance, &L::actualAdvances, &L::actualInterest, &L::actualPayments,
              &L::actualAdjustments, &L::resetToActual)},
      {"copy of the expected figures", CopyLine(kCopyExpected, false, false), expected},
      {"copy of the actual figures as expected ones", CopyLine(kCopyActualAsExpected, false, false), expected},
      {"month copy", CopyMonth(), every},
      {"month clear", ClearMonth(), every},
      {"actual part clear", ClearPart(true),
       Fields<L>(&L::actualAdvances, &L::actualInterest, &L::actualPayments, &L::actualAdjustments)},
      {"expected part clear", ClearPart(false),
       Fields<L>(&L::expectedAdvances, &L::expectedInterest, &L::expectedPayments, &L::expectedAdjustments)},
      {"first year's pass", Begin(true, false), computed},
      {"later year's pass", Begin(false, false), computedAndBalances},
      {"pass of a copy", Begin(true, true), computedAndEntered},
  });
}

// The useActuals flag changes in every kind of line copy here, but neither in a part clear nor in
// a pass. Adjustments are the only amounts a pass of a copy clears beyond the computed ones.
TEST(FieldTable, TaxSummaryOperationsChangeTheFieldsTheirRulesName) {
  using T = CTaxSum;
  const auto computed = Fields<T>(&T::expectedTaxOnSales, &T::actualTaxOnSales, &T::expectedTaxOnExpenses,
                               &T::actualTaxOnExpenses, &T::expectedPayments, &T::actualPayments, &T::expectedRefunds,
                               &T::actualRefunds);
  auto computedAndAdjustments = computed;
  for (auto offset : Fields<T>(&T::expectedAdjustments, &T::actualAdjustments)) computedAndAdjustments.insert(offset);
  const auto monthFields = Fields<T>(&T::expectedAdjustments, &T::actualAdjustments, &T::useActuals);
  ExpectChanges<T>({
      // A copy without the actuals settles every month from the expected tax again.
      {"full copy", CopyLine(kCopyNoFigures, false, true), Fields<T>(&T::name, &T::useActuals)},
      {"copy of the actuals", CopyLine(kCopyNoFigures, true, false), Fields<T>(&T::actualAdjustments, &T::useActuals)},
      {"copy of the expected figures", CopyLine(kCopyExpected, false, false),
       Fields<T>(&T::expectedAdjustments, &T::useActuals)},
      {"copy of the actual figures as expected ones", CopyLine(kCopyActualAsExpected, false, false),
       Fields<T>(&T::expectedAdjustments, &T::useActuals)},
      {"month copy", CopyMonth(), monthFields},
      {"month clear", ClearMonth(), monthFields},
      {"actual part clear", ClearPart(true), Fields<T>(&T::actualAdjustments)},
      {"expected part clear", ClearPart(false), Fields<T>(&T::expectedAdjustments)},
      {"later year's pass", Begin(false, false), computed},
      {"pass of a copy", Begin(true, true), computedAndAdjustments},
  });
}

// Clearing a month leaves mode alone, while copying one changes it. An ordinary engine pass must
// change nothing, hence the empty set; only a pass of a copy clears the amounts.
TEST(FieldTable, OrdinaryLineOperationsChangeTheFieldsTheirRulesName) {
  using I = CItem;
  const auto amounts = Fields<I>(&I::expected, &I::actual);
  ExpectChanges<I>({
      {"full copy", CopyLine(kCopyNoFigures, false, true), Fields<I>(&I::name, &I::hidden)},
      {"copy of the actuals", CopyLine(kCopyNoFigures, true, false), Fields<I>(&I::actual)},
      {"copy of the expected figures", CopyLine(kCopyExpected, false, false),
       Fields<I>(&I::expected, &I::percentage, &I::mode)},
      {"copy of the actual figures as expected ones", CopyLine(kCopyActualAsExpected, false, false),
       Fields<I>(&I::expected, &I::percentage, &I::mode)},
      {"month copy", CopyMonth(), Fields<I>(&I::expected, &I::actual, &I::percentage, &I::mode)},
      {"month clear", ClearMonth(), Fields<I>(&I::expected, &I::actual, &I::percentage)},
      {"actual part clear", ClearPart(true), Fields<I>(&I::actual)},
      {"expected part clear", ClearPart(false), Fields<I>(&I::expected, &I::percentage)},
      {"engine pass", Begin(false, false), {}},
      {"pass of a copy", Begin(true, true), amounts},
  });
}

// The first member is the field written in the copy, the second the field read in the source.
// Rates go through the same pair type, so they must be stored as Months<Money> as well.
template <class Line>
using FieldPair = std::pair<Months<Money> Line::*, Months<Money> Line::*>;

// The copy that turns actual figures into expected ones, of a line whose fields all have values: each
// expected field of the pairs holds the source's field it is paired with.
template <class Line>
struct ActualAsExpected {
  explicit ActualAsExpected(std::initializer_list<FieldPair<Line>> taken) {
    Fill(source, 2);
    EXPECT_EQ(copy.CopyLineFrom(source, kCopyActualAsExpected, false, false), 0);
    // Every month of every numeric field in the source has its own number, so a value taken from
    // the wrong field or month cannot match by chance.
    for (auto [into, from] : taken) EXPECT_EQ(copy.*into, source.*from) << copy.ClassName();
  }
  Line source, copy;
};

// Rates have no actual counterpart and are paired with themselves, whereas odLimit takes
// actualOdLimit. The opening balances are single amounts, not per-month arrays, so they do not fit
// the pairs and are compared separately.
TEST(FieldTable, ActualAsExpectedCopyTakesEachExpectedFieldFromItsActualOne) {
  const ActualAsExpected<CBank> bank({{&CBank::expectedAdjustments, &CBank::actualAdjustments},
                                      {&CBank::odLimit, &CBank::actualOdLimit},
                                      {&CBank::creditRate, &CBank::creditRate}});
  EXPECT_EQ(bank.copy.expectedOpeningBalance, bank.source.actualOpeningBalance);
  const ActualAsExpected<CLoan> loan({{&CLoan::expectedAdvances, &CLoan::actualAdvances},
                                      {&CLoan::expectedPayments, &CLoan::actualPayments},
                                      {&CLoan::expectedAdjustments, &CLoan::actualAdjustments},
                                      {&CLoan::interestRate, &CLoan::interestRate}});
  EXPECT_EQ(loan.copy.expectedOpeningBalance, loan.source.actualOpeningBalance);
  const ActualAsExpected<CTaxSum> tax({{&CTaxSum::expectedAdjustments, &CTaxSum::actualAdjustments}});
  const ActualAsExpected<CItem> item({{&CItem::expected, &CItem::actual}, {&CItem::percentage, &CItem::percentage}});
  // The source's modes are all nonzero after Fill, so carrying them over would fail here; the copy
  // has to hold 0 in every month.
  EXPECT_EQ(item.copy.mode, Months<std::int32_t>{}) << "every month becomes an entered one";
}

// The copies carry every amount of a line, entered or computed, and none of its rates or limits.
TEST(FieldTable, WeightedCopiesCarryTheAmountsAndNotTheRates) {
  CLoan source, copy;
  Fill(source, 2);  // shown: a hidden loan adds nothing
  // Weighting by 10 and then scaling by 0.1 must give back the source's amounts exactly: 3 becomes
  // 30 and then 3 again. The copy starts out empty, so whatever is not accumulated stays zero.
  copy.AccumulateWeighted(source, 10, 1.0, kWeightActualByFactor);
  copy.ScaleRounded(0.1);
  EXPECT_EQ(copy.expectedInterestPaid, source.expectedInterestPaid);
  EXPECT_EQ(copy.actualOpening, source.actualOpening);
  EXPECT_EQ(copy.interestRate, Months<Rate>{});
  EXPECT_EQ(copy.expectedOpeningBalance, 0) << "the entered opening balances are not amounts of a month";

  CBank bankSource, bankCopy;
  // The odd seed sets the hidden flag, the opposite of the loan above.
  Fill(bankSource, 1);  // hidden
  bankCopy.AccumulateWeighted(bankSource, 10, 1.0, kWeightExpectedOnly);
  bankCopy.ScaleRounded(0.1);
  EXPECT_EQ(bankCopy.expectedCreditInterest, bankSource.expectedCreditInterest) << "a hidden account still counts";
  EXPECT_EQ(bankCopy.actualOpening, Months<Money>{}) << "expected figures only";
  // The limit stays zero although the source has one for every month, since a limit is not an
  // amount to add up.
  EXPECT_EQ(bankCopy.odLimit, Months<Money>{});
}

}  // namespace
