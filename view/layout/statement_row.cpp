/*
 * Applies one colour rule to both month amounts and totals.
 */
#include "view/layout/statement_row.h"

namespace Layout {

namespace {

Colour ColourOf(const StatementRow& row, bool overdrawn, Trend trend) {
  // Tested first, so an overdrawn balance stays red even if its trend is favourable.
  if (overdrawn || trend == Trend::kUnfavourable) return kOverdrawnRed;
  if (trend == Trend::kFavourable) return kSummaryBlue;
  return row.colour;
}

}  // namespace

// The month is a calendar month, not a position in the year.
Colour AmountColour(const StatementRow& row, int month) {
  return ColourOf(row, row.overdrawn[month], row.trends[month]);
}

Colour TotalColour(const StatementRow& row) { return ColourOf(row, row.totalOverdrawn, row.totalTrend); }

}  // namespace Layout
