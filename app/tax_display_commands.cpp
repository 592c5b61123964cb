/*
 * Builds the handlers that open the two dialogs on the document's workbook and mark the document
 * modified when they are accepted. One Tax Setup handler serves both the frame's action and the
 * statement view's callback, so both behave alike. The handlers hold references to the frame,
 * document and view, which must outlive them.
 */
#include "app/tax_display_commands.h"

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "dialogs/display_options_dlg.h"
#include "dialogs/tax_setup_dlg.h"
#include "view/main_view.h"

void InstallTaxAndDisplayCommands(CMainFrame& frame, CMainDoc& document, const CMainView& view,
                                  View::StatementCommands& commands, Dialog::DialogRunner runDialog) {
  auto always = [] { return true; };
  // Saves inside the dialog mark the document modified as they go; OK marks it once more.
  auto setupTax = [&frame, &document, &view, runDialog] {
    // The callback marks the document at once, so it stays modified even if the dialog is then
    // cancelled after a save.
    Dialog::CTax_Setup_Dlg dialog(document.Workbook(), view.Copy(), *document.Services().prompts,
                                  [&document] { document.SetModifiedFlag(true); }, runDialog, &frame);
    if (runDialog(dialog) == QDialog::Accepted) document.SetModifiedFlag(true);
  };
  frame.SetCommand(Command::TaxSetup, setupTax, always);
  commands.setupTax = setupTax;
  frame.SetCommand(Command::DisplayOptions, [&frame, &document, &view, runDialog] {
    Dialog::CDisplay_Options_dlg dialog(document.Workbook(), view.Copy(), &frame);
    if (runDialog(dialog) != QDialog::Accepted) return;
    document.SetModifiedFlag(true);
  }, always);
}
