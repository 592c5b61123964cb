#include "view/layout/statement_cash.h"

#include <cstdio>

#include "model/errors.h"
#include "model/line_types.h"
#include "model/pass_threads.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "view/layout/page_texts.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_sections.h"

namespace Layout {

namespace {

// Returns the first match. The pointer leads into page.rows, so it holds only while the page lives
// and its rows stay unchanged. Asking for hasAmounts passes over headings that share a label with
// a figure row.
const StatementRow* FindRow(const StatementPage& page, int group, std::string_view label) {
  for (const StatementRow& row : page.rows)
    if (row.group == group && row.hasAmounts && row.label == label) return &row;
  return nullptr;
}

const StatementRow* FindClosingRow(const StatementPage& page) {
  for (const StatementRow& row : page.rows)
    if (row.kind == RowKind::kBankClosing) return &row;
  return nullptr;
}

// A missing row counts as zero, so a page without a tax block reports no tax paid.
Database::Money TotalOf(const StatementRow* row) { return row ? row->total : 0; }

// From this many lines a year, a page takes long enough to lay out for the pages to be shared out
// among threads.
constexpr std::size_t kLinesWorthThreads = 200;

std::size_t LineCount(const Database::CCompany& company) {
  std::size_t lines = 0;
  if (company.YearCount() > 0)
    for (const auto& list : company.years[0]->lines) lines += list.size();
  return lines;
}

// The amount as the statement writes it, without the space that lines up positive amounts under
// bracketed ones; zero, which the statement shows as a dash, is written as a number here.
std::string AmountText(Database::Money amount, NumberStyle style) {
  if (amount == 0) return style.cents ? "0.00" : "0";
  std::string text = FormatAmount(amount, style);
  // If only spaces were left, find_last_not_of would give npos, and npos + 1 wraps to 0, which
  // clears the text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

Database::YearCashFigures CashFiguresOf(const StatementPage& page) {
  Database::YearCashFigures figures;
  figures.yearNumber = page.yearNumber;
  const StatementRow* closing = FindClosingRow(page);
  const StatementRow* limit = FindRow(page, kBankGroup, kOdLimitLabel);
  for (int k = 0; k < static_cast<int>(page.months.size()); ++k) {
    const int month = page.months[k];
    Database::CashMonth& cash = figures.months.emplace_back();
    cash.month = month;
    cash.calendarYear = Database::CalendarYear(page.yearNumber, page.startMonth, page.monthCount, k);
    if (closing) {
      cash.closingBalance = closing->amounts[month];
      cash.beyondLimit = closing->overdrawn[month];
    }
    if (limit) cash.overdraftLimit = limit->amounts[month];
  }
  Database::CashTotals& totals = figures.totals;
  totals.openingBalance = TotalOf(FindRow(page, kBankGroup, kOpeningBalanceLabel));
  totals.netSurplus = TotalOf(FindRow(page, kInterestGroup, kNetSurplusLabel));
  totals.netCashMovement = TotalOf(FindRow(page, kBankGroup, kNetMovementLabel));
  // The payments row shows the tax paid as money going out.
  totals.taxPaid = -TotalOf(FindRow(page, kTaxGroup, kTaxPaymentsLabel));
  totals.closingBalance = TotalOf(closing);
  return figures;
}

Database::CashSummary SummariseStatements(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  if (!company) Database::ThrowNotFound();
  std::vector<Database::YearCashFigures> years(static_cast<std::size_t>(company->YearCount()));
  // Each page only reads the workbook, so that large ones are laid out side by side.
  Database::ShareOut(company->YearCount(), LineCount(*company) >= kLinesWorthThreads, [&](int year) {
    years[static_cast<std::size_t>(year)] = CashFiguresOf(BuildStatement(pert, copy, year));
  });
  return Database::SummariseCash(years);
}

std::optional<RowAddress> BankClosingRow(const StatementPage& page) {
  const StatementRow* closing = FindClosingRow(page);
  if (!closing) return std::nullopt;
  return RowAddress{closing->group, closing->index};
}

std::string CashMonthText(const Database::CashMonth& month) {
  return std::string(MonthName(month.month)) + " " + std::to_string(month.calendarYear);
}

std::string IsoMonth(const Database::CashMonth& month) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d", month.calendarYear, month.month + 1);
  return text;
}

std::string LowPointText(const Database::CashFindings& forecast, NumberStyle style) {
  if (!forecast.lowPoint) return {};
  const Database::CashMonth& low = forecast.lowPoint->month;
  std::string text = "Low point: " + AmountText(low.closingBalance, style) + " " + CashMonthText(low);
  // One month gives ", 1 month over the limit", two give ", 2 months over the limit", and none
  // adds nothing.
  const std::size_t over = forecast.beyondLimit.size();
  if (over > 0) text += ", " + std::to_string(over) + (over == 1 ? " month" : " months") + " over the limit";
  return text;
}

}  // namespace Layout
