#pragma once
// The Tax Setup and Display Options commands on the frame's actions and the statement view's callbacks.
#include "dialogs/dialog_runner.h"
#include "view/statement_commands.h"

class CMainDoc;
class CMainFrame;

// runDialog runs the Tax Setup, Tax Rate and Display Options dialogs.
void InstallTaxAndDisplayCommands(CMainFrame& frame, CMainDoc& document, View::StatementCommands& commands,
                                  Dialog::DialogRunner runDialog);
