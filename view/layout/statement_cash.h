#pragma once
// The cash summary of a workbook as its statement shows it: the figures of every year's page, and
// where the low point lies on a page.
#include <optional>
#include <string>
#include <string_view>

#include "model/cash_low_point.h"
#include "view/layout/number_format.h"
#include "view/layout/statement_page.h"
#include "view/layout/statement_placement.h"

namespace Database {
class CPERT;
struct CopyAddress;
}  // namespace Database

namespace Layout {

// What the reports call the findings over every year of the forecast.
inline constexpr std::string_view kAllYearsLabel = "All years";

// The cash figures a page shows: its "Closing Bank Balance" month by month with the months drawn red,
// the bank's "Opening Balance" and "Net Movement", "NET SURPLUS" and the tax "Payments".
Database::YearCashFigures CashFiguresOf(const StatementPage& page);

// The summary of every year's page of a copy of a workbook that has just been recalculated. Raises
// "Not Found" as BuildStatement does.
Database::CashSummary SummariseStatements(const Database::CPERT& pert, const Database::CopyAddress& copy);

// The row a view selects to show the closing bank balance of a page: the bank block's.
std::optional<RowAddress> BankClosingRow(const StatementPage& page);

// "Mar 2025": the month of a point and the calendar year it falls in.
std::string CashMonthText(const Database::CashMonth& month);

// "2025-03": the month of a point as the reports write it for scripts, sortable.
std::string IsoMonth(const Database::CashMonth& month);

// The status bar's line: "Low point: (12,345.67) Mar 2025", then ", 2 months over the limit" when the
// balance lies beyond the overdraft limit in any month; empty for a forecast without years.
std::string LowPointText(const Database::CashFindings& forecast, NumberStyle style);

}  // namespace Layout
