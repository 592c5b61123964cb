#include "app/main_frame.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QMimeData>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/about_box.h"
#include "app/artwork.h"
#include "app/command_ids.h"
#include "app/dialog_help.h"
#include "app/command_table.h"
#include "app/document_template.h"
#include "app/font_lists.h"
#include "app/main_doc.h"
#include "app/recent_file_list.h"
#include "app/update_command.h"
#include "app/undo_history.h"
#include "platform/document_change.h"
#include "view/main_view.h"

namespace {

constexpr const char* kIdlePrompt = "For Help, press F1";
// Used for both saving and restoring; a different name would leave the user's stored layout
// unread.
constexpr const char* kToolbarStateEntry = "BarState";

// One menu of the bar: its title with the mnemonic mark, and its command ids in order, with
// Command::Separator for a dividing line.
struct MenuLayout {
  const char* title;
  std::initializer_list<int> entries;
};

// The File menu's recently-used files sit between the separators after Page Setup.
const MenuLayout kMenus[] = {
    {"&File",
     {Command::New, Command::Open, Command::Save, Command::SaveAs, Command::Separator,
      Command::ImportBankStatement, Command::Separator, Command::Print,
      Command::PrintPreview, Command::PrintSetup, Command::PageSetup, Command::Separator,
      Command::Separator, Command::Exit}},
    {"E&dit", {Command::Undo, Command::Redo}},
    {"&View",
     {Command::FileToolbar, Command::FontToolbar, Command::CashflowToolbar, Command::ItemToolbar,
      Command::StatusBar, Command::Separator, Command::ShowExpected, Command::ShowActual, Command::ShowVariance}},
    {"&Cashflow",
     {Command::TaxSetup, Command::DisplayOptions, Command::Separator, Command::ExportToExcel,
      Command::Separator, Command::AddYear, Command::EditYear, Command::RemoveYear, Command::Separator,
      Command::ActualsUpTo, Command::Separator, Command::Scenarios, Command::Companies}},
    {"&Item",
     {Command::EditItem, Command::Separator, Command::AddItem, Command::MergeItem, Command::DeleteItem,
      Command::Separator, Command::HideItem, Command::UnhideItem, Command::Separator, Command::AdjustFigures}},
    {"&Help", {Command::HelpTopics, Command::About, Command::Separator, Command::CheckForUpdates}},
};

// The rule for commands without a condition. They still need one, because updateActions disables a
// command that has no rule.
bool Always() { return true; }

// An entry that is not in the list leaves the selection as it is.
void SelectByPrefix(QComboBox* list, const QString& prefix) {
  QStringList entries;
  for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
  int index = FindByPrefix(entries, prefix);
  if (index >= 0) list->setCurrentIndex(index);
}

constexpr int kFontNameListWidth = 150;

// The drop-down may be wider than the list so that long family names can be read whole.
void FitPopupToEntries(QComboBox* list) { list->view()->setMinimumWidth(list->view()->sizeHintForColumn(0)); }

// The list is made without a parent; the toolbar it is added to takes ownership. The status tip
// reaches the status bar through CMainFrame::event.
QComboBox* MakeList(const char* objectName, int width, const char* tip, const QStringList& entries) {
  auto* list = new QComboBox;
  list->setObjectName(objectName);
  list->setFixedWidth(width);
  list->setToolTip(tip);
  list->setStatusTip(tip);
  list->addItems(entries);
  return list;
}

}  // namespace

