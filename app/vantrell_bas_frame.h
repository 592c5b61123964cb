#pragma once
// The frame of this edition: the Cashflow and Item toolbars, the statement's right-click menus
// and the window placement kept under "clientBas".
#include "app/main_frame.h"
#include "app/window_placement.h"

class CVantrellBasFrame : public CMainFrame {
  Q_OBJECT
 public:
  enum class ContextArea { YearTab, StatementOnYearPage, Elsewhere };

  CVantrellBasFrame(CMainDoc& document, RecentFileList& recentFiles, QWidget* parent = nullptr);

  // Places the window as it was at the last close, scaled to the current screen; shows it
  // maximized when it was closed so.
  void RestorePlacement(QSize currentScreen);
  void ShowPlaced();
  // The right-click menu for a point of the statement; null where there is none.
  std::unique_ptr<QMenu> ContextMenu(ContextArea area) const;
  void ShowContextMenu(ContextArea area, const QPoint& globalPosition);

 protected:
  void SavePlacement() override;

 private:
  bool startMaximized_ = false;
};
