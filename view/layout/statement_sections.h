#pragma once
// The sections of a year's statement, as the page and the exported sheet both show them: the groups in
// their order, each one's heading, total and the summary after it, how its total moves the cash, and
// the series and signs of the rows of the tax and balance blocks. The page adds its rows, placement
// and judging; the sheet its cells, formulas and styles, and the labels it words its own way.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "model/actuals.h"
#include "view/layout/row_groups.h"

namespace Database {
class CYear;
}

namespace Layout {

// The labels of the rows that the cash summary reads off a page.
inline constexpr std::string_view kNetSurplusLabel = "NET SURPLUS";
inline constexpr std::string_view kTaxPaymentsLabel = "Payments";
inline constexpr std::string_view kOpeningBalanceLabel = "Opening Balance";
inline constexpr std::string_view kNetMovementLabel = "Net Movement";

inline constexpr std::string_view kNetSurplusBeforeInterestLabel = "NET SURPLUS BEFORE INTEREST";
inline constexpr std::string_view kNetCashMovementLabel = "NET CASH MOVEMENT";
inline constexpr std::string_view kOdLimitLabel = "O/D Limit";

enum class SectionKind {
  kListed,    // a row per line, then the total (groups 0 to 6)
  kTax,       // the first tax type's block on the page, one block per tax type on the sheet
  kBank,      // the bank balance moved by the net cash movement
  kBalances,  // a block per investment or loan, then the sum of their balances
};

// The running summary that may follow a group's total.
enum class Summary { kNone, kGrossSurplus, kNetSurplusBeforeInterest, kNetSurplus, kNetMovement, kNetCashMovement };

struct Section {
  int group;
  SectionKind kind;
  std::string_view heading;  // empty where the tax type or the bank line names the section
  std::string_view total;    // empty where the tax type names it, or there is none
  // +1 when more of the group's total means more cash (or value held), -1 when it means less.
  int towardCash;
  Summary summary;
  bool summaryOnSheet;  // false where the sheet leaves it out: its gross surplus follows the direct costs only
};

inline constexpr std::array<Section, kRowGroupCount> kSections = {{
    {kIncomeGroup, SectionKind::kListed, "INCOME", "Total Income", +1, Summary::kGrossSurplus, false},
    {kDirectCostGroup, SectionKind::kListed, "DIRECT COSTS", "Total Direct Costs", -1, Summary::kGrossSurplus, true},
    {kExpenseGroup, SectionKind::kListed, "EXPENSES", "Total Expenses", -1, Summary::kNetSurplusBeforeInterest, true},
    {kInterestGroup, SectionKind::kListed, "INTEREST", "Total Interest", -1, Summary::kNetSurplus, true},
    {kCapitalReceiptGroup, SectionKind::kListed, "CAPITAL RECEIPTS", "Total Capital Receipts", +1,
     Summary::kNetMovement, true},
    {kCapitalExpenseGroup, SectionKind::kListed, "CAPITAL EXPENSES", "Total Capital Expenses", -1,
     Summary::kNetMovement, true},
    {kCapitalPaymentGroup, SectionKind::kListed, "CAPITAL PAYMENTS", "Total Capital Payments", -1,
     Summary::kNetMovement, true},
    {kTaxGroup, SectionKind::kTax, "", "", +1, Summary::kNetCashMovement, true},
    {kBankGroup, SectionKind::kBank, "", "", +1, Summary::kNone, false},
    {kInvestmentGroup, SectionKind::kBalances, "INVESTMENTS", "Total Investments", +1, Summary::kNone, false},
    {kLoanGroup, SectionKind::kBalances, "LOANS", "Total Loans", -1, Summary::kNone, false},
}};

// A listed group's summary shows unless a later group of the same summary follows with lines, hidden
// ones counted: the gross surplus after the income only when there are no direct costs or expenses,
// the movement after the capital receipts or expenses only when no later capital group has lines.
bool SummaryShown(const Database::CYear& year, int group);

// The summary's label; the movement is named before the tax type, or is the net cash movement
// without one.
std::string SummaryLabel(Summary summary, const std::optional<std::string>& taxName);

// The series a line shows in a listed group: an ordinary line's amounts, the bank's overdraft
// interest, or the part of an investment's or loan's balance that the group lists. Raises "Not Found"
// when the year lacks the line.
Actuals::Series ListedSeries(const Database::CYear& year, int group, LineRef line);

// A row of the tax block: its series, the sign it moves the cash by, and its labels.
struct TaxRow {
  Actuals::TaxSeries series;
  int sign;
  bool exclusiveOnly;  // inclusive figures already carry the tax on sales and expenses
  std::string_view label;
  std::string_view sheetLabel;
};

inline constexpr std::array<TaxRow, 5> kTaxRows = {{
    {Actuals::TaxSeries::kTaxOnSales, +1, true, "on Sales", "on Sales"},
    {Actuals::TaxSeries::kTaxOnExpenses, -1, true, "on Expense", "on Expenses"},
    {Actuals::TaxSeries::kPayments, -1, false, kTaxPaymentsLabel, kTaxPaymentsLabel},
    {Actuals::TaxSeries::kRefunds, +1, false, "Refunds", "Refunds"},
    {Actuals::TaxSeries::kAdjustments, +1, false, "Adjustments", "Adjustments"},
}};

// A row of an investment's or loan's block before its closing balance, which sums them.
struct BalanceRow {
  Actuals::BalanceSeries series;
  int sign;
  bool opening;  // a balance: its "Total" is the year's first month
  std::string_view label;
  std::string_view investmentSheetLabel;
  std::string_view loanSheetLabel;
};

inline constexpr std::array<BalanceRow, 5> kBalanceRows = {{
    {Actuals::BalanceSeries::kOpening, +1, true, "   Opening Balance", kOpeningBalanceLabel, kOpeningBalanceLabel},
    {Actuals::BalanceSeries::kAdvances, +1, false, "   Advance", "Deposits", "Advances"},
    {Actuals::BalanceSeries::kInterest, +1, false, "   Interest", "Interest", "Interest"},
    {Actuals::BalanceSeries::kPayments, -1, false, "   Payments", "Withdrawals", "Payments"},
    {Actuals::BalanceSeries::kAdjustments, +1, false, "   Adjustments", "Adjustments", "Adjustments"},
}};

}  // namespace Layout
