#include "view/layout/page_layout.h"

#include "model/errors.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "view/layout/copy_names.h"
#include "view/layout/graph_axis.h"
#include "view/layout/graph_series.h"
#include "view/layout/page_texts.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_placement.h"

namespace Layout {

namespace {

// The returned function refers to the measure object, so it must not be used after that object is
// gone.
MeasureText WidthsOf(const TextMeasure& measure) {
  return [&measure](std::string_view text) { return measure.TextWidth(text); };
}

// The tax mode text of the header line; on the graph page too, where no statement is built.
std::string TaxModeOf(const Database::CPERT& pert, const Database::CCompany& company, const PageView& view) {
  StatementPage modes;
  modes.figures = view.figures;
  if (company.TaxTypeCount() > 0) modes.taxName = company.GetTaxType(0)->GetName();
  modes.taxExclusive = pert.GetView(view.copy.view).taxExclusive != 0;
  return TaxModeText(modes);
}

// The tax mode, then the copy shown when the workbook has more than one.
std::string HeaderLeftText(std::string taxMode, const std::string& copy) {
  if (!taxMode.empty() && !copy.empty()) taxMode += " \u00b7 ";
  return taxMode + copy;
}

bool AnyShown(const ShownSeries& series) {
  for (bool shown : series)
    if (shown) return true;
  return false;
}

// The legend, the picker and the chart in the panel's content less a margin at its right and bottom;
// the chart's scale and positions only when a series is shown.
GraphPage LayOutGraph(const Database::CPERT& pert, const Database::CCompany& company, const PageLayout& layout,
                      const TextMeasure& measure) {
  const Metrics& metrics = layout.metrics;
  const Rect& panel = layout.frame.content;
  const Rect content{panel.left, panel.top, panel.right - metrics.margin, panel.bottom - metrics.margin};
  std::optional<std::string> taxName;
  if (company.TaxTypeCount() > 0) taxName = company.GetTaxType(0)->GetName();
  GraphPage graph;
  graph.geometry = LayOutGraphPage(content, metrics, WidthsOf(measure), taxName, layout.view.series,
                                   layout.device.screen);
  graph.style = WorkbookNumberStyle(pert);
  if (!AnyShown(layout.view.series)) return graph;
  graph.data = BuildGraphSeries(pert, layout.view.copy);
  const GraphAxis axis = ScaleAxis(graph.data, layout.view.series);
  GraphTextSizes sizes;
  sizes.textHeight = metrics.textHeight;
  sizes.topLabel = measure.TextWidth(FormatAmount(axis.Top(), graph.style));
  sizes.bottomLabel = measure.TextWidth(FormatAmount(axis.Bottom(), graph.style));
  sizes.monthLabel = measure.TextWidth("Nov 99");
  graph.geometry.plot = PlaceGraphPlot(graph.geometry.chart, axis, graph.data.intervals, sizes, metrics.margin);
  return graph;
}

void PlaceCompare(ComparePage& compare, const PageLayout& layout, const TextMeasure& measure) {
  const CompareView view{layout.view.compare.firstRow == 0, layout.view.compare.firstRow, layout.view.offsetY,
                         layout.device.screen, layout.view.offsetX};
  compare.geometry = LayOutComparePage(compare.figures, compare.content, layout.metrics, WidthsOf(measure), view);
}

// The chart and the tables in the panel's content less a margin at its right and bottom; on screen below
// the controls and left of the scroll bar, on paper scaled down to the page's width when the tables are
// wider.
ComparePage LayOutCompare(const Database::CPERT& pert, const PageLayout& layout, const TextMeasure& measure) {
  const Metrics& metrics = layout.metrics;
  const Rect& panel = layout.frame.content;
  ComparePage compare;
  compare.content = {panel.left, panel.top, panel.right - metrics.margin, panel.bottom - metrics.margin};
  const CompareChoice& choice = layout.view.compare;
  compare.figures = CompareCopies(pert, layout.view.copy, AxisToCompare(pert, choice.axis), choice.base);
  if (layout.device.screen) {
    compare.controls = {compare.content.left, compare.content.top, compare.content.right,
                        compare.content.top + kCompareControlsHeight};
    compare.content.top = compare.controls.bottom + metrics.margin;
    compare.content.right -= kScrollBarRoom;
    compare.content.bottom -= kScrollBarRoom;
  }
  PlaceCompare(compare, layout, measure);
  const int width = compare.content.right - compare.content.left;
  if (layout.device.screen || compare.geometry.width <= width || width <= 0) return compare;
  compare.scale = static_cast<double>(width) / compare.geometry.width;
  const int height = compare.content.bottom - compare.content.top;
  compare.content.right = compare.content.left + compare.geometry.width;
  compare.content.bottom = compare.content.top + static_cast<int>(height / compare.scale);
  PlaceCompare(compare, layout, measure);
  return compare;
}

// Reads the grid, metrics and view offsets from the layout, so these must be set first. The menu's
// top comes from the body that PlaceStatement has just placed.
void PlaceGrid(PageLayout& layout, const TextMeasure& measure) {
  PlaceStatement(layout.page, layout.metrics, WidthsOf(measure),
                 Placement{layout.grid, layout.view.offsetX, layout.view.offsetY, layout.view.taxRateColumn});
  const Rect& area = layout.device.area;
  layout.menuBody = {area.left + 2, layout.page.geometry.body.top, area.right, area.bottom};
}

}  // namespace

PageLayout LayOutPage(const Database::CPERT& pert, std::int64_t lastModified, const PageDevice& device,
                      const TextMeasure& measure, const PageView& view) {
  PageLayout layout;
  layout.device = device;
  layout.view = view;
  const Database::CCompany* company = Database::ShownCompany(pert, view.copy);
  if (!company) return layout;
  layout.metrics = MetricsAt(device.zoom, device.dotsPerMillimetre, measure.TextHeight());
  layout.taxModeText = HeaderLeftText(TaxModeOf(pert, *company, view), CopyText(pert, view.copy));
  layout.lastModifiedText = LastModifiedText(lastModified);
  layout.tabLabels = TabLabels(pert, view.copy);
  std::vector<int> labelWidths;
  for (const std::string& label : layout.tabLabels) labelWidths.push_back(measure.TextWidth(label));
  layout.frame = FramePage(device.area, layout.metrics, labelWidths,
                           {measure.TextWidth(layout.taxModeText), measure.TextWidth(layout.lastModifiedText)});
  const Rect& area = device.area;
  layout.menuBody = {area.left + 2, area.top, area.right, area.bottom};
  if (view.yearIndex == company->YearCount()) layout.graph = LayOutGraph(pert, *company, layout, measure);
  if (view.yearIndex == CompareTab(pert, view.copy)) {
    try {
      layout.compare = LayOutCompare(pert, layout, measure);
    } catch (const Database::ModelError&) {
      // A year short of a line the statements are built on shows an empty panel.
    }
  }
  if (view.yearIndex < 0 || view.yearIndex >= company->YearCount()) return layout;

  layout.grid = layout.frame.content;
  if (device.screen) {
    layout.grid.right -= kScrollBarRoom;
    layout.grid.bottom -= kScrollBarRoom;
  }
  try {
    layout.page = BuildStatement(pert, view.copy, view.yearIndex, view.figures);
  } catch (const Database::ModelError&) {
    // A year short of a line the statement is built on (its bank account) shows an empty panel.
    return layout;
  }
  layout.yearPage = true;
  PlaceGrid(layout, measure);
  return layout;
}

void MovePage(PageLayout& layout, const TextMeasure& measure, int offsetX, int offsetY) {
  layout.view.offsetX = offsetX;
  layout.view.offsetY = offsetY;
  if (layout.yearPage) PlaceGrid(layout, measure);
  if (layout.compare) PlaceCompare(*layout.compare, layout, measure);
}

std::optional<int> CompareTab(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  if (!company || !HasComparePage(pert)) return std::nullopt;
  return company->YearCount() + 1;
}

}  // namespace Layout
