#include "model/cash_low_point.h"

namespace Database {

namespace {

// Takes the year's months into the findings, in order: the low point moves only on a strictly lower
// balance, so a tie keeps the earlier month.
void Scan(CashFindings& findings, const YearCashFigures& year, int yearIndex) {
  for (const CashMonth& month : year.months) {
    const CashPoint point{yearIndex, year.yearNumber, month};
    if (!findings.lowPoint || month.closingBalance < findings.lowPoint->month.closingBalance)
      findings.lowPoint = point;
    if (!findings.firstBelowZero && month.closingBalance < 0) findings.firstBelowZero = point;
    if (month.beyondLimit) findings.beyondLimit.push_back(point);
  }
}

}  // namespace

CashSummary SummariseCash(const std::vector<YearCashFigures>& years) {
  CashSummary summary;
  CashTotals& forecast = summary.forecast.totals;
  for (std::size_t i = 0; i < years.size(); ++i) {
    const YearCashFigures& year = years[i];
    const int yearIndex = static_cast<int>(i);
    YearCash& cash = summary.years.emplace_back();
    cash.yearNumber = year.yearNumber;
    cash.findings.totals = year.totals;
    Scan(cash.findings, year, yearIndex);
    Scan(summary.forecast, year, yearIndex);
    if (i == 0) forecast.openingBalance = year.totals.openingBalance;
    forecast.netSurplus += year.totals.netSurplus;
    forecast.netCashMovement += year.totals.netCashMovement;
    forecast.taxPaid += year.totals.taxPaid;
    forecast.closingBalance = year.totals.closingBalance;
  }
  return summary;
}

}  // namespace Database
