#pragma once
// What the Adjust Figures dialog holds: which lines of the copy shown, the months from and to, and
// the percentage or fixed amount; the request it makes of the model, and the preview of the totals it
// changes and of the cash low point after it.
#include <optional>
#include <string>
#include <vector>

#include "model/adjust_figures.h"
#include "model/shown_copy.h"

namespace Dialog {

// The entries of the "Lines" list, in the order of Adjust::Lines.
inline constexpr const char* kAdjustLineChoices[] = {"The selected line", "Its group", "All income",
                                                     "All costs and expenses", "Every line"};
inline constexpr const char* kToTheEnd = "The end of the forecast";

struct AdjustMonth {
  Actuals::YearMonth at;
  std::string text;  // "Jul 2024"
};

struct AdjustFiguresState {
  Database::CopyAddress copy;
  // The line selected in the statement, which the first two choices need.
  std::optional<std::pair<int, int>> selectedLine;  // line type, position
  Adjust::Lines lines = Adjust::Lines::kEveryLine;
  std::vector<AdjustMonth> months;  // every month of the forecast, in order
  int from = 0;                     // index into months
  std::optional<int> to;            // none: to the end of the forecast
  bool byPercent = true;
  Database::Rate percent = 0;  // hundredths of a percent
  Database::Money amount = 0;  // cents a month
};

// The copy's months, from the first month of the year shown on, and the lines of the line selected
// (an ordinary one), or else every line.
AdjustFiguresState AdjustFiguresStateOf(const Database::CPERT& pert, const Database::CopyAddress& copy,
                                        std::optional<std::pair<int, int>> selectedLine, int shownYear);

Adjust::Request RequestOf(const AdjustFiguresState& state);

// The preview, from a workbook the engine has computed: a line for each line type whose figures change
// ("Income: 6,000.00 → 4,800.00") and one for the cash low point before and after; or the message of a
// request the model refuses.
std::vector<std::string> PreviewLines(const Database::CPERT& forecast, const Adjust::Request& request);

}  // namespace Dialog
