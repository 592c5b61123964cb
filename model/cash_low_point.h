#pragma once
// When the money runs short: for each year and over the whole forecast, the lowest closing bank
// balance and its month, the first month the balance goes below zero, the months it lies beyond the
// overdraft limit, and the year's net surplus, net cash movement, opening and closing balance and tax
// paid. It reads the figures of each year's statement, so it agrees with the statement to the cent.
#include <optional>
#include <vector>

#include "model/money.h"

namespace Database {

// One month of a year: where it lies in the calendar and the bank's balance at its end.
struct CashMonth {
  int month = 0;         // calendar month, 0 = January
  int calendarYear = 0;  // the calendar year the month falls in
  Money closingBalance = 0;
  bool beyondLimit = false;  // below the negated overdraft limit of the month
  Money overdraftLimit = 0;  // the bank's O/D limit of the month
};

// The figures of a year, or of the whole forecast, around its months.
struct CashTotals {
  Money openingBalance = 0;  // at the start of the first month
  Money netSurplus = 0;
  Money netCashMovement = 0;
  Money taxPaid = 0;         // the tax payments, as a positive amount
  Money closingBalance = 0;  // at the end of the last month
};

// What one year's statement shows of the cash.
struct YearCashFigures {
  int yearNumber = 0;
  std::vector<CashMonth> months;  // in the year's order
  CashTotals totals;
};

// A month that the analysis picks out, with the year it belongs to.
struct CashPoint {
  int yearIndex = 0;   // the year's position in the forecast
  int yearNumber = 0;
  CashMonth month;
};

// The findings over a span of months: one year, or every year of the forecast.
struct CashFindings {
  std::optional<CashPoint> lowPoint;        // the lowest closing balance; the earliest month on a tie
  std::optional<CashPoint> firstBelowZero;  // the first closing balance below zero
  std::vector<CashPoint> beyondLimit;       // every month beyond its overdraft limit, in order
  CashTotals totals;
};

struct YearCash {
  int yearNumber = 0;
  CashFindings findings;
};

struct CashSummary {
  std::vector<YearCash> years;  // one per year, in the forecast's order
  // Over every year: opening balance of the first year, closing balance of the last, the other
  // totals summed. Without years nothing is found and every total is zero.
  CashFindings forecast;
};

// The findings of each year and of the forecast from the figures of its years, in order.
CashSummary SummariseCash(const std::vector<YearCashFigures>& years);

}  // namespace Database
