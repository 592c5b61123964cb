#include "app/vantrell_app.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <cstdio>

#include "app/actuals_commands.h"
#include "app/copy_commands.h"
#include "app/desktop_integration.h"
#include "app/edit_item_command.h"
#include "app/export_command.h"
#include "app/graph_commands.h"
#include "app/line_commands.h"
#include "app/low_point_pane.h"
#include "app/print_commands.h"
#include "app/recent_file_list.h"
#include "app/recovery_files.h"
#include "app/tax_display_commands.h"
#include "app/undo_commands.h"
#include "app/undo_history.h"
#include "app/vantrell_bas_doc.h"
#include "app/vantrell_bas_frame.h"
#include "app/what_if_commands.h"
#include "app/year_commands.h"
#include "model/file_replacer.h"
#include "platform/file_names.h"
#include "platform/instance_lock.h"
#include "platform/profile_settings.h"
#include "platform/user_folder.h"
#include "view/vantrell_bas_view.h"

namespace {
constexpr const char* kRecoverySuffix = ".cfb-ar";
}

CVantrellApp::CVantrellApp(AppServices services) : services_(std::move(services)) {}

CVantrellApp::~CVantrellApp() {
  // The recovery copy goes with the view, unless it holds work that was neither saved nor given up
  // at the save prompt (the frame's close deletes it once the user has answered).
  if (document_ && !document_->IsModified()) document_->OnCloseDocument();
  frame_.reset();
  document_.reset();
}

bool CVantrellApp::InitInstance(const QStringList& arguments) {
  profile_ = std::make_unique<Platform::ProfileSettings>();
  int updateCount = NextUpdateCount(profile_->ReadInt(Platform::kSectionSettings, "UpdateCount", 7));
  profile_->WriteInt(Platform::kSectionSettings, "UpdateCount", updateCount);
  if (updateCount == 0 && services_.runUpdateCheck && services_.runUpdateCheck()) return false;
  perUserFolder_ = Platform::PerUserFolder();
  Files::RemoveLeftovers(Platform::LocalPath(perUserFolder_));
  recentFiles_ = std::make_unique<RecentFileList>(profile_.get());
  previewPages_ = profile_->ReadInt(Platform::kSectionSettings, "PreviewPages", 0);
  CreateDocumentAndFrame();
  RegisterFileType();
  CommandLineInfo commandLine = ParseCommandLine(arguments);
  if (!commandLine.error.isEmpty()) {
    std::fprintf(stderr, "vantrell-basic: %s\n", qPrintable(commandLine.error));
    exitCode_ = 2;
    return false;
  }
  instanceLock_ = std::make_unique<Platform::InstanceLock>();
  if (RefusePrintingOverRecoveryCopy(commandLine)) {
    exitCode_ = 1;
    return false;
  }
  // A restored recovery file takes the place of the command line: its work is shown, never printed
  // and closed unseen.
  const bool recovered = OpenRecoveryFile(commandLine);
  if (!recovered && !RunCommandLine(commandLine)) {
    if (exitCode_ == 0) exitCode_ = 1;
    return false;
  }
  if (!recovered && commandLine.Prints()) return PrintDocument(commandLine);
  frame_->ShowPlaced();
  frame_->setAcceptDrops(true);
  // The statement takes the keyboard, so its keys work without a click (and no toolbar list is
  // changed by keys meant for it).
  view_->setFocus();
  return true;
}

bool CVantrellApp::AnotherInstanceRunning() const {
  return instanceLock_ && instanceLock_->AnotherInstanceRunning();
}

