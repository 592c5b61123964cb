#pragma once
// CMainFrame: the top-level window around the statement view: the menu bar, the File and Font
// toolbars, the status bar, one QAction per command id with its enable rule, and the close
// sequence.
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>

#include "platform/help_window.h"

class QComboBox;
class QLabel;
class QMenu;
class QSessionManager;
class QToolBar;
class CMainDoc;
class CMainView;
class RecentFileList;

namespace Platform {
class ProfileSettings;
struct DocumentChange;
}

class CMainFrame : public QMainWindow {
  Q_OBJECT
 public:
  using Handler = std::function<void()>;
  using Rule = std::function<bool()>;

  CMainFrame(CMainDoc& document, RecentFileList& recentFiles, QWidget* parent = nullptr);
  ~CMainFrame() override;

  QAction* Action(int id) const;
  // Gives a command its handler and enable rule; a command without one stays disabled.
  void SetCommand(int id, Handler run, Rule enabled);
  // Re-evaluates every enable rule and check mark.
  void updateActions();

  // Puts the view into the window; from then on the frame passes every change of the document on to it.
  void SetView(CMainView* view);

  // Opens a file as File > Open does once a path is chosen: save prompt, then open.
  bool OpenFile(const QString& path);
  // The close handling of exit and of the end of the user's session: toolbar layout and placement
  // saved, then the save prompt; false when the user cancels or the save fails, and the run goes on.
  bool QueryClose();

  // Put the document's display settings into the Font toolbar; each selects the first list entry
  // that begins with the given text.
  void SelectFontName(const QString& name);
  void SelectFontSize(const QString& size);
  void SelectZoom(const QString& zoom);
  // Moves the zoom selection one entry on or back, not past either end, and applies it.
  void ZoomNext();
  void ZoomPrevious();

  QComboBox* FontNameList() const { return fontName_; }
  QComboBox* FontSizeList() const { return fontSize_; }
  QComboBox* ZoomList() const { return zoom_; }
  QToolBar* Toolbar(int toggleCommandId) const;
  QMenu* Menu(const QString& title) const;
  QLabel* StatusMessage() const { return statusMessage_; }
  Platform::HelpWindow& Help() { return help_; }

 protected:
  QToolBar* AddCommandToolbar(const QString& title, int toggleCommandId, std::initializer_list<int> buttons);
  // The last step of creation, once every toolbar exists.
  void RestoreToolbarLayout();
  virtual void SavePlacement() {}
  Platform::ProfileSettings& Profile() const;
  CMainDoc& Document() const { return document_; }

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void CreateActions();
  void CreateMenus();
  void CreateFontToolbar();
  void CreateStatusBar();
  void SetFileCommands();
  void SetViewCommands();
  void SetHelpCommands();
  void FillRecentFileEntries();
  void OpenRecentFile(const QString& path);
  void ApplyFontName();
  void ApplyFontSize();
  void ApplyZoom();
  void StepZoom(int step);
  void DocumentChanged(const Platform::DocumentChange& change);
  void UpdateTitle();
  void EndSession(QSessionManager& manager);

  CMainDoc& document_;
  RecentFileList& recentFiles_;
  QPointer<CMainView> view_;  // the frame owns it as its central widget
  std::map<int, QAction*> actions_;
  std::map<int, Handler> handlers_;
  std::map<int, Rule> rules_;
  std::map<int, QToolBar*> toolbars_;
  std::vector<QMenu*> menus_;
  QMenu* fileMenu_ = nullptr;
  QAction* recentFilesStart_ = nullptr;
  QAction* recentFilesEnd_ = nullptr;
  QComboBox* fontName_ = nullptr;
  QComboBox* fontSize_ = nullptr;
  QComboBox* zoom_ = nullptr;
  QLabel* statusMessage_ = nullptr;
  Platform::HelpWindow help_;
};
