#pragma once
// The rows of one exported sheet, worked out once and followed by both sheet writers: the labels
// with their styles, and the figure blocks and formulas of the data area in the order they are written.
#include <optional>
#include <string>
#include <vector>

namespace Database {
class CYear;
class CTaxSetup;
}  // namespace Database

namespace Export {

inline constexpr int kHeadingsRow = 7;  // sheet rows are 1-based here, as the formulas count them
inline constexpr int kFirstSectionRow = 9;

enum class RowStyle { kPlain, kBold, kHighlighted };

struct LabelRow {
  int row = 0;
  std::string label;
  RowStyle style = RowStyle::kPlain;
  std::string taxCode;  // the rate a line uses for the first tax type
};

// Where a line row's "Total" cell comes from: the sum of its months, or its first month (a balance).
enum class TotalColumn { kSum, kFirstMonth };

// Figures of consecutive line rows, written in one go, with their "Total" and "%" formulas.
struct BlockStep {
  int firstRow = 0;
  int rows = 0;
  std::vector<double> values;  // row by row, the year's months in order, currency units
  std::vector<TotalColumn> totals;
  std::optional<int> percentageOf;  // the "Total Income" row the "%" cells divide by
};

// A total or summary: one formula across the month and "Total" columns.
struct FormulaStep {
  int row = 0;
  std::string formula;
  bool percentage = false;  // also in the "%" column
  bool border = true;
  // A closing balance: the "Total" cell shows the year's last month rather than the formula, since a
  // balance reset to its actual figure breaks the chain from one month's closing to the next opening.
  bool totalIsLastMonth = false;
};

// One step of the data area: a block of figures, or a formula row.
struct DataStep {
  bool isBlock = false;
  BlockStep block;
  FormulaStep formula;
};

struct SheetWalk {
  std::vector<LabelRow> labels;
  std::vector<DataStep> steps;
};

struct WalkSettings {
  std::vector<std::string> taxNames;  // the tax types in list order
  bool taxExclusive = true;
  bool percentageColumn = true;
  const Database::CTaxSetup* rateSource = nullptr;  // the first tax type when the sheet shows rates
};

// The rows of the year's sheet. Raises "Not Found" when the year lacks a line it lists.
SheetWalk WalkSheet(const Database::CYear& year, const WalkSettings& settings);

}  // namespace Export
