/*
 * Gives the fixed names of line types and total lines by number; a number outside the table gives
 * an empty view instead of a read past its end.
 */
#include "model/line_types.h"

#include <array>

namespace Database {

std::string_view LineTypeName(int lineType) {
  // The number is the index, so names must stand in LineType order: 8 gives "Bank A/C". One left
  // out would still compile, leaving the last entry empty.
  static constexpr std::array<std::string_view, kLineTypeCount> names = {
      "Income",          "Direct Cost",     "Expense", "Other Income", "Capital Receipt",
      "Capital Expense", "Capital Payment", "Tax",     "Bank A/C",     "Investment",
      "Loan",            "Total",           "Note"};
  return IsValidLineType(lineType) ? names[lineType] : std::string_view{};
}

std::string_view TotalLineName(int position) {
  static constexpr std::array<std::string_view, kTotalLineCount> names = {
      "Income",       "Direct Costs",      "Gross Surplus",    "Expenses",
      "Net Surplus Before Interest",       "Interest",         "Net Surplus Before Other Income",
      "Other Income", "Net Surplus",       "Capital Receipts", "Capital Expenses",
      "Capital Payments",                  "Net Movement Before ", "", "Net Cash Movement",
      "Bank A/C",     "Investments",       "Loans"};
  return position >= 0 && position < kTotalLineCount ? names[position] : std::string_view{};
}

}  // namespace Database