CMainFrame::CMainFrame(CMainDoc& document, RecentFileList& recentFiles, QWidget* parent)
    : QMainWindow(parent),
      document_(document),
      recentFiles_(recentFiles),
      help_(QUrl("qrc:/help/index.html")) {
  setObjectName("mainFrame");
  setWindowIcon(ApplicationIcon());
  CreateActions();
  CreateMenus();
  CreateFontToolbar();
  CreateStatusBar();
  AddCommandToolbar("File ToolBar", Command::FileToolbar,
                    {Command::New, Command::Open, Command::Save, Command::Separator, Command::Undo,
                     Command::Redo, Command::Separator, Command::Print,
                     Command::PrintPreview, Command::Separator, Command::About, Command::ContextHelp});
  SetFileCommands();
  SetViewCommands();
  SetHelpCommands();
  connect(&document_, &CMainDoc::titleChanged, this, [this] { UpdateTitle(); updateActions(); });
  connect(&document_, &CMainDoc::documentChanged, this, &CMainFrame::DocumentChanged);
  connect(&document_, &CMainDoc::modifiedChanged, this, [this](bool modified) {
    setWindowModified(modified);
    updateActions();
  });
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &CMainFrame::EndSession);
  UpdateTitle();
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions() {
  for (const CommandInfo& info : CommandTable()) {
    auto* action = new QAction(info.text, this);
    action->setObjectName(QString("command%1").arg(info.id));
    // An empty accelerator string means the command has no shortcut.
    if (*info.accelerator) action->setShortcut(QKeySequence(info.accelerator));
    action->setStatusTip(info.prompt);
    action->setWhatsThis(info.prompt);
    QPixmap image = ToolbarImage(info.id);
    if (!image.isNull()) action->setIcon(QIcon(image));
    // Stays disabled until SetCommand supplies a rule that allows it.
    action->setEnabled(false);
    // The id and text are copied into the handler, which runs long after the loop's reference to
    // the table entry is gone.
    connect(action, &QAction::triggered, this, [this, id = info.id, text = QString(info.text)] {
      // Whatever the command changes is one undo step named after it.
      UndoHistory::Step step(document_.History(), UndoHistory::NameFromMenuText(text));
      // The rule is asked again: the state may have changed since the last update.
      auto handler = handlers_.find(id);
      auto rule = rules_.find(id);
      if (handler != handlers_.end() && rule != rules_.end() && rule->second()) handler->second();
      updateActions();
      // The statement keeps the keyboard after every command and dialog.
      if (centralWidget()) centralWidget()->setFocus();
    });
    addAction(action);  // accelerators work wherever the focus is in the window
    actions_[info.id] = action;
  }
  // Qt flips the check mark of such an action on a click; updateActions then sets it from what is
  // really visible.
  for (int id : {Command::FileToolbar, Command::FontToolbar, Command::CashflowToolbar,
                 Command::ItemToolbar, Command::StatusBar})
    actions_[id]->setCheckable(true);
}

void CMainFrame::CreateMenus() {
  for (const MenuLayout& layout : kMenus) {
    QMenu* menu = menuBar()->addMenu(layout.title);
    menu->setObjectName(QString(layout.title).remove('&').toLower() + "Menu");
    for (int id : layout.entries) {
      if (id == Command::Separator)
        menu->addSeparator();
      else
        menu->addAction(actions_.at(id));
    }
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateActions);
    menus_.push_back(menu);
  }
  fileMenu_ = menus_.front();
  // F10 opens the menu bar at its first menu: Alt with the Edit and Help menus' letters runs item
  // commands, so the keyboard needs another way in.
  auto* menuKey = new QShortcut(Qt::Key_F10, this);
  connect(menuKey, &QShortcut::activated, this, [this] { menuBar()->setActiveAction(fileMenu_->menuAction()); });
  QList<QAction*> fileEntries = fileMenu_->actions();
  const qsizetype afterPageSetup = fileEntries.indexOf(actions_.at(Command::PageSetup)) + 1;
  recentFilesStart_ = fileEntries.at(afterPageSetup);
  recentFilesEnd_ = fileEntries.at(afterPageSetup + 1);
  connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::FillRecentFileEntries);
  FillRecentFileEntries();
}

