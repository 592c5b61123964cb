#pragma once
// Export To Excel: the workbook goes into a new .xlsx file, one sheet per scenario × company × year,
// written on a worker thread behind the "Excel Export" progress dialog, then opened with the
// desktop's spreadsheet application.
#include <QString>
#include <functional>

#include "model/shown_copy.h"

class CMainDoc;
class CMainFrame;
class QWidget;

// Opens a file with the desktop's application for its type; false when there is none.
using OpenWithDesktop = std::function<bool(const QString& path)>;

// The copy of the workbook the window shows.
using ShownCopyOf = std::function<Database::CopyAddress()>;

// Gives the frame the command, always enabled; the file opens on the sheet of the copy shown. Without
// an opener the desktop's is used.
void InstallExportCommand(CMainFrame& frame, CMainDoc& document, ShownCopyOf shown, OpenWithDesktop open = {});

// Runs the export of the document's workbook with its dialog over `parent`; the path of the file
// written, or empty when the export did not finish.
QString ExportToExcel(CMainDoc& document, const Database::CopyAddress& shown, QWidget* parent,
                      const OpenWithDesktop& open);
