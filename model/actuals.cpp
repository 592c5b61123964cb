/*
 * Keeps, for each month, the bank line's mark that its balance restarts from the actual figure,
 * and reads expected, actual and variance figures out of the lines. Marks are set and cleared on a
 * company and on the consolidated company together, in every view and scenario, through one shared
 * walk, and reading them back gives the last marked month. Sharing copies lines from one scenario
 * to the others of its view. The functions that can refuse return 1, and 0 when done.
 */
#include "model/actuals.h"

#include <functional>
#include <numeric>

namespace Actuals {

namespace {

// Every year's bank line of company `company` and of the consolidated company of every scenario,
// with the year it belongs to.
void ForEachBank(const Database::CPERT& workbook, int company,
                 const std::function<void(int, const Database::CYear&, Item::CBank&)>& visit) {
  for (const auto& view : workbook.views)
    for (const auto& scenario : view->scenarios)
      for (int index : {-1, company}) {
        // Index -1 passes this test, so a scenario with too few companies still has its
        // consolidated company visited.
        if (index >= scenario->CompanyCount()) continue;
        const Database::CCompany& shown = scenario->GetCompany(index);
        for (int y = 0; y < shown.YearCount(); ++y) {
          const Database::CYear& year = shown.GetYear(y);
          if (Item::CBank* bank = year.Bank()) visit(y, year, *bank);
        }
      }
}

}  // namespace

int SetActualsUpTo(Database::CPERT& workbook, int company, YearMonth upTo) {
  // Months count from 0. Every refusal comes before the first mark is touched, so a 1 leaves the
  // workbook as it was.
  if (workbook.YearCount() <= upTo.year || upTo.year < 0 || upTo.month < 0 || upTo.month > 11) return 1;
  const Database::CYear& shape = workbook.GetView(0).GetScenario(-1).GetCompany(-1).GetYear(upTo.year);
  if (!shape.InSpan(upTo.month)) return 1;
  // Turns the calendar month into a place in the year: with a start month of 3, month 8 gives 5
  // and month 1 gives (1 - 3 + 12) % 12 = 10. Without the 12 the second would be negative.
  const int lastPosition = (upTo.month - shape.startMonth + 12) % 12;
  ForEachBank(workbook, company, [&](int y, const Database::CYear& year, Item::CBank& bank) {
    // Old marks go first, so that choosing an earlier month also clears the ones after it.
    bank.resetToActual.fill(false);
    // Earlier years are marked in full, the chosen year up to its month, and later years get -1,
    // which leaves them cleared.
    const int through = y < upTo.year ? year.monthCount - 1 : y == upTo.year ? lastPosition : -1;
    for (int k = 0; k <= through && k < year.monthCount; ++k) bank.resetToActual[year.MonthAt(k)] = true;
  });
  return 0;
}

int ShareActuals(Database::CPERT& workbook, const Database::CopyAddress& from, int year, int lineType, int position) {
  const Database::CCompany* company = Database::ShownCompany(workbook, from);
  if (!company || from.Computed() || year < 0 || year >= company->YearCount()) return 1;
  const Item::CBaseItem* source = company->GetYear(year).FindLine(lineType, position);
  if (!source) return 1;
  const Database::CTabView& view = workbook.GetView(from.view);
  for (int s = 0; s < view.ScenarioCount(); ++s) {
    if (s == from.scenario) continue;
    Item::CBaseItem& target = view.GetScenario(s).GetCompany(from.company).GetYear(year).GetLine(lineType, position);
    // A failure here does not undo the scenarios already copied to.
    if (target.CopyLineFrom(*source, Database::kCopyNoFigures, true, false) != 0) return 1;
  }
  return 0;
}

// Stops at the first line that fails, keeping the lines shared before it.
int ShareActuals(Database::CPERT& workbook, const Database::CopyAddress& from) {
  const Database::CCompany* company = Database::ShownCompany(workbook, from);
  if (!company || from.Computed()) return 1;
  for (int y = 0; y < company->YearCount(); ++y)
    for (int type = 0; type < Database::kLineTypeCount; ++type)
      for (int p = 0; p < company->GetYear(y).LineCount(type); ++p)
        if (ShareActuals(workbook, from, y, type, p) != 0) return 1;
  return 0;
}

void ClearActualsUpTo(Database::CPERT& workbook, int company) {
  ForEachBank(workbook, company,
              [](int, const Database::CYear&, Item::CBank& bank) { bank.resetToActual.fill(false); });
}

std::optional<YearMonth> ActualsUpTo(const Database::CCompany& company) {
  std::optional<YearMonth> last;
  for (int y = 0; y < company.YearCount(); ++y) {
    const Database::CYear& year = company.GetYear(y);
    const Item::CBank* bank = year.Bank();
    if (!bank) continue;
    // Runs in the year's own order, so the latest mark wins even where its month number is lower,
    // as when a year starts in month 3 and ends in month 2. Gaps before it are not noticed.
    for (int k = 0; k < year.monthCount; ++k)
      if (bank->resetToActual[year.MonthAt(k)]) last = YearMonth{y, year.MonthAt(k)};
  }
  return last;
}

Months<Money> FiguresOf(const Series& series, FigureSet set) {
  switch (set) {
    case FigureSet::kExpected: return series.expected;
    case FigureSet::kActual: return series.actual;
    case FigureSet::kVariance: break;
  }
  Months<Money> variance{};
  // Actual less expected whatever the kind of line: 80 against 100 gives -20, for income and
  // expense alike.
  for (int m = 0; m < 12; ++m) variance[m] = series.actual[m] - series.expected[m];
  return variance;
}

Money TotalOf(const Series& series, FigureSet set) {
  const Months<Money> figures = FiguresOf(series, set);
  // Adds all twelve entries, without regard to the months the year spans.
  return std::accumulate(figures.begin(), figures.end(), Money{0});
}

Series AmountsOf(const Item::CItem& line) { return {line.expected, line.actual}; }

Series BankSeriesOf(const Item::CBank& bank, BankSeries series) {
  switch (series) {
    case BankSeries::kOpening: return {bank.expectedOpening, bank.actualOpening};
    case BankSeries::kAdjustments: return {bank.expectedAdjustments, bank.actualAdjustments};
    case BankSeries::kCreditInterest: return {bank.expectedCreditInterest, bank.actualCreditInterest};
    // The last case leaves the switch for the final return, so that every path returns a series;
    // the two functions below do the same.
    case BankSeries::kOdInterest: break;
  }
  return {bank.expectedOdInterest, bank.actualOdInterest};
}

Series BalanceSeriesOf(const Item::CLoan& line, BalanceSeries series) {
  switch (series) {
    case BalanceSeries::kOpening: return {line.expectedOpening, line.actualOpening};
    case BalanceSeries::kAdvances: return {line.expectedAdvances, line.actualAdvances};
    case BalanceSeries::kInterest: return {line.expectedInterest, line.actualInterest};
    case BalanceSeries::kPayments: return {line.expectedPayments, line.actualPayments};
    case BalanceSeries::kAdjustments: return {line.expectedAdjustments, line.actualAdjustments};
    case BalanceSeries::kInterestPaid: return {line.expectedInterestPaid, line.actualInterestPaid};
    case BalanceSeries::kPrincipalPaid: break;
  }
  return {line.expectedPrincipalPaid, line.actualPrincipalPaid};
}

Series TaxSeriesOf(const Item::CTaxSum& line, TaxSeries series) {
  switch (series) {
    case TaxSeries::kTaxOnSales: return {line.expectedTaxOnSales, line.actualTaxOnSales};
    case TaxSeries::kTaxOnExpenses: return {line.expectedTaxOnExpenses, line.actualTaxOnExpenses};
    case TaxSeries::kPayments: return {line.expectedPayments, line.actualPayments};
    case TaxSeries::kRefunds: return {line.expectedRefunds, line.actualRefunds};
    case TaxSeries::kAdjustments: break;
  }
  return {line.expectedAdjustments, line.actualAdjustments};
}

}  // namespace Actuals