// Rebuilds the entries between the two separators each time the File menu opens. The loop walks a
// copy of the action list, so its indexes stay valid while the menu shrinks: with three files, the
// separators are at 11 and 15 and entries 12 to 14 are removed.
void CMainFrame::FillRecentFileEntries() {
  QList<QAction*> entries = fileMenu_->actions();
  qsizetype start = entries.indexOf(recentFilesStart_), end = entries.indexOf(recentFilesEnd_);
  for (qsizetype i = start + 1; i < end; ++i) {
    fileMenu_->removeAction(entries[i]);
    entries[i]->deleteLater();
  }
  const QStringList& paths = recentFiles_.Paths();
  if (paths.isEmpty()) {
    // With no recent files, a disabled entry holds the place.
    auto* none = new QAction("Recent File", fileMenu_);
    none->setEnabled(false);
    fileMenu_->insertAction(recentFilesEnd_, none);
    return;
  }
  for (int i = 0; i < paths.size(); ++i) {
    auto* entry = new QAction(recentFiles_.MenuText(i), fileMenu_);
    // These entries are named like commands but are not in the action map, so updateActions does
    // not touch them and they stay enabled.
    entry->setObjectName(QString("command%1").arg(Command::RecentFile1 + i));
    entry->setStatusTip("Open this workbook");
    // The path is captured by value, since the recent list can change before the entry is clicked.
    connect(entry, &QAction::triggered, this, [this, path = paths[i]] { OpenRecentFile(path); });
    fileMenu_->insertAction(recentFilesEnd_, entry);
  }
}

// Cancelling the save prompt keeps the entry; only a failed open drops the path from the list.
void CMainFrame::OpenRecentFile(const QString& path) {
  if (!document_.SaveModified()) return;
  if (!document_.OnOpenDocument(path, true)) recentFiles_.Remove(path);
}

void CMainFrame::CreateFontToolbar() {
  auto* bar = new QToolBar("Font Toolbar", this);
  bar->setObjectName("fontToolbar");
  fontName_ = MakeList("fontNameList", kFontNameListWidth, "Font", FontNameEntries());
  // Each entry carries the name the workbook stores; a stand-in entry's text says more than that.
  for (int i = 0; i < fontName_->count(); ++i) fontName_->setItemData(i, fontName_->itemText(i));
  FitPopupToEntries(fontName_);
  fontSize_ = MakeList("fontSizeList", 50, "Font Size", FontSizeEntries());
  zoom_ = MakeList("zoomList", 65, "Zoom", ZoomEntries());
  SelectFontName("Times New Roman");
  SelectFontSize("10");
  SelectZoom("100");
  bar->addWidget(fontName_);
  bar->addWidget(fontSize_);
  bar->addWidget(zoom_);
  // Only the user's own choices change the document; selections made in code do not.
  connect(fontName_, &QComboBox::activated, this, &CMainFrame::ApplyFontName);
  connect(fontSize_, &QComboBox::activated, this, &CMainFrame::ApplyFontSize);
  connect(zoom_, &QComboBox::activated, this, &CMainFrame::ApplyZoom);
  // The usual zoom keys step the list; Ctrl+0 goes back to 100%.
  for (auto [keys, step] : {std::pair{QKeySequence(QKeySequence::ZoomIn), 1},
                            std::pair{QKeySequence("Ctrl+="), 1},
                            std::pair{QKeySequence(QKeySequence::ZoomOut), -1}, std::pair{QKeySequence("Ctrl+0"), 0}}) {
    auto* key = new QAction(this);
    key->setShortcut(keys);
    connect(key, &QAction::triggered, this, [this, step = step] {
      // Step 0 stands for the distance to 100%: with 100% at index 4 and the list at index 6, it
      // steps by -2.
      StepZoom(step != 0 ? step : zoom_->findText("100%") - zoom_->currentIndex());
    });
    addAction(key);
  }
  addToolBar(Qt::TopToolBarArea, bar);
  toolbars_[Command::FontToolbar] = bar;
}