void CVantrellApp::CreateDocumentAndFrame() {
  services_.profile = profile_.get();
  services_.recentFiles = recentFiles_.get();
  services_.perUserFolder = perUserFolder_;
  document_ = std::make_unique<CVantrellBasDoc>(services_);
  frame_ = std::make_unique<CVantrellBasFrame>(*document_, *recentFiles_);
  QScreen* screen = QGuiApplication::primaryScreen();
  frame_->RestorePlacement(screen ? screen->size() : QSize());
  view_ = new CVantrellBasView;
  view_->SetDocument(&document_->Workbook(), &document_->Settings());
  View::StatementCommands commands;
  commands.markModified = [this] {
    // Outside a command the view marks for its own drag of a line.
    document_->History().NameLooseChange("Move Item");
    document_->SetModifiedFlag(true);
  };
  commands.showContextMenu = [this](View::StatementMenu menu, QPoint at) {
    frame_->ShowContextMenu(menu == View::StatementMenu::kYearTab ? CVantrellBasFrame::ContextArea::YearTab
                                                                  : CVantrellBasFrame::ContextArea::StatementOnYearPage,
                            at);
  };
  commands.zoomNext = [this] { frame_->ZoomNext(); };
  commands.zoomPrevious = [this] { frame_->ZoomPrevious(); };
  InstallUndoCommands(*frame_, document_->History());
  InstallEditItemCommand(*frame_, *view_, *document_, commands);
  InstallLineCommands(*frame_, *document_, *view_, commands);
  InstallYearCommands(*frame_, *document_, *view_, commands, Dialog::ModalRunner());
  InstallTaxAndDisplayCommands(*frame_, *document_, *view_, commands, Dialog::ModalRunner());
  InstallGraphCommands(*document_, commands);
  InstallActualsCommands(*frame_, *document_, *view_, Dialog::ModalRunner());
  InstallWhatIfCommands(*frame_, *document_, *view_, Dialog::ModalRunner());
  view_->SetCommands(std::move(commands));
  frame_->SetView(view_);
  InstallCopyCommands(*frame_, *document_, *view_);
  InstallLowPointPane(*frame_, *document_, *view_);
  InstallExportCommand(*frame_, *document_, [this] { return view_->Copy(); });
  InstallPrintCommands(*frame_, *document_, *view_);
  ShowTheYearOfEachStep(*document_, *view_);
}

void CVantrellApp::RegisterFileType() const {
  if (!services_.registerFileType) return;
  RegisterWithDesktop(QCoreApplication::applicationFilePath(),
                      QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                      QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

// The recovery copies an abnormal end left of the file: only copies made from this very file, as
// another folder's workbook of the same name has its own.
QStringList CVantrellApp::RecoveryCopiesOf(const QString& file) const {
  const QString workbook = Platform::AbsoluteFileName(file);
  const QString title = QFileInfo(workbook).fileName();
  const QString extension = document_->DefaultExtension();
  QStringList copies;
  for (const QString& name : {RecoveryFileName(title, workbook, extension), OlderRecoveryFileName(title, extension)})
    if (IsRecoveryFileOf(perUserFolder_ + name, workbook)) copies << perUserFolder_ + name;
  return copies;
}

// A recovery file left by an abnormal end. While another instance runs, the files in the
// folder may be its live copies, so they are left to it.
bool CVantrellApp::OpenRecoveryFile(const CommandLineInfo& commandLine) {
  if (AnotherInstanceRunning()) return false;
  if (!commandLine.file.isEmpty()) {
    for (const QString& recovery : RecoveryCopiesOf(commandLine.file))
      if (document_->OnOpenDocument(recovery, false)) return true;
    return false;
  }
  const QStringList names = Platform::FileNamesIn(perUserFolder_, kRecoverySuffix);
  for (const QString& name : names)
    if (document_->OpenRecoveryCopy(perUserFolder_ + name)) return true;
  return false;
}

// With a display the recovered work is shown in place of printing; where no one could see it, the
// run would wait for ever. It says where the work is, prints nothing and keeps the copy.
bool CVantrellApp::RefusePrintingOverRecoveryCopy(const CommandLineInfo& commandLine) {
  if (!commandLine.Prints() || services_.canAskUser || AnotherInstanceRunning()) return false;
  const QStringList copies = RecoveryCopiesOf(commandLine.file);
  if (copies.isEmpty()) return false;
  std::fprintf(stderr, "vantrell-basic: %s has a recovery copy with unsaved work, %s; nothing was printed: open %s in "
               "the window to restore it\n",
               Platform::LocalPath(commandLine.file).c_str(), Platform::LocalPath(copies.first()).c_str(),
               Platform::LocalPath(commandLine.file).c_str());
  return true;
}

bool CVantrellApp::RunCommandLine(const CommandLineInfo& commandLine) {
  if (commandLine.action == CommandLineInfo::Action::New) return document_->OnNewDocument();
  return document_->OnOpenDocument(commandLine.file, false);
}

// Printing from the command line ends start-up whether it worked or not, as the window is
// never shown for it.
bool CVantrellApp::PrintDocument(const CommandLineInfo& commandLine) {
  if (!services_.print) {
    std::fprintf(stderr, "vantrell-basic: printing is not available in this build\n");
    exitCode_ = 1;
  } else if (!services_.print(*document_, commandLine.printer)) {
    exitCode_ = 1;
  }
  document_->OnCloseDocument();
  return false;
}
