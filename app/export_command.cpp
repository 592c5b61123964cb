#include "app/export_command.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <filesystem>
#include <memory>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "dialogs/excel_export_dlg.h"
#include "export/excel_export.h"
#include "export/xlsx_export.h"
#include "export/xlsx_file.h"
#include "model/workbook_file.h"
#include "platform/user_folder.h"

namespace {

// The worker's part: the export into the file as it goes. A file that cannot be made stands for an
// application that cannot start, one that cannot be written for a sheet that cannot be loaded.
// The export is named after the workbook in the user's documents folder, where a spreadsheet
// program's Save keeps the user's work.
struct ExportTarget {
  std::string folder;
  std::string name;
};

void ExportInto(Database::CExcelThreadData& data, const ExportTarget& target, std::string& written) {
  const std::string path = Export::NewExportFile(target.folder, target.name);
  if (path.empty()) {
    Export::ExcelExportThread(data, []() -> std::unique_ptr<Automation::Application> {
      throw Automation::AutomationError("no file");
    });
    return;
  }
  Export::XlsxExport result = Export::XlsxExport::kUnwritten;
  const auto save = [&](const std::string& into, std::string& cause) {
    result = Export::ExportToXlsx(data, into, target.name, cause);
    return result == Export::XlsxExport::kWritten;
  };
  std::string error;
  if (Export::ReplaceFile(path, save, error)) {
    written = path;
    return;
  }
  if (result != Export::XlsxExport::kStopped) data.dialog->ShowError("Error Loading Data.");
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

QString ExportToExcel(CMainDoc& document, const Database::CopyAddress& shown, QWidget* parent,
                      const OpenWithDesktop& open) {
  Platform::Prompts& prompts = *document.Services().prompts;
  // The worker reads a copy of the forecast of its own, so nothing the window does while it runs
  // changes figures under it.
  const Database::CPERT copy = document.Forecast().Clone();
  const ExportTarget target{QFile::encodeName(Platform::DocumentsFolder()).toStdString(),
                            QFileInfo(document.Title()).completeBaseName().toStdString()};
  std::string written;
  Dialog::CExcel_Export_Dlg dialog(
      prompts, [&target, &written](Database::CExcelThreadData& data) { ExportInto(data, target, written); }, parent);
  dialog.ThreadData().workbook = &copy;
  dialog.ThreadData().lastModified = document.Settings().lastModified;
  dialog.ThreadData().shown = shown;
  dialog.exec();
  if (written.empty()) return {};
  const QString path = QFile::decodeName(written.c_str());
  if (!open(path))
    prompts.Ask({"Excel Export",
                 "No application is set to open spreadsheets. The exported workbook is saved as\n" + path,
                 Platform::PromptButtons::Ok, Platform::PromptIcon::Information});
  return path;
}

void InstallExportCommand(CMainFrame& frame, CMainDoc& document, ShownCopyOf shown, OpenWithDesktop open) {
  if (!open) open = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
  frame.SetCommand(
      Command::ExportToExcel, [&frame, &document, shown, open] { ExportToExcel(document, shown(), &frame, open); },
      [] { return true; });
}
