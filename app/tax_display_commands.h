#pragma once
// The Tax Setup and Display Options commands on the frame's actions and the statement view's callbacks.
#include "dialogs/dialog_runner.h"
#include "view/statement_commands.h"

class CMainDoc;
class CMainFrame;
class CMainView;

// runDialog runs the Tax Setup, Tax Rate and Display Options dialogs, which show the view's copy.
void InstallTaxAndDisplayCommands(CMainFrame& frame, CMainDoc& document, const CMainView& view,
                                  View::StatementCommands& commands, Dialog::DialogRunner runDialog);
