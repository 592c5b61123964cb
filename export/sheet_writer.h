#pragma once
// The operations that write one exported sheet, called in this order for each sheet: add sheet,
// name and header block, headings, freeze panes, data. Each reports its own failures through the
// reporter; the formatting steps inside them report and go on.
#include <cstdint>
#include <string>

#include "export/automation.h"

namespace Database {
class CPERT;
class CScenario;
class CCompany;
class CYear;
}  // namespace Database

namespace Export {

// Where the export's messages and progress go (the progress dialog, or a command line).
class ExportReporter {
 public:
  virtual ~ExportReporter() = default;
  virtual void ShowError(const std::string& text) = 0;  // caption "Error", OK, error icon
  virtual void SetProgressRange(int upper) = 0;
  virtual void StepProgress() = 0;
};

// What one sheet is written from.
struct SheetSource {
  const Database::CPERT& workbook;
  const Database::CScenario& scenario;
  const Database::CCompany& company;
  const Database::CYear& year;
  bool combined = false;              // the weighted scenario or the consolidated company
  std::int64_t lastModified = -1;     // seconds since 1970; -1 never
};

// "2010;Scenario 1;Company 1" without \ / ? * [ ], cut to 31 characters.
std::string SheetName(int yearNumber, const std::string& scenario, const std::string& company);

// The figures' number format for the Brackets and Cents settings.
std::string FiguresNumberFormat(bool brackets, bool cents);

// Selects the last sheet and adds one before it; false after "Could not add sheet.".
bool AddSheet(Automation::Sheets& sheets, ExportReporter& reporter);

// The sheet's name and rows 1 to 5; raises AutomationError (the caller reports it).
void WriteNameAndHeader(Automation::Worksheet& sheet, const SheetSource& source, ExportReporter& reporter);

// Labels, styles and the columns left of the figures; the 0-based column of the first month, or -1
// after "Could not load headings.".
int WriteHeadings(Automation::Worksheet& sheet, const SheetSource& source, ExportReporter& reporter);

// Keeps rows 1 to 7 and the columns left of the figures in view.
void FreezePanes(Automation::Application& application, Automation::Worksheet& sheet, int firstDataColumn);

// Figures, formulas and the number format; false after "Could not load data.".
bool WriteData(Automation::Worksheet& sheet, const SheetSource& source, int firstDataColumn, ExportReporter& reporter);

}  // namespace Export
