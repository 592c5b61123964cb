/*
 * Runs an export on a worker thread while a modal progress bar keeps the user interface
 * responsive. Showing the dialog starts the thread, and the worker's reports are passed to the
 * dialog's thread, where the widgets may be touched. When the work returns, a last posted call
 * joins the thread and accepts the dialog.
 */
#include "dialogs/excel_export_dlg.h"

#include <QCloseEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/prompts.h"

namespace Dialog {

CExcel_Export_Dlg::CExcel_Export_Dlg(Platform::Prompts& prompts, Work work, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      prompts_(prompts),
      work_(std::move(work)),
      progress_(new QProgressBar(this)) {
  setObjectName("excelExportDlg");
  setWindowTitle("Excel Export");
  setModal(true);
  progress_->setObjectName("exportProgress");
  progress_->setTextVisible(false);
  // Minimum and maximum both 0 make the bar a busy indicator until the worker sets a range.
  progress_->setRange(0, 0);
  progress_->setMinimumWidth(260);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(progress_);
  data_.dialog = this;
}

CExcel_Export_Dlg::~CExcel_Export_Dlg() {
  // The dialog only closes after the worker ended; this covers a dialog never closed.
  if (worker_.joinable()) worker_.join();
}

void CExcel_Export_Dlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once, and assigning to a thread that is still joinable would
  // end the program.
  if (started_) return;
  started_ = true;
  worker_ = std::thread([this] {
    work_(data_);
    QMetaObject::invokeMethod(this, [this] { WorkerEnded(); }, Qt::QueuedConnection);
  });
}

void CExcel_Export_Dlg::WorkerEnded() {
  // Joining first makes worker_ no longer joinable, so closeEvent stops refusing.
  worker_.join();
  accept();
}

void CExcel_Export_Dlg::reject() {}

void CExcel_Export_Dlg::closeEvent(QCloseEvent* event) {
  if (worker_.joinable()) event->ignore();
}

void CExcel_Export_Dlg::ShowError(const std::string& text) {
  // The box is owned by the dialog and shown on its thread; the worker waits for the answer.
  QMetaObject::invokeMethod(
      this,
      [this, text] {
        prompts_.Ask({"Error", QString::fromStdString(text), Platform::PromptButtons::Ok, Platform::PromptIcon::Error});
      },
      Qt::BlockingQueuedConnection);
}

// Queued calls keep their order, so steps sent after the range count from its zero.
void CExcel_Export_Dlg::SetProgressRange(int upper) {
  QMetaObject::invokeMethod(
      this,
      [this, upper] {
        progress_->setRange(0, upper);
        progress_->setValue(0);
      },
      Qt::QueuedConnection);
}

void CExcel_Export_Dlg::StepProgress() {
  QMetaObject::invokeMethod(this, [this] { progress_->setValue(progress_->value() + 1); }, Qt::QueuedConnection);
}

}  // namespace Dialog
