/*
 * Connects the statement view's state to the item commands. Each command tests its rule against
 * the workbook and the selection, calls the matching callback if one is set, and then repaints.
 * The selection lives in the shared view state, so a command reads the line it needs before
 * clearing it. Without a workbook the line queries give no line and the item rules refuse.
 */
#include "view/main_view.h"

#include "model/pert.h"
#include "view/item_command_rules.h"
#include "view/row_selection.h"
#include "view/shown_page.h"

CMainView::CMainView(QWidget* parent) : QWidget(parent) {}

void CMainView::SetDocument(Database::CPERT* workbook, const Database::DocumentSettings* settings) {
  workbook_ = workbook;
  settings_ = settings;
  Platform::DocumentChange change;
  change.figures = true;
  // The call is virtual, so a derived view's own handling of a change also runs when the document
  // is set; here it is told that the figures changed.
  DocumentChanged(change);
}

void CMainView::DocumentChanged(const Platform::DocumentChange&) { update(); }

int CMainView::SelectedLineType() const {
  return workbook_ ? View::SelectedLineType(*workbook_, state_) : View::kNoLine;
}

int CMainView::SelectedLinePosition() const {
  return workbook_ ? View::SelectedLinePosition(*workbook_, state_) : View::kNoLine;
}

void CMainView::ClearSelection() {
  View::Damage damage;
  View::ClearSelection(state_, damage);
  Invalidate(damage);
}

void CMainView::Invalidate(const View::Damage& damage) {
  if (damage.all) {
    update();
    return;
  }
  // The right and bottom edges are exclusive, so a rectangle from left 10 to right 30 repaints 20
  // pixels across.
  for (const Layout::Rect& rect : damage.rects)
    update(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
}

void CMainView::OpenItemEditor() {
  if (!workbook_ || !View::ShownYear(*workbook_, state_.copy, state_.yearIndex)) return;
  const Layout::LineRef line = View::ItemEditorLine(*workbook_, state_);
  // Gathered before the selection is cleared, because the line to edit is worked out from that
  // selection.
  const View::ItemEditorRequest request{ViewIndex(), ScenarioIndex(), CompanyIndex(), state_.yearIndex,
                                        line.lineType, line.position};
  ClearSelection();
  update();
  if (commands_.openItemEditor) commands_.openItemEditor(request);
}

void CMainView::OnAddItem() {
  if (!CanAddItem()) return;
  if (commands_.addItem) commands_.addItem();
  update();
}

void CMainView::OnDeleteItem() {
  if (!CanDeleteItem() || !commands_.deleteLine) return;
  // The callback's result tells whether the line went; on false the selection stays, so the user
  // still has the same row selected.
  if (commands_.deleteLine(SelectedLineType(), SelectedLinePosition())) ClearSelection();
  update();
}

void CMainView::OnHideItem() {
  if (!CanHideItem() || !commands_.hideLine) return;
  Database::CObjectAddress line;
  line.view = ViewIndex();
  line.scenario = ScenarioIndex();
  line.company = CompanyIndex();
  line.year = state_.yearIndex;
  line.lineType = SelectedLineType();
  line.linePosition = SelectedLinePosition();
  if (commands_.hideLine(line)) ClearSelection();
  update();
}

void CMainView::OnUnhideItem() {
  if (!CanUnhideItem()) return;
  if (commands_.unhideItems) commands_.unhideItems(state_.yearIndex);
  update();
}

void CMainView::OnMergeItem() {
  if (!CanMergeItem() || !commands_.mergeItem) return;
  // A merge that reports false leaves here, so the document is not marked modified for it.
  if (!commands_.mergeItem(SelectedLineType(), SelectedLinePosition())) return;
  if (commands_.markModified) commands_.markModified();
  update();
}

void CMainView::OnSetupTax() {
  if (commands_.setupTax) commands_.setupTax();
  update();
}

// The null test must come first in these four rules, as the workbook is dereferenced right after
// it.
bool CMainView::CanAddItem() const { return workbook_ && View::CanAddItem(*workbook_, state_); }
bool CMainView::CanDeleteItem() const { return workbook_ && View::CanDeleteItem(*workbook_, state_); }
bool CMainView::CanUnhideItem() const { return workbook_ && View::CanUnhideItem(*workbook_, state_); }
bool CMainView::CanMergeItem() const { return workbook_ && View::CanMergeItem(*workbook_, state_); }
