#pragma once
// The year commands: Add Year, Edit Year (also a double click on a year tab) and Remove Year, with
// their enable rules, on the frame's actions and the statement view's callbacks.
#include "dialogs/dialog_runner.h"
#include "view/statement_commands.h"

class CMainDoc;
class CMainFrame;
class CVantrellBasView;

// runDialog runs the Year dialogs (modally on the screen, or by a test's script).
void InstallYearCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view,
                         View::StatementCommands& commands, Dialog::DialogRunner runDialog);
