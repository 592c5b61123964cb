#pragma once
// "Edit Item": from the Item menu, its toolbar and the statement's right-click menu, and by a double
// click on a statement row, the item editor opens on the selected line (the bank account line when
// none is selected) of the current year.
#include "view/statement_commands.h"

class CMainDoc;
class CMainFrame;
class CVantrellBasView;

// Gives the frame the Edit Item command and the view's commands the editor they open.
void InstallEditItemCommand(CMainFrame& frame, CVantrellBasView& view, CMainDoc& document,
                            View::StatementCommands& commands);

// Runs the item editor modally on a line; every save marks the document modified and repaints the view.
void RunItemEditor(CMainDoc& document, CVantrellBasView& view, const View::ItemEditorRequest& request);
