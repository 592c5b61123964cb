#pragma once
// Help > "Check For Updates", always enabled: the update check with the frame as owner. When it
// has started an installer, the frame closes as File > Exit does, so that the installer can
// replace the program.
#include <functional>

#include "app/update_check.h"

class CMainFrame;

// services is asked each time the command runs, so that a changed profile takes effect.
void InstallUpdateCommand(CMainFrame& frame,
                          std::function<UpdateCheck::Services()> services = UpdateCheck::Services::Installed);
