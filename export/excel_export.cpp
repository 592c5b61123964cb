/*
 * Drives a spreadsheet application to write one sheet per scenario, company and year.
 * ExcelExportThread starts the application, cuts the new workbook down to one sheet, adds and
 * fills the sheets in order, then removes the leftover sheet and shows the result. A failure while
 * creating the workbook or writing a sheet ends the run through GiveUp(); a failure to remove
 * sheets is only reported. The reporter receives both progress and messages.
 */
#include "export/excel_export.h"

#include <exception>

#include "model/company.h"
#include "model/pert.h"
#include "model/scenario.h"
#include "model/tab_view.h"
#include "model/year.h"

namespace Export {

namespace {

// With two or more real entries the combined one (index -1) comes first.
int FirstIndex(int count) { return count < 2 ? 0 : -1; }
// Matches the range that FirstIndex() opens: three entries run from -1 to 2, which is four; a
// single entry stays one.
int WithCombined(int count) { return count > 1 ? count + 1 : count; }

constexpr const char* kRemoveSheetsFailed = "Unable to remove default worksheet.";

// Deletes sheets from the end while more than `keep` remain, the first one always staying.
void RemoveSheetsAfter(Automation::Sheets& sheets, int keep) {
  // Going from the last sheet down keeps the remaining numbers valid: with three sheets and keep
  // 1, it deletes 3 and then 2.
  for (int n = sheets.Count(); n > 1 && keep < n; --n) sheets.Item(n).Delete();
}

// Gives the user the hidden application after a failure.
void GiveUp(Automation::Application& application) {
  // The exception is swallowed so that the caller can still return the application.
  try {
    application.SetUserControl(true);
  } catch (const std::exception&) {
  }
}

enum class SheetResult { kWritten, kStop };

SheetResult WriteSheet(Automation::Application& application, Automation::Sheets& sheets, int number,
                       const SheetSource& source, ExportReporter& reporter) {
  try {
    // Relies on the sheet just added standing at this one-based position.
    Automation::Worksheet& sheet = sheets.Item(number);
    WriteNameAndHeader(sheet, source, reporter);
    const int firstDataColumn = WriteHeadings(sheet, source, reporter);
    // A negative column means the headings failed, so neither panes nor data are attempted.
    if (firstDataColumn < 0) return SheetResult::kStop;
    FreezePanes(application, sheet, firstDataColumn);
    return WriteData(sheet, source, firstDataColumn, reporter) ? SheetResult::kWritten : SheetResult::kStop;
  } catch (const std::exception&) {
    reporter.ShowError("Error Loading Data.");
    return SheetResult::kStop;
  }
}

}  // namespace

int ExportSheetCount(const Database::CPERT& workbook) {
  // The product assumes that every scenario has the same companies and every company the same
  // years.
  return WithCombined(workbook.ScenarioCount()) * WithCombined(workbook.CompanyCount()) * workbook.YearCount();
}

std::unique_ptr<Automation::Application> ExcelExportThread(const Database::CExcelThreadData& data,
                                                           const ApplicationFactory& start) {
  ExportReporter& reporter = *data.dialog;
  const Database::CPERT& workbook = *data.workbook;
  // One step per sheet plus three: application started, workbook prepared, workbook finished. Two
  // scenarios, one company and five years give 3 × 1 × 5 = 15 sheets and a range of 18.
  reporter.SetProgressRange(ExportSheetCount(workbook) + 3);
  std::unique_ptr<Automation::Application> application;
  try {
    application = start();
  } catch (const std::exception&) {
    reporter.ShowError("Could not start Excel.");
    return nullptr;
  }
  if (!application) {
    reporter.ShowError("Couldn't Open Excel");
    return nullptr;
  }
  reporter.StepProgress();

  Automation::Sheets* sheets = nullptr;
  try {
    application->SetVisible(false);
    Automation::Workbook& book = application->AddWorkbook();
    // Must come before the first formula is written, since formulas are read in the style then in
    // force.
    application->SetReferenceStyle(Automation::xlR1C1);
    sheets = &book.Worksheets();
  } catch (const std::exception&) {
    reporter.ShowError("Error Creating Workbook.");
    GiveUp(*application);
    return application;
  }
  try {
    // If this fails the export goes on, and the second removal at the end tries again with the
    // sheets left over.
    RemoveSheetsAfter(*sheets, 1);
  } catch (const std::exception&) {
    reporter.ShowError(kRemoveSheetsFailed);
  }
  reporter.StepProgress();

  const Database::CTabView& view = workbook.GetView(data.shown.view);
  int written = 0;
  int shownSheet = 0;
  for (int j = FirstIndex(view.ScenarioCount()); j < view.ScenarioCount(); ++j) {
    const Database::CScenario& scenario = view.GetScenario(j);
    for (int k = FirstIndex(scenario.CompanyCount()); k < scenario.CompanyCount(); ++k) {
      const Database::CCompany& company = scenario.GetCompany(k);
      for (int l = 0; l < company.YearCount(); ++l) {
        if (!AddSheet(*sheets, reporter)) {
          GiveUp(*application);
          return application;
        }
        ++written;
        // Only the first year of the shown copy counts. The number is one-based, so 0 means that
        // copy was not met.
        if (j == data.shown.scenario && k == data.shown.company && l == 0) shownSheet = written;
        const SheetSource source{workbook, scenario, company, company.GetYear(l), j < 0 || k < 0, data.lastModified};
        if (WriteSheet(*application, *sheets, written, source, reporter) == SheetResult::kStop) {
          GiveUp(*application);
          return application;
        }
        reporter.StepProgress();
      }
    }
  }

  try {
    // The sheet left from the new workbook sits after the written ones.
    RemoveSheetsAfter(*sheets, written);
    // The first real copy opens where the export always left it; another copy on its first sheet.
    if (shownSheet > 0 && !(data.shown == Database::CopyAddress{})) sheets->Item(shownSheet).Select();
    // Every formula is in place by now, so the user gets the usual A1 style.
    application->SetReferenceStyle(Automation::xlA1);
  } catch (const std::exception&) {
    reporter.ShowError(kRemoveSheetsFailed);
  }
  reporter.StepProgress();
  try {
    application->SetVisible(true);
    application->SetUserControl(true);
  } catch (const std::exception&) {
  }
  return application;
}

}  // namespace Export
