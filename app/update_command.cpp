/*
 * Registers a command that passes freshly obtained services to CAutoUpdate::Run and closes the
 * frame when that returns true.
 */
#include "app/update_command.h"

#include "app/auto_update.h"
#include "app/command_ids.h"
#include "app/main_frame.h"

void InstallUpdateCommand(CMainFrame& frame, std::function<UpdateCheck::Services()> services) {
  frame.SetCommand(
      Command::CheckForUpdates,
      [&frame, services = std::move(services)] {
        if (CAutoUpdate::Run(&frame, services())) frame.close();
      },
      [] { return true; });
}
