// CVantrellBasView on the "Graphs" tab: the page drawn into the panel, the "Offset Year" check box
// placed under the picker, and the mouse on the legend and the picker.
#include <QCheckBox>
#include <QPainter>

#include "model/shown_copy.h"
#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

// The graph tab sits one past the last year: with three years, index 3 selects it. The workbook
// check must stay first, since the later operands read Workbook().
bool CVantrellBasView::GraphShown() const {
  return HasWorkbook() && Database::ShownCompany(Workbook()) && state_.yearIndex == View::YearCount(Workbook());
}

void CVantrellBasView::ShowGraphPage(QPainter& painter, const Layout::PageLayout& layout) {
  if (!GraphShown()) {
    offsetYear_->hide();
    // Dropping the geometry keeps rectangles of an earlier graph page from outliving it in the
    // state handed to the mouse functions.
    graph_.geometry = {};
    return;
  }
  View::GraphPaintRequest request;
  request.content = layout.frame.content;
  request.metrics = layout.metrics;
  request.selectedEntry = graph_.selectedEntry;
  request.picked = graph_.picked;
  request.printing = printing_;
  // The geometry is kept because presses and moves receive it through graph_, so they work with
  // the page as last painted.
  graph_.geometry = View::PaintGraphPage(painter, Workbook(), Settings(), request);
  const Layout::Rect& box = graph_.geometry.offsetYear;
  // Edges become a size here: left 10 and right 110 give a width of 100.
  offsetYear_->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
  offsetYear_->show();
}

void CVantrellBasView::SetPrinting(bool printing) {
  printing_ = printing;
  update();
}

void CVantrellBasView::PressOnGraph(View::Point point) { ApplyGraphEdit(View::PressOnGraph(graph_, point)); }

void CVantrellBasView::MoveOnGraph(View::Point point) { ApplyGraphEdit(View::MoveOnGraph(graph_, point)); }

void CVantrellBasView::ApplyGraphEdit(const View::GraphEdit& edit) {
  // An edit may carry either change, both or neither; a change whose command is unset is skipped,
  // but the damage is still invalidated.
  if (edit.recoloured && Commands().setGraphSeriesColour) Commands().setGraphSeriesColour(*edit.recoloured, graph_.picked);
  if (edit.toggled && Commands().switchGraphSeries) Commands().switchGraphSeries(*edit.toggled);
  Invalidate(edit.damage);
}
