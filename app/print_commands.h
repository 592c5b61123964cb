#pragma once
// File > "&Print...", "Print Pre&view", "P&rint Setup..." and "Page Setup": the Printing Options
// dialog before every print and preview, the printer dialog (which offers a PDF file as well), the
// preview, and the workbook's page margins; and printing from the command line without a window.
#include <QString>
#include <functional>

#include "dialogs/dialog_runner.h"
#include "view/layout/print_pages.h"

class CMainDoc;
class CMainFrame;
class CVantrellBasView;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

// The platform's printing dialogs, which tests replace.
struct PrintDialogs {
  // The printer dialog, proposing `proposedFile` for a PDF; false when it was cancelled.
  std::function<bool(QPrinter& printer, const QString& proposedFile, QWidget* parent)> choosePrinter;
  // The paper and orientation of the printer ("P&rint Setup...").
  std::function<void(QPrinter& printer, QWidget* parent)> setUpPrinter;
  // Shows the preview until the user closes it.
  std::function<void(QPrintPreviewDialog& preview)> showPreview;
  // Runs the Printing Options and Page Setup dialogs.
  Dialog::DialogRunner run;
};

// Gives the frame the four commands, always enabled. Dialogs left empty are the platform's.
void InstallPrintCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, PrintDialogs dialogs = {});

struct PrintOutcome {
  int pages = 0;
  QString error;  // why nothing or not everything was printed; empty on success
};

// Prints the document's workbook on a set-up printer. A PDF file is written to a temporary file in
// its folder and takes the file's place only once whole, so a failure leaves no half-written file and
// keeps an older file of that name as it was.
PrintOutcome PrintDocument(QPrinter& printer, CMainDoc& document, const Layout::PrintChoice& choice, int savedYear);

// Printing for "-p FILE" and "--print-to PRINTER_OR_FILE.pdf FILE": every year, then the graph page
// when a series is shown, to a .pdf file, a named printer, or with no name the default printer, or a
// PDF in the documents folder when there is none. Reports the pages printed on the output stream and a
// failure on the error stream; false on failure.
bool PrintFromCommandLine(CMainDoc& document, const QString& printer);
