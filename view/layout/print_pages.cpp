#include "view/layout/print_pages.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/pert.h"
#include "model/shown_copy.h"

namespace Layout {

namespace {

int DevicePixels(int millimetres, double dotsPerMillimetre) {
  return static_cast<int>(std::lround(millimetres * dotsPerMillimetre));
}

// The value columns in the order they run across the paper.
std::vector<Span*> ValueColumns(StatementPage& page) {
  Columns& columns = page.geometry.columns;
  std::vector<Span*> order;
  for (int month : page.months) order.push_back(&columns.months[month]);
  order.push_back(&columns.total);
  if (page.percentageColumn) order.push_back(&columns.percentage);
  return order;
}

// Columns: the first one past the right edge starts the next band, at that edge.
bool FitColumns(PageLayout& layout) {
  StatementPage& page = layout.page;
  const Span valueArea = page.geometry.columns.valueArea;
  // With no room for values at all, a band more would show no more.
  if (valueArea.Width() <= 0) return false;
  const int right = valueArea.right;
  const std::vector<Span*> columns = ValueColumns(page);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const Span& column = *columns[i];
    // A band's first column is printed cut when even a whole band is too narrow for it.
    if (column.right <= right || column.left <= valueArea.left) continue;
    const int shift = right - column.left;
    for (std::size_t j = i; j < columns.size(); ++j) {
      columns[j]->left += shift;
      columns[j]->right += shift;
    }
    layout.view.offsetX += shift;
    return true;
  }
  return false;
}

// The rows a group header promises to keep with it, counted in rows from the header's top; 0 for
// rows that start no group or block.
int RowsKeptTogether(const std::vector<StatementRow>& rows, std::size_t at) {
  const StatementRow& row = rows[at];
  auto countAfter = [&](RowKind kind) {
    int count = 0;
    for (std::size_t i = at + 1; i < rows.size() && rows[i].group == row.group; ++i)
      if (rows[i].kind == kind) ++count;
    return count;
  };
  const bool balances = row.group == kInvestmentGroup || row.group == kLoanGroup;
  if (row.kind == RowKind::kName && balances) return countAfter(RowKind::kName) == 0 ? 9 : 7;  // the last block
  if (row.kind != RowKind::kGroupHeader) return 0;
  if (balances) return countAfter(RowKind::kName) < 2 ? 10 : 8;
  if (row.group == kTaxGroup) return 7;
  if (row.group == kBankGroup) return 6;
  return std::min(countAfter(RowKind::kLine), 5) + 2;
}

// Rows: the first one that does not fit, or whose group would be parted from its first rows, moves
// to start at the foot, and every row after it with it.
bool FitRows(PageLayout& layout) {
  StatementPage& page = layout.page;
  const Rect& body = page.geometry.body;
  const int bottom = body.bottom;
  // A page with no room for rows would never finish them.
  if (bottom <= body.top) return false;
  const int h = layout.metrics.RowHeight();
  std::vector<StatementRow>& rows = page.rows;
  std::size_t moved = rows.size();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int y = rows[i].rect.top;
    if (y < body.top) continue;  // printed on an earlier page
    // Whatever starts a page is printed there, cut if it must be, so that every page moves on.
    if (y == body.top) continue;
    const int kept = RowsKeptTogether(rows, i);
    if (rows[i].rect.bottom > bottom || (kept > 0 && bottom < y + kept * h)) {
      moved = i;
      break;
    }
  }
  if (moved == rows.size()) return false;
  const int shift = bottom - rows[moved].rect.top;
  bool more = false;
  for (std::size_t i = moved; i < rows.size(); ++i) {
    rows[i].rect.top += shift;
    rows[i].rect.bottom += shift;
    more = more || rows[i].kind != RowKind::kBlank;
  }
  layout.view.offsetY += shift;
  return more;
}

}  // namespace

Rect PrintableArea(const Paper& paper, const PageMargins& margins) {
  const double dots = paper.dotsPerMillimetre;
  const int left = DevicePixels(margins.left, dots), top = DevicePixels(margins.top, dots);
  const int right = DevicePixels(margins.right, dots), bottom = DevicePixels(margins.bottom, dots);
  const int width = paper.printableWidth, height = paper.printableHeight;
  return {std::max(0, left - paper.offsetX), std::max(0, top - paper.offsetY),
          width - std::max(0, right + width + paper.offsetX - paper.paperWidth),
          height - std::max(0, bottom + height + paper.offsetY - paper.paperHeight)};
}

PageFit FitPage(PageLayout& layout) {
  if (layout.compare) return {false, layout.compare->geometry.nextRow.has_value()};
  if (!layout.yearPage) return {};
  PageFit fit;
  fit.moreRight = FitColumns(layout);
  fit.moreBelow = FitRows(layout);
  return fit;
}