void CMainFrame::CreateStatusBar() {
  statusMessage_ = new QLabel(kIdlePrompt);
  statusMessage_->setObjectName("statusMessage");
  // The stretch of 1 gives the message the free width and leaves the indicators at the right.
  statusBar()->addWidget(statusMessage_, 1);
  // The lock-key panes keep their places; the desktop does not tell Qt the lock states, so they
  // show blank like a key that is off.
  for (const char* pane : {"CAP", "NUM", "SCRL"}) {
    auto* indicator = new QLabel;
    indicator->setObjectName(QString("indicator") + pane);
    // Wide enough for the pane's own letters plus 8 pixels, although the label is empty.
    indicator->setMinimumWidth(indicator->fontMetrics().horizontalAdvance(pane) + 8);
    indicator->setFrameShape(QFrame::Panel);
    indicator->setFrameShadow(QFrame::Sunken);
    statusBar()->addPermanentWidget(indicator);
  }
}

// Shows status tips in the frame's own label. Returning true keeps QMainWindow from putting them
// up as temporary messages, which would cover that label. An empty tip, sent when the pointer
// leaves an entry, brings back the idle prompt.
bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    statusMessage_->setText(tip.isEmpty() ? kIdlePrompt : tip);
    return true;
  }
  return QMainWindow::event(event);
}

// Adds a toolbar and files it under the command that shows and hides it. That id must be in the
// action map, because updateActions looks up an action for each toolbar.
QToolBar* CMainFrame::AddCommandToolbar(const QString& title, int toggleCommandId,
                                        std::initializer_list<int> buttons) {
  auto* bar = new QToolBar(title, this);
  // saveState and restoreState match toolbars by object name, so it must be unique and stay the
  // same between runs.
  bar->setObjectName(QString("toolbar%1").arg(toggleCommandId));
  bar->setIconSize(QSize(16, 15));
  for (int id : buttons) {
    if (id == Command::Separator)
      bar->addSeparator();
    else
      bar->addAction(actions_.at(id));
  }
  addToolBar(Qt::TopToolBarArea, bar);
  toolbars_[toggleCommandId] = bar;
  return bar;
}

// To be called after all toolbars have been added: restoreState can only place those that already
// exist. The update afterwards brings the View menu's check marks in line with the restored
// visibility.
void CMainFrame::RestoreToolbarLayout() {
  // A damaged or foreign layout is simply not applied.
  restoreState(Profile().ReadBinary(Platform::kSectionToolbars, kToolbarStateEntry));
  updateActions();
}

void CMainFrame::SetFileCommands() {
  SetCommand(Command::New, [this] {
    if (document_.SaveModified()) document_.OnNewDocument();
  }, Always);
  SetCommand(Command::Open, [this] {
    QString path = document_.Services().fileDialogs->AskOpenPath(DocumentTemplate::WorkbookFilter());
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) OpenFile(path);
  }, Always);
  SetCommand(Command::Save, [this] { document_.DoFileSave(); }, [this] { return document_.IsModified(); });
  SetCommand(Command::SaveAs, [this] { document_.DoSaveAs(); }, Always);
  // Goes through closeEvent, so Exit gets the same save prompt as the window's close button.
  SetCommand(Command::Exit, [this] { close(); }, Always);
}

void CMainFrame::SetViewCommands() {
  for (int id : {Command::FileToolbar, Command::FontToolbar, Command::CashflowToolbar,
                 Command::ItemToolbar}) {
    SetCommand(id, [this, id] {
      // Looked up when the command runs, so the Cashflow and Item toolbars can be added after this
      // registration.
      QToolBar* bar = toolbars_.at(id);
      // isVisibleTo tells whether the bar would show if the frame did, so the toggle also works
      // while the frame itself is hidden.
      bar->setVisible(!bar->isVisibleTo(this));
    }, Always);
  }
  SetCommand(Command::StatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisibleTo(this)); },
             Always);
}

