// CVantrellBasView on the "Graphs" tab: the page drawn into the panel, the "Offset Year" check box
// placed under the picker, and the mouse on the legend and the picker.
#include <QCheckBox>
#include <QPainter>

#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

bool CVantrellBasView::GraphShown() const {
  return HasWorkbook() && View::ShownCompany(Workbook()) && state_.yearIndex == View::YearCount(Workbook());
}

void CVantrellBasView::ShowGraphPage(QPainter& painter, const View::PaintedPage& painted) {
  if (!GraphShown()) {
    offsetYear_->hide();
    graph_.geometry = {};
    return;
  }
  View::GraphPaintRequest request;
  request.content = painted.frame.content;
  request.metrics = painted.metrics;
  request.selectedEntry = graph_.selectedEntry;
  request.picked = graph_.picked;
  graph_.geometry = View::PaintGraphPage(painter, Workbook(), Settings(), request);
  const Layout::Rect& box = graph_.geometry.offsetYear;
  offsetYear_->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
  offsetYear_->show();
}

void CVantrellBasView::PressOnGraph(View::Point point) { ApplyGraphEdit(View::PressOnGraph(graph_, point)); }

void CVantrellBasView::MoveOnGraph(View::Point point) { ApplyGraphEdit(View::MoveOnGraph(graph_, point)); }

void CVantrellBasView::ApplyGraphEdit(const View::GraphEdit& edit) {
  if (edit.recoloured && Commands().setGraphSeriesColour) Commands().setGraphSeriesColour(*edit.recoloured, graph_.picked);
  if (edit.toggled && Commands().switchGraphSeries) Commands().switchGraphSeries(*edit.toggled);
  Invalidate(edit.damage);
}
