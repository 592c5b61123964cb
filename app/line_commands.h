#pragma once
// The line commands: Add, Merge, Delete, Hide and Unhide Item, from the Item menu, the accelerators,
// the Item toolbar and the statement's right-click menu.
#include <QString>

#include "dialogs/years_group.h"
#include "model/object_address.h"

class CMainDoc;
class CMainFrame;
class CMainView;
namespace View {
struct StatementCommands;
}

// The document's line operations. Each marks the document modified for every change it makes
// and reports a failure of the model in the system's own message.

// Appends a line of that type to every year; false when the model refused it.
bool AddDocumentLine(CMainDoc& document, const QString& name, int lineType);
// Asks "Are you sure you want to delete the current item?" and removes the line from every year;
// "Failed to Delete" when the model cannot. True when the line was removed.
bool DeleteDocumentLine(CMainDoc& document, int lineType, int position);
// Hides the line the address names (company, scenario and view given) in its own year, or in
// every year of that company. Returns the number of years changed.
int HideDocumentLine(CMainDoc& document, const Database::CObjectAddress& line, Dialog::Years years);
// Clears the hidden flag of the line the address names and, with "All", of that line in every year of
// its company; "Failed to Unhide item" when the address names no line.
bool UnhideDocumentLine(CMainDoc& document, const Database::CObjectAddress& line, Dialog::Years years);

// Gives the frame the five commands with the view's enable rules, and the view the dialogs they
// open. The commands act on company 0 of scenario 0 of view 0.
void InstallLineCommands(CMainFrame& frame, CMainDoc& document, CMainView& view, View::StatementCommands& commands);
