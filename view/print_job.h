#pragma once
// Printing the workbook on a QPrinter: the paper's drawing rectangle from the workbook's margins,
// and every page of a print job drawn by the statement and graph painters. Printing, the preview
// and PDF files all come here.
#include <optional>

#include "view/layout/print_pages.h"

class QPainter;
class QPrinter;

namespace Database {
class CPERT;
struct DocumentSettings;
}  // namespace Database

namespace View {

// The printer's sheet in device units, as the printable area is worked out from it.
Layout::Paper PaperOf(const QPrinter& printer);

// Draws one laid-out page of a job: the frame with its year's tab, then the statement rows or the
// graph page.
void PaintPrintedPage(QPainter& painter, const Layout::PageLayout& page, const Database::DocumentSettings& settings);

// Prints the job's pages of a recalculated workbook on a printer that is set up but not yet begun;
// the number of pages printed (0 when the choice has nothing to print, and then the printer is never
// begun), or nothing when the printer could not start or finish.
std::optional<int> PrintWorkbook(QPrinter& printer, const Database::CPERT& pert,
                                 const Database::DocumentSettings& settings, const Layout::PrintChoice& choice,
                                 int savedYear);

}  // namespace View
