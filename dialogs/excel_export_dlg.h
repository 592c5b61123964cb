#pragma once
// "Excel Export": a progress bar that the export worker moves while it runs on its own thread. The
// dialog has no close box, ignores Escape and closes by itself only once the worker has ended.
#include <QDialog>
#include <functional>
#include <thread>

#include "export/excel_export.h"

class QProgressBar;

namespace Platform {
class Prompts;
}

namespace Dialog {

class CExcel_Export_Dlg : public QDialog, public Export::ExportReporter {
  Q_OBJECT
 public:
  // The work the worker thread runs, handed the thread data.
  using Work = std::function<void(Database::CExcelThreadData&)>;

  CExcel_Export_Dlg(Platform::Prompts& prompts, Work work, QWidget* parent = nullptr);
  ~CExcel_Export_Dlg() override;

  Database::CExcelThreadData& ThreadData() { return data_; }
  QProgressBar* ProgressBar() const { return progress_; }
  bool WorkerRunning() const { return worker_.joinable(); }

  // Escape and the window's close do nothing while the worker runs.
  void reject() override;

  // Called by the worker; each reaches the dialog on the user-interface thread.
  void ShowError(const std::string& text) override;
  void SetProgressRange(int upper) override;
  void StepProgress() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void WorkerEnded();

  Platform::Prompts& prompts_;
  Work work_;
  QProgressBar* progress_;
  Database::CExcelThreadData data_;
  std::thread worker_;
  bool started_ = false;
};

}  // namespace Dialog