bool IsGraphPage(const PageLayout& layout) {
  return !layout.tabLabels.empty() && layout.view.yearIndex == static_cast<int>(layout.tabLabels.size()) - 1;
}

PrintJob::PrintJob(const Database::CPERT& pert, std::int64_t lastModified, const PageDevice& device,
                   const TextMeasure& measure, PrintChoice choice, int savedYear)
    : pert_(pert),
      lastModified_(lastModified),
      device_(device),
      measure_(measure),
      choice_(choice),
      savedYear_(savedYear) {
  const Database::CCompany* company = Database::ShownCompany(pert, choice_.copy);
  yearCount_ = company ? company->YearCount() : 0;
  const bool statements =
      choice_.cashflow && (choice_.allYears ? yearCount_ > 0 : savedYear_ >= 0 && savedYear_ < yearCount_);
  compareTab_ = CompareTab(pert, choice_.copy);
  if (!compareTab_) choice_.compare = false;
  // "Current" on the graph page has no year to print; the graph and Compare pages may still be asked for.
  if (!company || (!statements && !choice_.graph && !choice_.compare)) lastPage_ = 0;
  if (!statements) choice_.cashflow = false;
  device_.zoom = 100;
  device_.screen = false;
}

void PrintJob::Restart() {
  offsetX_ = offsetY_ = bandOffsetX_ = 0;
  fit_ = {};
  compareRow_ = 0;
  if (choice_.cashflow)
    yearIndex_ = choice_.allYears ? 0 : savedYear_;
  else if (choice_.graph)
    yearIndex_ = yearCount_;  // the graph page, and the Compare page after it when asked for
  else
    yearIndex_ = *compareTab_;  // the Compare page alone
  pagesLaidOut_ = 0;
}

void PrintJob::StepToNextPage() {
  if (fit_.moreBelow && compareTab_ && yearIndex_ == *compareTab_) {
    fit_.moreBelow = false;
    compareRow_ = compareNextRow_;
    return;
  }
  if (fit_.moreBelow) {
    fit_.moreBelow = false;
    offsetY_ -= bodyHeight_;
    offsetX_ = bandOffsetX_;
    return;
  }
  offsetY_ = 0;
  if (fit_.moreRight) {
    fit_.moreRight = false;
    offsetX_ -= valueAreaWidth_;
    bandOffsetX_ = offsetX_;
  }
}

PageLayout PrintJob::LayOutCurrent() const {
  CompareChoice compare = choice_.compareChoice;
  compare.firstRow = compareRow_;
  return LayOutPage(pert_, lastModified_, device_, measure_,
                    PageView{yearIndex_, offsetX_, offsetY_, choice_.figures, bandOffsetX_ == 0, choice_.copy,
                             choice_.series, compare});
}

bool PrintJob::NextYear() {
  if (choice_.cashflow && choice_.allYears && yearIndex_ < yearCount_ - 1)
    ++yearIndex_;
  else if (choice_.graph && yearIndex_ < yearCount_)
    yearIndex_ = yearCount_;
  else if (choice_.compare && yearIndex_ < *compareTab_)
    yearIndex_ = *compareTab_;
  else
    return false;
  compareRow_ = 0;
  offsetX_ = offsetY_ = bandOffsetX_ = 0;
  return true;
}

std::optional<PageLayout> PrintJob::Page(int number) {
  if (number < 1 || (lastPage_ && number > *lastPage_)) return std::nullopt;
  // A new job, or the preview going back: the job runs again from its first page.
  if (pagesLaidOut_ < 0 || pagesLaidOut_ >= number) Restart();
  std::optional<PageLayout> requested;
  for (;;) {
    StepToNextPage();
    PageLayout layout = LayOutCurrent();
    fit_ = FitPage(layout);
    offsetX_ = layout.view.offsetX;
    offsetY_ = layout.view.offsetY;
    if (layout.compare) compareNextRow_ = layout.compare->geometry.nextRow.value_or(0);
    valueAreaWidth_ = layout.page.geometry.columns.valueArea.Width();
    bodyHeight_ = layout.page.geometry.body.bottom - layout.page.geometry.body.top;
    const bool isRequested = pagesLaidOut_ == number - 1;
    ++pagesLaidOut_;
    if (isRequested) requested = std::move(layout);
    if (!fit_.moreRight && !fit_.moreBelow && !NextYear()) {
      lastPage_ = pagesLaidOut_;
      break;
    }
    if (pagesLaidOut_ >= number) break;
  }
  return requested;
}

int PrintJob::PageCount() {
  int count = 0;
  while (Page(count + 1)) ++count;
  return count;
}

}  // namespace Layout
