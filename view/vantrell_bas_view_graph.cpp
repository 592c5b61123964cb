// CVantrellBasView on the "Graphs" tab: the laid-out page drawn into the panel, the "Offset Year"
// check box placed under the picker, and the mouse on the legend and the picker.
#include <QCheckBox>
#include <QPainter>

#include "view/vantrell_bas_view.h"

void CVantrellBasView::PlaceOffsetYearBox() {
  if (!GraphShown()) {
    offsetYear_->hide();
    return;
  }
  const Layout::Rect& box = state_.layout.graph->geometry.offsetYear;
  offsetYear_->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
  offsetYear_->show();
}

void CVantrellBasView::ShowGraphPage(QPainter& painter, const Layout::PageLayout& layout) {
  if (!layout.graph) return;
  View::GraphPaintRequest request;
  request.metrics = layout.metrics;
  request.selectedEntry = graph_.selectedEntry;
  request.picked = graph_.picked;
  request.printing = printing_;
  View::PaintGraphPage(painter, *layout.graph, Settings(), request);
}

void CVantrellBasView::SetPrinting(bool printing) {
  printing_ = printing;
  update();
}

void CVantrellBasView::PressOnGraph(View::Point point) {
  ApplyGraphEdit(View::PressOnGraph(graph_, state_.layout.graph->geometry, point));
}

void CVantrellBasView::MoveOnGraph(View::Point point) {
  ApplyGraphEdit(View::MoveOnGraph(graph_, state_.layout.graph->geometry, point));
}

void CVantrellBasView::ApplyGraphEdit(const View::GraphEdit& edit) {
  // An edit may carry either change, both or neither; a change whose command is unset is skipped,
  // but the damage is still invalidated.
  if (edit.recoloured && Commands().setGraphSeriesColour) Commands().setGraphSeriesColour(*edit.recoloured, graph_.picked);
  if (edit.toggled && Commands().switchGraphSeries) Commands().switchGraphSeries(*edit.toggled);
  Invalidate(edit.damage);
}
