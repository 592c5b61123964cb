#pragma once
// Formulas in R1C1 notation as the export writes them: numbers, cell references (R[-2]C[0], R11C[-1]),
// sum(first:last), + - * / and brackets. They are turned into A1 notation for the file and computed,
// so that a viewer that does not recalculate still shows the right figures.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Automation {

class R1C1Formula {
 public:
  struct Node;
  // The formula of "=..." text; nothing when it is no formula of this kind.
  static std::optional<R1C1Formula> Parse(std::string_view text);

  // The A1 text (without "=") of the formula written in the 0-based cell (row, column).
  std::string ToA1(int row, int column) const;

  // The value in cell (row, column), reading other cells through `cell`; nothing when it has none
  // (a division by zero, a reference off the sheet).
  using CellValue = std::function<std::optional<double>(int row, int column)>;
  std::optional<double> Evaluate(int row, int column, const CellValue& cell) const;

 private:
  std::shared_ptr<const Node> root_;
};

}  // namespace Automation
