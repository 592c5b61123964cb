/*
 * Input events change state_, and FollowState then compares it with the stored layout and either
 * lays the page out afresh or only shifts its grid. LayOut fills state_.layout, the one result
 * that painting, hit-testing and bar placement read, so it has to be current before any of them
 * runs. Changes FollowState cannot detect, such as another copy or set of figures, call LayOut
 * directly. The scroll positions live in state_: the bars are set from it with their signals
 * blocked, and only a bar the user moves writes back. Edits leave through Commands(), whose
 * entries are tested before each call because they may be unset.
 */
#include "view/vantrell_bas_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <optional>

#include "model/pert.h"
#include "model/shown_copy.h"
#include "model/workbook_file.h"
#include "view/layout/graph_layout.h"
#include "view/layout/page_layout.h"
#include "view/layout/page_texts.h"
#include "view/page_font.h"
#include "view/row_drag.h"
#include "view/row_selection.h"
#include "view/shown_page.h"
#include "view/statement_keys.h"
#include "view/statement_painter.h"
#include "view/statement_scrolling.h"

namespace {

// The cast cuts toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
View::Point PointOf(const QPointF& position) {
  return {static_cast<int>(position.x()), static_cast<int>(position.y())};
}

// Qt reports Shift+Tab as Key_Backtab, so both directions arrive as the same kTab. Keys answered
// with nullopt are passed on to the base class by keyPressEvent; Return and Enter are dealt with
// there before this lookup.
std::optional<View::StatementKey> StatementKeyOf(int key) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return View::StatementKey::kTab;
    case Qt::Key_Left: return View::StatementKey::kLeft;
    case Qt::Key_Right: return View::StatementKey::kRight;
    case Qt::Key_Up: return View::StatementKey::kUp;
    case Qt::Key_Down: return View::StatementKey::kDown;
    case Qt::Key_PageUp: return View::StatementKey::kPageUp;
    case Qt::Key_PageDown: return View::StatementKey::kPageDown;
    case Qt::Key_Home: return View::StatementKey::kHome;  // with Ctrl too
    case Qt::Key_End: return View::StatementKey::kEnd;
    case Qt::Key_Shift: return View::StatementKey::kShift;
    case Qt::Key_Escape: return View::StatementKey::kEscape;
    default: return std::nullopt;
  }
}

void ShowAxis(QScrollBar& bar, const View::ScrollAxis& axis) {
  // Without the blocker setRange or setValue could fire valueChanged, and ScrollBarMoved would
  // read both bars back into the state while one still holds its old value. The range goes in
  // before the value because a bar clamps its value to the range it has.
  const QSignalBlocker quiet(bar);
  bar.setRange(0, axis.maximum);
  bar.setPageStep(std::max(1, axis.page));
  bar.setSingleStep(std::max(1, axis.line));
  bar.setValue(axis.position);
  // A bar that cannot scroll stays in place, disabled.
  bar.setEnabled(axis.maximum > 0);
}

}  // namespace

