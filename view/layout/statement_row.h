#pragma once
// One row of a statement page as the layout pass leaves it for painting, printing, hit-testing and
// the reports.
#include <optional>
#include <string>

#include "model/money.h"
#include "view/layout/colour.h"
#include "view/layout/geometry.h"

namespace Layout {

enum class RowKind {
  kGroupHeader,  // label only
  kLine,         // a line's figures, or a figure of the tax or bank block
  kName,         // an investment's or loan's name, no figures
  kSubRow,       // a figure of an investment or loan block
  kTotal,
  kSummary,
  kBankClosing,  // "Closing Bank Balance", red where beyond the overdraft limit
  kBlank,
};

// How a variance moves the cash: a favourable one shows in the summary colour, an unfavourable one in
// red. Only the variance set judges its figures.
enum class Trend { kNone, kFavourable, kUnfavourable };

// A model line by line type and position in its list.
struct LineRef {
  int lineType = -1;
  int position = -1;
  friend bool operator==(const LineRef&, const LineRef&) = default;
};

struct StatementRow {
  RowKind kind = RowKind::kBlank;
  std::string label;
  std::string taxCode;  // the rate the line uses for the first tax type; lines of types 0 to 6 only
  Colour colour = kBlack;
  bool hasAmounts = false;              // false for group header, name and blank rows
  Database::Months<Database::Money> amounts{};  // as shown, by calendar month
  Database::Money total = 0;            // the "Total" column
  std::optional<Database::Rate> percentage;  // the "%" cell, hundredths of a percent; empty when blank
  // "Closing Bank Balance" only: the amounts, and the total, below the negated overdraft limit.
  Database::Months<bool> overdrawn{};
  bool totalOverdrawn = false;
  // The variance set only: how each amount, and the total, moves the cash against the forecast.
  Database::Months<Trend> trends{};
  Trend totalTrend = Trend::kNone;
  bool ruled = false;  // drawn with a rule line along its top

  // Where the row belongs: its row group and, for rows that stand for a line or a block, the row
  // index within the group and the line; -1 otherwise.
  int group = -1;
  int index = -1;
  LineRef line;
  int hitRows = 0;  // rows that the hit rectangle of (group, index) covers, counted from this one

  Rect rect;  // filled by PlaceStatement: Description's left to Total's right, one row high
};

// The colour an amount of the row is drawn in: red beyond the overdraft limit or against the forecast,
// the summary colour in its favour, else the row's own.
Colour AmountColour(const StatementRow& row, int month);
Colour TotalColour(const StatementRow& row);

}  // namespace Layout
