#include "app/what_if_commands.h"

#include <memory>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "app/undo_history.h"
#include "dialogs/adjust_figures_dlg.h"
#include "dialogs/copy_list_dlg.h"
#include "model/adjust_figures.h"
#include "view/vantrell_bas_view.h"

namespace {

class WhatIfCommands {
 public:
  WhatIfCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, Dialog::DialogRunner runDialog)
      : frame_(frame), document_(document), view_(view), runDialog_(std::move(runDialog)) {}

  void ManageCopies(Database::ObjectKind kind);
  void AdjustFigures();
  // The copy shown is a real one with years.
  bool CanAdjustFigures() const;

 private:

  CMainFrame& frame_;
  CMainDoc& document_;
  CVantrellBasView& view_;
  Dialog::DialogRunner runDialog_;
};

void WhatIfCommands::ManageCopies(Database::ObjectKind kind) {
  const Database::CopyAddress& shown = view_.Copy();
  const int selected = kind == Database::ObjectKind::Scenario ? shown.scenario : shown.company;
  // Each change in the dialog is an undo step of its own, marked as any edit is.
  auto changed = [this](const QString& stepName, std::optional<int>) {
    UndoHistory::Step step(document_.History(), stepName, true);
    document_.SetModifiedFlag(true);
  };
  Dialog::CCopy_List_Dlg dialog(document_.Workbook(), kind, std::max(selected, 0), changed, runDialog_,
                                *document_.Services().prompts, &frame_);
  runDialog_(dialog);
}

bool WhatIfCommands::CanAdjustFigures() const {
  const Database::CopyAddress& shown = view_.Copy();
  return shown.scenario >= 0 && shown.company >= 0 && document_.Workbook().YearCount() > 0;
}

void WhatIfCommands::AdjustFigures() {
  std::optional<std::pair<int, int>> selected;
  if (view_.SelectedLineType() >= 0) selected = std::pair{view_.SelectedLineType(), view_.SelectedLinePosition()};
  const Database::CPERT& forecast = document_.Forecast();
  Dialog::CAdjust_Figures_Dlg dialog(forecast,
                                     Dialog::AdjustFiguresStateOf(forecast, view_.Copy(), selected, view_.YearIndex()),
                                     *document_.Services().prompts, &frame_);
  if (runDialog_(dialog) != QDialog::Accepted) return;
  if (Adjust::AdjustFigures(document_.Workbook(), Dialog::RequestOf(dialog.State())) == Adjust::Status::kAdjusted)
    document_.SetModifiedFlag(true);
}

}  // namespace

void InstallWhatIfCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view,
                           Dialog::DialogRunner runDialog) {
  auto commands = std::make_shared<WhatIfCommands>(frame, document, view, std::move(runDialog));
  frame.SetCommand(
      Command::Scenarios, [commands] { commands->ManageCopies(Database::ObjectKind::Scenario); },
      [&document] { return document.Workbook().ScenarioCount() > 0; });
  frame.SetCommand(
      Command::Companies, [commands] { commands->ManageCopies(Database::ObjectKind::Company); },
      [&document] { return document.Workbook().CompanyCount() > 0; });
  frame.SetCommand(
      Command::AdjustFigures, [commands] { commands->AdjustFigures(); },
      [commands] { return commands->CanAdjustFigures(); });
}
