// Re-basing carries the figures of an old sequence of years into a new sequence month by month, when
// the first year's number, start or length changes.
#include "model/bank.h"
#include "model/company.h"
#include "model/loan.h"

namespace Database {
namespace {

// Walks the months of a run of years in order, numbering them on from the first one.
class MonthCursor {
 public:
  MonthCursor(const std::vector<std::unique_ptr<CYear>>& years, int first, int end)
      : years_(years), yearIndex_(first), end_(end) {
    const CYear& y = *years[first];
    number_ = y.startMonth + 12 * y.yearNumber - 12 * ((y.startMonth + y.monthCount) / 12);
  }
  bool Done() const { return yearIndex_ >= end_; }
  long Number() const { return number_; }
  CYear& Year() const { return *years_[yearIndex_]; }
  int Month() const { return Year().MonthAt(k_); }
  int PositionInYear() const { return k_; }
  void Step() {
    ++number_;
    if (++k_ >= Year().monthCount) {
      k_ = 0;
      ++yearIndex_;
    }
  }
  // Leaves the rest of the current year.
  void NextYear() {
    k_ = 0;
    ++yearIndex_;
  }

 private:
  const std::vector<std::unique_ptr<CYear>>& years_;
  int yearIndex_;
  int end_;
  int k_ = 0;
  long number_ = 0;
};

void TakeStoredOpenings(CYear& to, const CYear& from) {
  Item::CBank* bank = to.Bank();
  if (bank && from.Bank()) {
    bank->expectedOpeningBalance = from.Bank()->expectedOpeningBalance;
    bank->actualOpeningBalance = from.Bank()->actualOpeningBalance;
  }
  for (int t : {kInvestment, kLoan})
    for (int p = 0; p < to.LineCount(t) && p < from.LineCount(t); ++p) {
      auto& target = static_cast<Item::CLoan&>(to.GetLine(t, p));
      const auto& source = static_cast<const Item::CLoan&>(from.GetLine(t, p));
      target.expectedOpeningBalance = source.expectedOpeningBalance;
      target.actualOpeningBalance = source.actualOpeningBalance;
    }
}

// The balances the engine computed at the start of a month become the year's opening balances.
void TakeComputedOpenings(CYear& to, const CYear& from, int month) {
  Item::CBank* bank = to.Bank();
  if (bank && from.Bank()) {
    bank->expectedOpeningBalance = from.Bank()->expectedOpening[month];
    bank->actualOpeningBalance = from.Bank()->actualOpening[month];
  }
  for (int t : {kInvestment, kLoan})
    for (int p = 0; p < to.LineCount(t) && p < from.LineCount(t); ++p) {
      auto& target = static_cast<Item::CLoan&>(to.GetLine(t, p));
      const auto& source = static_cast<const Item::CLoan&>(from.GetLine(t, p));
      target.expectedOpeningBalance = source.expectedOpening[month];
      target.actualOpeningBalance = source.actualOpening[month];
    }
}

void CopyMonth(CYear& to, int month, const CYear& from, int fromMonth) {
  for (int t = kIncome; t <= kLoan; ++t)
    for (int p = 0; p < to.LineCount(t) && p < from.LineCount(t); ++p)
      to.GetLine(t, p).CopyMonthFrom(month, from.GetLine(t, p), fromMonth);
  to.displaySettings.CopyMonthFlags(month, from.displaySettings, fromMonth);
  for (int g = 0; g < static_cast<int>(to.graphs.size()); ++g)
    if (const CGraphSettings* graph = from.FindGraph(g)) to.graphs[g]->CopyMonthFlags(month, *graph, fromMonth);
}

void ClearMonthTakingFlags(CYear& year, int month, const CYear& flagsFrom, int flagsMonth) {
  year.ClearMonth(month);
  year.displaySettings.CopyMonthFlags(month, flagsFrom.displaySettings, flagsMonth);
}

}  // namespace

void CCompany::RebaseYears(int oldCount) {
  // 1. Number the months of both sequences.
  MonthCursor oldMonth(years, 0, oldCount);
  MonthCursor newMonth(years, oldCount, YearCount());
  // 2. A new sequence that starts earlier takes the stored opening balances as they are.
  if (newMonth.Number() < oldMonth.Number()) TakeStoredOpenings(*years[oldCount], *years[0]);
  // 3. Old months before the new sequence are dropped.
  while (!oldMonth.Done() && oldMonth.Number() < newMonth.Number()) oldMonth.Step();
  // Sequences that do not overlap carry nothing: every new month is cleared below and the new years
  // keep the opening balances they have.
  if (oldMonth.Done()) {
    for (int y = oldCount; y < YearCount(); ++y)
      for (int k = 0; k < 12; ++k) years[y]->ClearMonth(years[y]->MonthAt(k));
    return;
  }
  // 4. New months before the old sequence are cleared and take the flags of the first old month.
  while (!newMonth.Done() && newMonth.Number() < oldMonth.Number()) {
    ClearMonthTakingFlags(newMonth.Year(), newMonth.Month(), oldMonth.Year(), oldMonth.Month());
    newMonth.Step();
  }
  if (newMonth.Done()) return;
  // 5. The new year holding the first overlapping month opens with the balances computed for it.
  TakeComputedOpenings(newMonth.Year(), oldMonth.Year(), oldMonth.Month());
  // 6. Copy month by month; what the old sequence cannot fill is cleared.
  const CYear* lastOldYear = &oldMonth.Year();
  int lastOldMonth = oldMonth.Month();
  while (!newMonth.Done()) {
    CYear& year = newMonth.Year();
    int k = newMonth.PositionInYear();
    for (; k < year.monthCount && !oldMonth.Done(); ++k) {
      lastOldYear = &oldMonth.Year();
      lastOldMonth = oldMonth.Month();
      CopyMonth(year, year.MonthAt(k), *lastOldYear, lastOldMonth);
      oldMonth.Step();
    }
    for (; k < 12; ++k) ClearMonthTakingFlags(year, year.MonthAt(k), *lastOldYear, lastOldMonth);
    newMonth.NextYear();
  }
}

}  // namespace Database
