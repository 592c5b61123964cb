#pragma once
// CVantrellApp: start-up (update counter, per-user folder, recent files, the document and its
// frame, file-type registration, command line, instance lock, recovery scan) and what the
// application keeps for the whole run.
#include <QDateTime>
#include <functional>
#include <memory>

#include "app/command_line.h"
#include "platform/byte_sink.h"
#include "platform/file_dialogs.h"
#include "platform/prompts.h"

class CVantrellBasDoc;
class CVantrellBasFrame;
class CVantrellBasView;
class RecentFileList;

namespace Platform {
class InstanceLock;
class ProfileSettings;
}

struct AppServices {
  Platform::Prompts* prompts = nullptr;
  Platform::FileDialogs* fileDialogs = nullptr;
  Platform::SinkFactory openSink = Platform::ReplacingFileSinks();
  std::function<int(int preset)> chooseRegion;   // the Regional Settings dialog
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  bool registerFileType = true;
  // The update check dialog; true when it started an installer and the application must end.
  std::function<bool()> runUpdateCheck;
  // Prints the open document to the default printer (empty name) or the given printer or
  // .pdf file; false when it could not.
  std::function<bool(CVantrellBasDoc& document, const QString& printer)> print;
};

class CVantrellApp {
 public:
  explicit CVantrellApp(AppServices services);
  ~CVantrellApp();

  // Runs start-up; true when the main window is shown and the event loop should run.
  bool InitInstance(const QStringList& arguments);
  int ExitCode() const { return exitCode_; }

  CVantrellBasDoc* Document() const { return document_.get(); }
  CVantrellBasFrame* Frame() const { return frame_.get(); }
  int PreviewPages() const { return previewPages_; }
  bool AnotherInstanceRunning() const;

 private:
  void CreateDocumentAndFrame();
  void RegisterFileType() const;
  bool OpenRecoveryFile(const CommandLineInfo& commandLine);
  bool RunCommandLine(const CommandLineInfo& commandLine);
  bool PrintDocument(const CommandLineInfo& commandLine);

  AppServices services_;
  std::unique_ptr<Platform::ProfileSettings> profile_;
  std::unique_ptr<RecentFileList> recentFiles_;
  std::unique_ptr<Platform::InstanceLock> instanceLock_;
  QString perUserFolder_;
  int previewPages_ = 0;
  int exitCode_ = 0;
  std::unique_ptr<CVantrellBasDoc> document_;
  std::unique_ptr<CVantrellBasFrame> frame_;
  CVantrellBasView* view_ = nullptr;
};
