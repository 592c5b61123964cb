#pragma once
// CVantrellBasView: the statement window of this edition. It paints the page of the shown tab from
// the statement layout through an off-screen buffer, owns its two scroll bars and the graph page's
// "Offset Year" check box, and turns mouse, wheel and keyboard into the view's state.
#include <QImage>

#include "platform/document_view.h"
#include "view/graph_page.h"
#include "view/layout/statement_placement.h"
#include "view/main_view.h"
#include "view/statement_painter.h"

class QCheckBox;
class QPainter;
class QScrollBar;

class CVantrellBasView : public CMainView, public Platform::DocumentView {
  Q_OBJECT
 public:
  explicit CVantrellBasView(QWidget* parent = nullptr);

  void ResetSelection() override { ClearSelection(); }
  void SetYearIndex(int index) override;
  void ScrollToOrigin() override;
  void Repaint() override { update(); }
  void RepaintLastModified() override;
  void SetOffsetYear(bool checked) override;
  void RelayoutControls() override;
  // Shows a year's page with a row selected and, once the page is laid out, scrolled into view.
  void ShowRow(int yearIndex, Layout::RowAddress row);

  QScrollBar* HorizontalBar() const { return horizontal_; }
  QScrollBar* VerticalBar() const { return vertical_; }
  QCheckBox* OffsetYearBox() const { return offsetYear_; }
  const View::GraphPageState& GraphState() const { return graph_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  // Tab moves between the tab row and the rows here; it never leaves the view.
  bool focusNextPrevChild(bool next) override;

 private:
  // Draws the page into the buffer and keeps its geometry for hit-testing.
  void DrawPage(QImage& buffer);
  void DrawDragLabel(QPainter& painter);
  void PlaceScrollBars();
  void ShowScrollRanges();
  void ScrollBarMoved();
  QRegion ScrollBarStrips() const;
  // The graph tab (vantrell_bas_view_graph.cpp): its page, placed in the panel the frame drew, and
  // the mouse on its legend and picker.
  bool GraphShown() const;
  void ShowGraphPage(QPainter& painter, const View::PaintedPage& painted);
  void PressOnGraph(View::Point point);
  void MoveOnGraph(View::Point point);
  void ApplyGraphEdit(const View::GraphEdit& edit);

  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QCheckBox* offsetYear_;
  View::GraphPageState graph_;
  bool barsPlaced_ = false;  // the bars exist for the wheel once the first page was drawn
  bool revealSelection_ = false;  // the next draw scrolls the selected row into view
};