void CMainFrame::SetHelpCommands() {
  SetCommand(Command::About, [this] { CAboutDlg(this).exec(); }, Always);
  SetCommand(Command::HelpTopics, [this] { help_.ShowContents(); }, Always);
  SetCommand(Command::Help, [this] { help_.ShowTopic("index.html#statement"); }, Always);
  SetCommand(Command::ContextHelp, [] { Platform::HelpWindow::EnterClickForHelpMode(); }, Always);
  DialogHelpKey::Install(help_, this);
  InstallUpdateCommand(*this);
}

// Null for an id that is not in the command table.
QAction* CMainFrame::Action(int id) const {
  auto found = actions_.find(id);
  return found == actions_.end() ? nullptr : found->second;
}

// Replaces any earlier handler and rule for the id. All rules are evaluated at once, so whatever a
// rule reads must be ready when it is registered.
void CMainFrame::SetCommand(int id, Handler run, Rule enabled) {
  handlers_[id] = std::move(run);
  rules_[id] = std::move(enabled);
  updateActions();
}

void CMainFrame::updateActions() {
  for (auto& [id, action] : actions_) {
    auto rule = rules_.find(id);
    // A command without a rule is disabled.
    action->setEnabled(rule != rules_.end() && rule->second());
  }
  for (auto& [id, bar] : toolbars_) actions_.at(id)->setChecked(bar->isVisibleTo(this));
  actions_.at(Command::StatusBar)->setChecked(statusBar()->isVisibleTo(this));
}

void CMainFrame::SetView(CMainView* view) {
  view_ = view;
  // The main window takes ownership of the view and deletes a central widget it held before.
  setCentralWidget(view);
}

void CMainFrame::DocumentChanged(const Platform::DocumentChange& change) {
  // The view first: the enable rules below read its selection and its tab.
  if (view_) view_->DocumentChanged(change);
  // The toolbar shows what the workbook holds; changes made from the toolbar itself select the
  // entry it already shows.
  if (change.display || change.replaced || change.restored) {
    const Database::DocumentSettings& settings = document_.Settings();
    SelectFontName(QString::fromStdString(settings.fontName));
    // The size is stored in tenths of a point: 100 selects "10".
    SelectFontSize(QString::number(settings.fontSize / 10));
    SelectZoom(QString::number(settings.zoom));
  }
  updateActions();
}

// False when the user cancels the save prompt as well as when the file is not loaded.
bool CMainFrame::OpenFile(const QString& path) {
  if (!document_.SaveModified()) return false;
  return document_.OnOpenDocument(path, true);
}

void CMainFrame::SelectFontName(const QString& name) {
  // The list shows the workbook's own font; one that is not installed gets an entry of its own
  // naming the family the statement is drawn in, and only while that workbook is shown.
  for (int i = fontName_->count() - 1; i >= 0; --i)
    if (fontName_->itemData(i).toString() != fontName_->itemText(i)) fontName_->removeItem(i);
  int index = name.isEmpty() ? -1 : fontName_->findData(name, Qt::UserRole, Qt::MatchFixedString);
  if (index < 0) {
    index = 0;
    // The entry's data keeps the workbook's own font name, so ApplyFontName stores that and not
    // the longer text shown.
    fontName_->insertItem(index, StandInFontEntry(name), name);
    FitPopupToEntries(fontName_);
  }
  fontName_->setCurrentIndex(index);
  // The list widens while it shows a stand-in, so that the family drawn in can be read.
  const int standInWidth = index == 0 && fontName_->itemData(0).toString() != fontName_->itemText(0)
                               ? fontName_->fontMetrics().horizontalAdvance(fontName_->itemText(0)) + 40
                               : 0;
  fontName_->setFixedWidth(std::max(kFontNameListWidth, standInWidth));
}

void CMainFrame::SelectFontSize(const QString& size) {
  SelectByPrefix(fontSize_, size);
}

