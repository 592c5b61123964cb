#pragma once
// The commands of the actual figures: View > Expected, Actual and Variance (which set the statement
// shows, remembered for the user), Cashflow > Actuals Up To... and File > Import Bank Statement...
#include "dialogs/dialog_runner.h"

class CMainDoc;
class CMainFrame;
class CVantrellBasView;

namespace Platform {
class ProfileSettings;
}

// The set of figures last shown, kept in the user's settings.
inline constexpr const char* kFigureSetEntry = "Figures";

// runDialog runs the Actuals Up To, Import Bank Statement and Match Description dialogs.
void InstallActualsCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view,
                            Dialog::DialogRunner runDialog);
