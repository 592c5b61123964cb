/*
 * Assembles a complete page layout in stages: header texts and tab labels are measured, the frame
 * is built around them, and then a year page gets its statement built and placed. Each early
 * return leaves the later parts at their defaults. MovePage reruns only the placing stage, on the
 * statement already held in the layout.
 */
#include "view/layout/page_layout.h"

#include "model/errors.h"
#include "model/pert.h"
#include "model/shown_copy.h"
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
std::string TaxModeOf(const Database::CPERT& pert, const Database::CCompany& company, FigureSet figures) {
  StatementPage modes;
  modes.figures = figures;
  if (company.TaxTypeCount() > 0) modes.taxName = company.GetTaxType(0)->GetName();
  modes.taxExclusive = pert.GetView(Database::ShownCopy(pert).view).taxExclusive != 0;
  return TaxModeText(modes);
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
  const Database::CCompany* company = Database::ShownCompany(pert);
  if (!company) return layout;
  layout.metrics = MetricsAt(device.zoom, device.dotsPerMillimetre, measure.TextHeight());
  layout.taxModeText = TaxModeOf(pert, *company, view.figures);
  layout.lastModifiedText = LastModifiedText(lastModified);
  layout.tabLabels = TabLabels(pert);
  std::vector<int> labelWidths;
  for (const std::string& label : layout.tabLabels) labelWidths.push_back(measure.TextWidth(label));
  layout.frame = FramePage(device.area, layout.metrics, labelWidths,
                           {measure.TextWidth(layout.taxModeText), measure.TextWidth(layout.lastModifiedText)});
  const Rect& area = device.area;
  layout.menuBody = {area.left + 2, area.top, area.right, area.bottom};
  // The graph page leaves here with its header, tabs, frame and menu area set, but with an empty
  // grid.
  if (view.yearIndex < 0 || view.yearIndex >= company->YearCount()) return layout;

  layout.grid = layout.frame.content;
  if (device.screen) {
    layout.grid.right -= kScrollBarRoom;
    layout.grid.bottom -= kScrollBarRoom;
  }
  try {
    layout.page = BuildStatement(pert, view.yearIndex, view.figures);
  } catch (const Database::ModelError&) {
    // A year short of a line the statement is built on (its bank account) shows an empty panel.
    return layout;
  }
  // Set only once a statement exists, because MovePage relies on it to decide whether there is
  // anything to place.
  layout.yearPage = true;
  PlaceGrid(layout, measure);
  return layout;
}

void MovePage(PageLayout& layout, const TextMeasure& measure, int offsetX, int offsetY) {
  layout.view.offsetX = offsetX;
  layout.view.offsetY = offsetY;
  if (layout.yearPage) PlaceGrid(layout, measure);
}

}  // namespace Layout