void CMainFrame::SelectZoom(const QString& zoom) {
  // A stored zoom the list does not offer gets an entry of its own, in order, while it is shown.
  const QStringList offered = ZoomEntries();
  // Runs backwards because removing an item shifts those after it.
  for (int i = zoom_->count() - 1; i >= 0; --i)
    if (!offered.contains(zoom_->itemText(i))) zoom_->removeItem(i);
  const QString entry = zoom + "%";
  if (zoom_->findText(entry) < 0) {
    int index = 0;
    while (index < zoom_->count() && LeadingNumber(zoom_->itemText(index)) < zoom.toInt()) ++index;
    // The loop above stopped at the first entry not below the new zoom: with 100% and 125%
    // offered, 110% goes between them.
    zoom_->insertItem(index, entry);
  }
  zoom_->setCurrentIndex(zoom_->findText(entry));
}

void CMainFrame::ZoomNext() { StepZoom(1); }

void CMainFrame::ZoomPrevious() { StepZoom(-1); }

void CMainFrame::StepZoom(int step) {
  // Clamped to the list, so stepping past either end stays on the last entry there.
  int index = std::clamp(zoom_->currentIndex() + step, 0, zoom_->count() - 1);
  zoom_->setCurrentIndex(index);
  // A step that ends where the workbook already is (at either end of the list) changes nothing.
  if (LeadingNumber(zoom_->currentText()) == document_.Settings().zoom) return;
  // setCurrentIndex does not emit activated, so the change has to be applied by hand.
  ApplyZoom();
}

void CMainFrame::ApplyFontName() {
  document_.SetDisplayFontName(fontName_->currentData().toString());
}

void CMainFrame::ApplyFontSize() {
  document_.SetDisplayFontSize(LeadingNumber(fontSize_->currentText()) * 10);
}

void CMainFrame::ApplyZoom() {
  document_.SetZoom(LeadingNumber(zoom_->currentText()));
}

// "[*]" is where the desktop shows the modified marker.
void CMainFrame::UpdateTitle() {
  setWindowTitle(document_.Title() + "[*] - " + DocumentTemplate::kWindowTitle);
  setWindowModified(document_.IsModified());
}

QToolBar* CMainFrame::Toolbar(int toggleCommandId) const {
  auto found = toolbars_.find(toggleCommandId);
  return found == toolbars_.end() ? nullptr : found->second;
}

// Compares the full title with its mnemonic mark, so File is found as "&File". Null when no menu
// matches.
QMenu* CMainFrame::Menu(const QString& title) const {
  for (QMenu* menu : menus_)
    if (menu->title() == title) return menu;
  return nullptr;
}

Platform::ProfileSettings& CMainFrame::Profile() const { return *document_.Services().profile; }

// Layout and placement are saved before the prompt, so they are kept even if the user cancels. The
// recovery file is deleted last, once the changes have been saved or given up; after Cancel it
// stays.
bool CMainFrame::QueryClose() {
  Profile().WriteBinary(Platform::kSectionToolbars, kToolbarStateEntry, saveState());
  SavePlacement();
  if (!document_.SaveModified()) return false;
  document_.OnCloseDocument();
  return true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  if (!QueryClose()) {
    // Ignoring the event keeps the window open.
    event->ignore();
    return;
  }
  event->accept();
  // Exit ends the application, also while the help window (which has no parent) is open.
  help_.Close();
  QCoreApplication::quit();
}

// Logging out: the same save prompt as exit, when the session lets us ask; Cancel keeps the session.
void CMainFrame::EndSession(QSessionManager& manager) {
  // Without permission to interact, QueryClose does not run, so nothing is asked and the recovery
  // copy is left on disk.
  if (manager.allowsInteraction()) {
    if (!QueryClose()) manager.cancel();
    // Ends the interaction so that the session manager can let other applications ask their
    // questions.
    manager.release();
  }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // One local file among the dragged items is enough. Without acceptance here, Qt would not
  // deliver the drop.
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
    event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
  // Files are opened in turn, each replacing the one before in the single document, so the last
  // one that loads is the one left showing.
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) OpenFile(url.toLocalFile());
  event->acceptProposedAction();
}
