#pragma once
// The what-if commands: Cashflow > Scenarios... and Companies..., which add, rename, weigh, remove and
// move the real copies, and Item > Adjust Figures... on the copy shown.
#include "dialogs/dialog_runner.h"

class CMainDoc;
class CMainFrame;
class CVantrellBasView;

// runDialog runs the Scenarios, Companies, entry and Adjust Figures dialogs.
void InstallWhatIfCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view,
                           Dialog::DialogRunner runDialog);