// The bars and the check box are children of the view, so Qt deletes them with it.
CVantrellBasView::CVantrellBasView(QWidget* parent)
    : CMainView(parent),
      horizontal_(new QScrollBar(Qt::Horizontal, this)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      offsetYear_(new QCheckBox("Offset Year", this)) {
  setObjectName("statementView");
  setFocusPolicy(Qt::StrongFocus);
  // Right-button presses and releases come here: the menu opens on the release.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Qt no longer clears the background before a paint, so paintEvent has to cover every exposed
  // pixel itself, apart from the strips under the visible bars.
  setAttribute(Qt::WA_OpaquePaintEvent);
  horizontal_->setObjectName("horizontalScrollBar");
  vertical_->setObjectName("verticalScrollBar");
  offsetYear_->setObjectName("offsetYear");
  // Sized as the graph page places it, so that it has its size before the first layout moves it there.
  offsetYear_->resize(Layout::kOffsetYearWidth, Layout::kOffsetYearHeight);
  for (QWidget* child : {static_cast<QWidget*>(horizontal_), static_cast<QWidget*>(vertical_),
                         static_cast<QWidget*>(offsetYear_)}) {
    // The children take no focus, so a click on one leaves the keyboard with the view. They stay
    // hidden until a layout places them.
    child->setFocusPolicy(Qt::NoFocus);
    child->hide();
  }
  connect(horizontal_, &QScrollBar::valueChanged, this, &CVantrellBasView::ScrollBarMoved);
  connect(vertical_, &QScrollBar::valueChanged, this, &CVantrellBasView::ScrollBarMoved);
  // The graph page's picker follows the pointer without a button held.
  setMouseTracking(true);
  // This has to come before the first LayOut, which uses the compare controls through
  // PlaceCompareControls.
  BuildCompareControls();
  connect(offsetYear_, &QCheckBox::clicked, this, [this](bool checked) {
    if (Commands().setOffsetYear) Commands().setOffsetYear(checked);
    update();
  });
}

// The order matters: the copy is settled first, since the year count is asked of it, then the tab,
// then the layout that needs both.
void CVantrellBasView::DocumentChanged(const Platform::DocumentChange& change) {
  const Database::CopyAddress shownBefore = state_.copy;
  if (change.replaced) {
    state_.copy = {};
    state_.yearIndex = 0;
    state_.horizontal.SetPosition(0);
    state_.vertical.SetPosition(0);
  }
  // A copy that a change took away (an undone scenario) gives way to the first one.
  if (HasWorkbook() && !Database::ShownCompany(Workbook(), state_.copy)) state_.copy = {};
  // The labels still describe the page before the change, so this must run before LayOut replaces
  // them. A last label of kCompareTab means two pages follow the years, otherwise one: seven
  // labels ending in it stand for five years and two pages.
  if (!change.replaced && HasWorkbook()) {
    const std::vector<std::string>& tabs = state_.layout.tabLabels;
    const int pagesBefore = !tabs.empty() && tabs.back() == Layout::kCompareTab ? 2 : 1;
    state_.yearIndex = View::KeptTab(state_.yearIndex, static_cast<int>(tabs.size()), pagesBefore,
                                     View::YearCount(Workbook(), state_.copy), View::PagesAfterYears(Workbook()));
  }
  // The selection and a drag name a row by group and index, which may mean another line in a
  // replaced or restored workbook.
  if (change.replaced || change.restored) {
    state_.SelectNothing();
    state_.dragArmed = state_.dragging = false;
  }
  if ((change.replaced || change.restored || change.display) && HasWorkbook()) {
    const QSignalBlocker quiet(offsetYear_);
    offsetYear_->setChecked(Settings().offsetYear != 0);
  }
  // Every change moves the "Last Modified:" time at least, which the header line shows.
  state_.layoutChanged = true;
  // FollowState would not do here: it compares only tab, size and scroll positions, and would miss
  // changed figures. The signal below goes out last, so receivers find the new layout in place.
  LayOut();
  update();
  if (!(state_.copy == shownBefore)) emit copyChanged();
}

// The flag makes PlaceScrollBars set the bars again even though they are already visible. The new
// page itself is laid out by FollowState, which sees that the tab differs.
void CVantrellBasView::SetYearIndex(int index) {
  state_.yearIndex = index;
  state_.layoutChanged = true;
  FollowState();
  update();
}

// Asking for the copy already shown does nothing and emits nothing.
void CVantrellBasView::SetCopy(const Database::CopyAddress& copy) {
  if (copy == state_.copy || !HasWorkbook() || !Database::ShownCompany(Workbook(), copy)) return;
  // Every copy has the same years and lines, so the tab, the selection and the scroll positions hold.
  state_.copy = copy;
  state_.layoutChanged = true;
  LayOut();
  update();
  emit copyChanged();
}

// The figure set is not among the things FollowState compares, hence the direct LayOut.
void CVantrellBasView::SetFigureSet(Layout::FigureSet figures) {
  state_.figures = figures;
  LayOut();
  update();
}

void CVantrellBasView::ShowRow(int yearIndex, Layout::RowAddress row, std::optional<int> month) {
  state_.yearIndex = yearIndex;
  state_.SelectRow(row.group, row.index);
  state_.layoutChanged = true;
  // The first FollowState lays out the target page, so that the two scroll steps measure its rows
  // and columns and not those of the tab shown before. They only change positions; the second
  // FollowState moves the grid to them.
  FollowState();
  View::ScrollSelectedRowIntoView(state_);
  if (month) View::ScrollMonthIntoView(state_, *month);
  FollowState();
  setFocus();
  update();
}

// The order holds for each kind of page: layout first, then the controls placed from it, then the
// bars, and their ranges last. A view without a workbook gets an empty layout, which makes
// GraphShown false and leaves nothing to hit.
void CVantrellBasView::LayOut() {
  ++layoutCount_;
  if (!HasWorkbook()) {
    state_.layout = {};
    HideScrollBars();
    return;
  }
  // The font is kept because MoveGrid measures with it and DrawPage paints with it; another font
  // there would not fit the laid-out texts.
  font_ = View::PageFont(Settings(), Settings().zoom, QFont(), this);
  const View::FontMeasure measure(font_, this);
  Layout::PageDevice device;
  device.area = {0, 0, width(), height()};
  // At 96 dots per inch this is 96 / 25.4, about 3.78 dots per millimetre.
  device.dotsPerMillimetre = logicalDpiY() / 25.4;
  device.zoom = Settings().zoom;
  device.screen = true;
  Layout::PageView view;
  view.yearIndex = state_.yearIndex;
  // Positions count how far the page is scrolled, offsets where its content is drawn, so the sign
  // turns: position 40 gives offset -40.
  view.offsetX = -state_.horizontal.position;
  view.offsetY = -state_.vertical.position;
  view.figures = state_.figures;
  view.copy = state_.copy;
  view.series = Settings().graphSeriesFlags;
  view.compare = state_.compare;
  state_.layout = Layout::LayOutPage(Workbook(), Settings().lastModified, device, measure, view);
  PlaceOffsetYearBox();
  PlaceCompareControls();
  if (state_.layout.compare) {
    PlaceCompareScrollBar();
    ShowScrollRanges();
    return;
  }
  if (!state_.layout.yearPage) {
    HideScrollBars();
    return;
  }
  PlaceScrollBars();
  ShowScrollRanges();
}

// The layout remembers the tab, area and offsets it was made for, and these are compared with the
// state. A full LayOut also updates the bars, so only the cheaper move has to do so here.
void CVantrellBasView::FollowState() {
  const Layout::PageLayout& layout = state_.layout;
  const Layout::Rect area{0, 0, width(), height()};
  if (layout.view.yearIndex != state_.yearIndex || !(layout.device.area == area)) {
    LayOut();
    return;
  }
  if (layout.view.offsetX != -state_.horizontal.position || layout.view.offsetY != -state_.vertical.position) {
    MoveGrid();
    ShowAxis(*horizontal_, state_.horizontal);
    ShowAxis(*vertical_, state_.vertical);
  }
}

// The bars are left alone, which lets ShowScrollRanges call this before it sets them.
void CVantrellBasView::MoveGrid() {
  Layout::MovePage(state_.layout, View::FontMeasure(font_, this), -state_.horizontal.position,
                   -state_.vertical.position);
}

void CVantrellBasView::paintEvent(QPaintEvent* event) {
  // The page is drawn whole off screen and copied in one step, so that it never flickers.
  const qreal ratio = devicePixelRatioF();
  // The buffer is sized in device pixels while painting stays in logical ones: a view of 800 by
  // 600 at ratio 1.5 gets 1200 by 900. A new QImage holds undefined pixels until the fill.
  QImage buffer(size() * ratio, QImage::Format_RGB32);
  buffer.setDevicePixelRatio(ratio);
  buffer.fill(Qt::white);
  DrawPage(buffer);
  QPainter window(this);
  window.setClipRegion(event->region() - ScrollBarStrips());
  window.drawImage(0, 0, buffer);
}

// The order is the stacking: the frame with its rows, then the graph or Compare page drawn into
// it, and the drag label on top.
void CVantrellBasView::DrawPage(QImage& buffer) {
  QPainter painter(&buffer);
  painter.setFont(font_);
  View::PaintOptions options;
  options.tabHoldsSelection = state_.TabSelected();
  if (state_.RowSelected()) options.selectedRow = Layout::RowAddress{state_.selectedGroup, state_.selectedRow};
  View::PaintStatementPage(painter, state_.layout, options);
  ShowGraphPage(painter, state_.layout);
  ShowComparePage(painter, state_.layout);
  if (!state_.layout.yearPage) return;
  DrawDragLabel(painter);
}

// The label's text is looked up in the layout on each draw. A dragged row that is missing there,
// or has no hitRows, gets no label.
void CVantrellBasView::DrawDragLabel(QPainter& painter) {
  if (!state_.dragging) return;
  for (const Layout::StatementRow& row : state_.layout.page.rows)
    if (row.group == state_.selectedGroup && row.index == state_.selectedRow && row.hitRows > 0)
      View::PaintDragLabel(painter, state_.dragRect, QString::fromStdString(row.label), state_.layout.metrics);
}

void CVantrellBasView::HideScrollBars() {
  horizontal_->hide();
  vertical_->hide();
}

void CVantrellBasView::PlaceScrollBars() {
  // HideScrollBars leaves barsPlaced_ set, so visibility is tested too; otherwise bars hidden on
  // the graph page would not come back on a year page.
  if (barsPlaced_ && !state_.layoutChanged && vertical_->isVisible()) return;
  // The vertical bar starts below the header row; the horizontal one under the value columns only.
  const Layout::StatementGeometry& page = state_.layout.page.geometry;
  using Layout::kScrollBarGap, Layout::kScrollBarThickness;
  vertical_->setGeometry(page.body.right + kScrollBarGap, page.body.top, kScrollBarThickness,
                         page.body.bottom - page.body.top);
  horizontal_->setGeometry(page.columns.valueArea.left, page.body.bottom + kScrollBarGap,
                           page.body.right - page.columns.valueArea.left, kScrollBarThickness);
  horizontal_->show();
  vertical_->show();
  barsPlaced_ = true;
  state_.layoutChanged = false;
}

void CVantrellBasView::ShowScrollRanges() {
  // A position the new range no longer allows moves the grid to the nearest one it does.
  if (View::SetScrollRanges(state_)) MoveGrid();
  // The bars are set after the correction: with position 300 and a new maximum of 250, grid and
  // bar both end at 250.
  ShowAxis(*horizontal_, state_.horizontal);
  ShowAxis(*vertical_, state_.vertical);
}

// Both bars share this slot, so both are read. FollowState sets them again through ShowAxis, whose
// blocked signals keep this from calling itself.
void CVantrellBasView::ScrollBarMoved() {
  state_.horizontal.SetPosition(horizontal_->value());
  state_.vertical.SetPosition(vertical_->value());
  FollowState();
  update();
}

// A hidden bar keeps its old geometry, so counting it would leave a strip of the page unpainted.
QRegion CVantrellBasView::ScrollBarStrips() const {
  QRegion strips;
  for (const QScrollBar* bar : {horizontal_, vertical_})
    if (bar->isVisible()) strips += bar->geometry();
  return strips;
}

void CVantrellBasView::resizeEvent(QResizeEvent*) {
  state_.layoutChanged = true;
  LayOut();
  update();
}

void CVantrellBasView::mousePressEvent(QMouseEvent* event) {
  if (!HasWorkbook()) return;
  const View::Point point = PointOf(event->position());
  View::Damage damage;
  if (event->button() == Qt::LeftButton) {
    const bool wasGraph = GraphShown();
    damage = View::PressLeft(state_, Workbook(), point);
    if (wasGraph && GraphShown()) PressOnGraph(point);
  } else if (event->button() == Qt::RightButton) {
    damage = View::PressRight(state_, Workbook(), point);
  }
  // This waits until the press has been resolved, so that it is tested against the page that was
  // on screen.
  FollowState();
  Invalidate(damage);
}

// No workbook test is needed for the graph, since the layout is then empty. Mouse tracking also
// delivers moves with no button held, so DragTo is called for those too.
void CVantrellBasView::mouseMoveEvent(QMouseEvent* event) {
  if (GraphShown()) MoveOnGraph(PointOf(event->position()));
  Invalidate(View::DragTo(state_, PointOf(event->position())));
}

void CVantrellBasView::mouseReleaseEvent(QMouseEvent* event) {
  if (!HasWorkbook()) return;
  if (event->button() == Qt::RightButton) {
    const View::StatementMenu menu = View::MenuAt(state_, Workbook(), PointOf(event->position()));
    if (menu != View::StatementMenu::kNone && Commands().showContextMenu)
      Commands().showContextMenu(menu, event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  View::ReleaseOnGraph(graph_);
  const View::Drop drop = View::ReleaseDrag(state_, View::ShownYear(Workbook(), state_.copy, state_.yearIndex));
  if (!drop.dragged) return;
  Invalidate(drop.damage);
  // Zero from MoveLine counts as success, and only then does the selection follow the line to its
  // new place.
  if (drop.move && Workbook().MoveLine(drop.move->lineType, drop.move->from, drop.move->after) == 0) {
    View::FollowMovedLine(state_, *drop.move);
    update();
  }
  // Marked once the line has moved, so the recovery copy written for the mark holds the move; the
  // mark's change lays the page out again.
  if (Commands().markModified) Commands().markModified();
}

// Qt delivers the first click's press before the double click, so the selection is already made
// and the pointer's position is not needed here.
void CVantrellBasView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!HasWorkbook() || event->button() != Qt::LeftButton) return;
  OpenSelection();
}

// A double click, or Enter: the Edit Year dialog for a selected tab, the item editor for a row.
void CVantrellBasView::OpenSelection() {
  switch (View::DoubleClickActionOf(state_, Workbook())) {
    case View::DoubleClickAction::kEditYear:
      if (Commands().editYear) Commands().editYear(state_.yearIndex);
      break;
    case View::DoubleClickAction::kEditItem: OpenItemEditor(); break;
    case View::DoubleClickAction::kNone: break;
  }
}

void CVantrellBasView::wheelEvent(QWheelEvent* event) {
  // Until bars have been placed once, there are no ranges to scroll in.
  if (!HasWorkbook() || !barsPlaced_) return;
  const bool held = event->modifiers() != Qt::NoModifier || event->buttons() != Qt::NoButton;
  // Year pages and the Compare page scroll.
  const bool yearPage =
      View::ShownYear(Workbook(), state_.copy, state_.yearIndex) != nullptr || state_.layout.compare.has_value();
  // One notch toward the user gives -120; with wheelScrollLines at 3 that scrolls three rows. For
  // a zoom only the command is called, and nothing is laid out or repainted here.
  switch (View::TurnWheel(state_, yearPage, event->angleDelta().y(), held, QApplication::wheelScrollLines())) {
    case View::WheelResult::kZoomNext:
      if (Commands().zoomNext) Commands().zoomNext();
      break;
    case View::WheelResult::kZoomPrevious:
      if (Commands().zoomPrevious) Commands().zoomPrevious();
      break;
    case View::WheelResult::kScrolled:
      FollowState();
      update();
      break;
    case View::WheelResult::kNone: break;
  }
}

void CVantrellBasView::keyPressEvent(QKeyEvent* event) {
  if (HasWorkbook() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    OpenSelection();
    return;
  }
  const std::optional<View::StatementKey> key = StatementKeyOf(event->key());
  // Unmapped keys, and all keys while there is no workbook, go to the base class.
  if (!key || !HasWorkbook()) {
    CMainView::keyPressEvent(event);
    return;
  }
  const View::Damage damage = View::PressKey(state_, Workbook(), *key);
  FollowState();
  Invalidate(damage);
}

void CVantrellBasView::keyReleaseEvent(QKeyEvent* event) {
  // This asks for no workbook, so the flag cannot stay set when the workbook goes away while Shift
  // is down.
  if (event->key() == Qt::Key_Shift) state_.shiftHeld = false;
  CMainView::keyReleaseEvent(event);
}

// Qt asks this before it delivers Tab as a key press; false makes the key go on to keyPressEvent,
// which maps it to kTab.
bool CVantrellBasView::focusNextPrevChild(bool) { return false; }
