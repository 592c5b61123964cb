#pragma once
// The thirteen line types of a year, the eighteen engine total lines, and the months of a year.
#include <string_view>

namespace Database {

enum LineType : int {
  kIncome = 0,
  kDirectCost = 1,
  kExpense = 2,
  kOtherIncome = 3,
  kCapitalReceipt = 4,
  kCapitalExpense = 5,
  kCapitalPayment = 6,
  kTax = 7,
  kBankAccount = 8,
  kInvestment = 9,
  kLoan = 10,
  kTotal = 11,
  kNote = 12,
};
inline constexpr int kLineTypeCount = 13;

// The line type names shown to the user, in line type order.
std::string_view LineTypeName(int lineType);

// True for the ordinary lines that carry figures, percentages and tax choices (types 0 to 6).
constexpr bool IsOrdinaryLineType(int lineType) { return lineType >= kIncome && lineType <= kCapitalPayment; }
constexpr bool IsValidLineType(int lineType) { return lineType >= 0 && lineType < kLineTypeCount; }

// Positions in a year's totals list.
enum TotalLine : int {
  kTotalIncome = 0,
  kTotalDirectCosts = 1,
  kTotalGrossSurplus = 2,
  kTotalExpenses = 3,
  kTotalNetSurplusBeforeInterest = 4,
  kTotalInterest = 5,
  kTotalNetSurplusBeforeOtherIncome = 6,
  kTotalOtherIncome = 7,
  kTotalNetSurplus = 8,
  kTotalCapitalReceipts = 9,
  kTotalCapitalExpenses = 10,
  kTotalCapitalPayments = 11,
  kTotalNetMovementBeforeTax = 12,
  kTotalTax = 13,
  kTotalNetCashMovement = 14,
  kTotalBank = 15,
  kTotalInvestments = 16,
  kTotalLoans = 17,
};
inline constexpr int kTotalLineCount = 18;

// The name a total line is created with.
std::string_view TotalLineName(int position);

// The calendar month (0..11) of position k (0..) in a year starting at calendar month s.
constexpr int CalendarMonth(int startMonth, int k) { return (startMonth + k) % 12; }

// The calendar year of position k of a year numbered N with start month s and n months: a year that
// runs past December ends in calendar year N.
constexpr int CalendarYear(int yearNumber, int startMonth, int monthCount, int k) {
  return startMonth + monthCount > 12 ? yearNumber - 1 + (startMonth + k) / 12 : yearNumber + (startMonth + k) / 12;
}

}  // namespace Database
