#pragma once
// What actually happened beside what was expected: the month up to which the actual figures are in
// (the bank's reset-to-actual flags), and the three sets of figures a statement can show.
#include <optional>

#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "model/tax_sum.h"

namespace Actuals {

using Database::Money;
using Database::Months;

// A month of a year: the year's position and the calendar month.
struct YearMonth {
  int year = 0;
  int month = 0;
  bool operator==(const YearMonth&) const = default;
};

// Sets the bank's reset-to-actual flag of every month of the years' spans up to and including the
// given month, and clears it in every later month: the expected balance of the month after it then
// starts from the actual balance. Actuals do not depend on the scenario, so the flags go into real
// company `company` of every scenario, and into every consolidated company, which the companies'
// actuals make up. 1 when the year does not exist or the month lies outside its span.
int SetActualsUpTo(Database::CPERT& workbook, int company, YearMonth upTo);
// Actual figures do not depend on the scenario: the actual figures of a line of a real company, as
// the copy `from` holds them, go into the same line of that company in every other real scenario of
// its view. 1 when `from` is a computed copy or the workbook lacks it or the line.
int ShareActuals(Database::CPERT& workbook, const Database::CopyAddress& from, int year, int lineType, int position);
// The same for every line of every year of the company.
int ShareActuals(Database::CPERT& workbook, const Database::CopyAddress& from);
// Clears the same reset-to-actual flags: the expected balance runs on its own again.
void ClearActualsUpTo(Database::CPERT& workbook, int company);
// The last month, in the order of the years, whose reset-to-actual flag is set; none without one.
std::optional<YearMonth> ActualsUpTo(const Database::CCompany& company);

enum class FigureSet { kExpected, kActual, kVariance };

// The two figure sets of one series of a line.
struct Series {
  const Months<Money>& expected;
  const Months<Money>& actual;
};

// The month figures of a series in the chosen set; the variance is actual - expected.
Months<Money> FiguresOf(const Series& series, FigureSet set);
// The twelve-month sum of the same.
Money TotalOf(const Series& series, FigureSet set);

// The series of each line class, as the statement shows them.
Series AmountsOf(const Item::CItem& line);  // ordinary and total lines

enum class BankSeries { kOpening, kAdjustments, kCreditInterest, kOdInterest };
Series BankSeriesOf(const Item::CBank& bank, BankSeries series);

enum class BalanceSeries { kOpening, kAdvances, kInterest, kPayments, kAdjustments, kInterestPaid, kPrincipalPaid };
Series BalanceSeriesOf(const Item::CLoan& line, BalanceSeries series);

enum class TaxSeries { kTaxOnSales, kTaxOnExpenses, kPayments, kRefunds, kAdjustments };
Series TaxSeriesOf(const Item::CTaxSum& line, TaxSeries series);

}  // namespace Actuals
