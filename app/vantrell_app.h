#pragma once
// CVantrellApp: start-up (update counter, per-user folder, recent files, the document and its
// frame, file-type registration, command line, instance lock, recovery scan) and what the
// application keeps for the whole run.
#include <QDateTime>
#include <functional>
#include <memory>

#include "app/app_services.h"
#include "app/command_line.h"

class CVantrellBasDoc;
class CVantrellBasFrame;
class CVantrellBasView;
class RecentFileList;

namespace Platform {
class InstanceLock;
class ProfileSettings;
}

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
  QStringList RecoveryCopiesOf(const QString& file) const;
  bool OpenRecoveryFile(const CommandLineInfo& commandLine);
  bool RefusePrintingOverRecoveryCopy(const CommandLineInfo& commandLine);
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
