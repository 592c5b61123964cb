#pragma once
// CVantrellBasView: the statement window of this edition. It lays out the page of the shown tab
// whenever the document, the tab, the font, the zoom or its size changes, paints that layout through
// an off-screen buffer, owns its two scroll bars and the graph page's "Offset Year" check box, and
// turns mouse, wheel and keyboard into the view's state.
#include <QFont>
#include <QImage>
#include <optional>

#include "view/graph_page.h"
#include "view/layout/statement_placement.h"
#include "view/main_view.h"
#include "view/statement_painter.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QPainter;
class QScrollBar;

class CVantrellBasView : public CMainView {
  Q_OBJECT
 public:
  explicit CVantrellBasView(QWidget* parent = nullptr);

  // A change of the document, whose workbook the document has recalculated: the page is laid out again.
  void DocumentChanged(const Platform::DocumentChange& change) override;
  void SetYearIndex(int index);  // shows a tab
  // Shows another copy of the workbook on the same tab; a copy the workbook lacks is refused.
  void SetCopy(const Database::CopyAddress& copy);
  // Shows the expected figures, the actual ones or their difference.
  void SetFigureSet(Layout::FigureSet figures);
  Layout::FigureSet FigureSet() const { return state_.figures; }
  void Repaint() { update(); }
  // While a print or preview job runs the graph page draws neither its legend nor its chart.
  void SetPrinting(bool printing);
  bool Printing() const { return printing_; }
  // Shows a year's page with a row selected and scrolled into view, and with it a month's column
  // when one is given.
  void ShowRow(int yearIndex, Layout::RowAddress row, std::optional<int> month = std::nullopt);

  // How often the page was laid out since the view was made.
  int LayoutCount() const { return layoutCount_; }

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
  // Lays the page out for the shown tab at the view's size, font and zoom, then fits the bars to it.
  void LayOut();
  // After the state changed: a new tab or size lays the page out again; new scroll positions only
  // move its grid.
  void FollowState();
  void MoveGrid();
  void OpenSelection();
  // Draws the laid-out page into the buffer.
  void DrawPage(QImage& buffer);
  void DrawDragLabel(QPainter& painter);
  void HideScrollBars();
  void PlaceScrollBars();
  void ShowScrollRanges();
  void ScrollBarMoved();
  QRegion ScrollBarStrips() const;
  // The graph tab (vantrell_bas_view_graph.cpp): its page, placed in the panel the frame drew, and
  // the mouse on its legend and picker.
  bool GraphShown() const { return state_.layout.graph.has_value(); }
  void ShowGraphPage(QPainter& painter, const Layout::PageLayout& layout);
  void PlaceOffsetYearBox();
  void PressOnGraph(View::Point point);
  void MoveOnGraph(View::Point point);
  void ApplyGraphEdit(const View::GraphEdit& edit);
  // The Compare tab (vantrell_bas_view_compare.cpp): its page, the base list and the choice of
  // scenarios or companies above it, and its scroll bar.
  void BuildCompareControls();
  void PlaceCompareControls();
  void PlaceCompareScrollBar();
  void ShowComparePage(QPainter& painter, const Layout::PageLayout& layout);
  void ChooseCompare(const Layout::CompareChoice& choice);

  QScrollBar* horizontal_;
  QScrollBar* vertical_;
  QCheckBox* offsetYear_;
  QWidget* compareControls_ = nullptr;
  QRadioButton* compareScenarios_ = nullptr;
  QRadioButton* compareCompanies_ = nullptr;
  QComboBox* compareBase_ = nullptr;
  QFont font_;               // the font the layout was measured in, and the page is drawn in
  View::GraphPageState graph_;
  bool printing_ = false;
  bool barsPlaced_ = false;  // the bars exist for the wheel once a year page was laid out
  int layoutCount_ = 0;
};
