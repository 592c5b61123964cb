/*
 * Builds the main window's two command toolbars, makes the right-click menus and carries the
 * window's size and state from one run to the next. RestorePlacement must run before ShowPlaced,
 * since it sets the flag that ShowPlaced reads. SavePlacement writes to the same profile what
 * RestorePlacement later reads, with the screen size as the base for scaling.
 */
#include "app/vantrell_bas_frame.h"

#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

#include "app/command_ids.h"
#include "app/main_doc.h"

namespace {

// Without a primary screen this gives Qt's invalid size of -1 by -1; saved like that, it makes
// ScaledRect keep the rectangle unscaled.
QSize ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize();
}

}  // namespace

CVantrellBasFrame::CVantrellBasFrame(CMainDoc& document, RecentFileList& recentFiles, QWidget* parent)
    : CMainFrame(document, recentFiles, parent) {
  AddCommandToolbar("Cashflow Toolbar", Command::CashflowToolbar,
                    {Command::DisplayOptions, Command::TaxSetup, Command::Separator, Command::AddYear,
                     Command::EditYear, Command::RemoveYear, Command::Separator, Command::ExportToExcel});
  AddCommandToolbar("Item Toolbar", Command::ItemToolbar,
                    {Command::AddItem, Command::EditItem, Command::MergeItem, Command::DeleteItem,
                     Command::Separator, Command::HideItem, Command::UnhideItem});
  RestoreToolbarLayout();
}

void CVantrellBasFrame::RestorePlacement(QSize currentScreen) {
  WindowPlacement placement = LoadWindowPlacement(Profile(), currentScreen);
  startMaximized_ = placement.maximized;
  // No rectangle comes back after a maximized close or when none was saved. On a 1920 by 1080
  // screen a first start gets 1440 by 810.
  if (std::optional<QRect> rect = ScaledRect(placement, currentScreen))
    setGeometry(*rect);
  else if (!startMaximized_ && currentScreen.isValid())
    resize(currentScreen * 3 / 4);  // a first start: the desktop places a window of this size
}

void CVantrellBasFrame::ShowPlaced() {
  if (startMaximized_)
    showMaximized();
  else
    show();
}

void CVantrellBasFrame::SavePlacement() {
  WindowPlacement placement;
  placement.maximized = isMaximized();
  placement.rect = geometry();
  placement.screen = ScreenSize();
  SaveWindowPlacement(Profile(), placement);
}

std::unique_ptr<QMenu> CVantrellBasFrame::ContextMenu(ContextArea area) const {
  if (area == ContextArea::Elsewhere) return nullptr;
  auto menu = std::make_unique<QMenu>();
  if (area == ContextArea::YearTab) {
    // The Cashflow menu without its first five entries: only the year commands.
    for (int id : {Command::AddYear, Command::EditYear, Command::RemoveYear}) menu->addAction(Action(id));
  } else {
    // The new menu borrows the Item menu's own actions: addActions takes no ownership, so they
    // outlive it.
    menu->addActions(Menu("&Item")->actions());
  }
  return menu;
}

void CVantrellBasFrame::ShowContextMenu(ContextArea area, const QPoint& globalPosition) {
  updateActions();
  if (std::unique_ptr<QMenu> menu = ContextMenu(area)) menu->exec(globalPosition);
}
