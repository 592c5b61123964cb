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

using Database::ObjectKind;

// The scenarios of view 0, or the companies of its weighted scenario: every copy orders them alike.
template <class Visit>
auto WithList(const Database::CPERT& pert, ObjectKind kind, Visit visit) {
  const Database::CTabView& view = pert.GetView(0);
  return kind == ObjectKind::Scenario ? visit(view.scenarios) : visit(view.GetScenario(-1).companies);
}

// The object at an index of the list (-1 the combined one), or null.
const Database::CBase* ObjectAt(const Database::CPERT& pert, ObjectKind kind, int index) {
  return WithList(pert, kind, [index](const auto& list) -> const Database::CBase* {
    return index + 1 >= 0 && index + 1 < static_cast<int>(list.size()) ? list[index + 1].get() : nullptr;
  });
}

// Where the object now stands (-1 the combined one); none when it is gone.
std::optional<int> IndexOfObject(const Database::CPERT& pert, ObjectKind kind, const Database::CBase* object) {
  return WithList(pert, kind, [object](const auto& list) -> std::optional<int> {
    for (int p = 0; p < static_cast<int>(list.size()); ++p)
      if (list[p].get() == object) return p - 1;
    return std::nullopt;
  });
}

Database::CopyAddress WithIndex(Database::CopyAddress copy, ObjectKind kind, int index) {
  (kind == ObjectKind::Scenario ? copy.scenario : copy.company) = index;
  return copy;
}

class WhatIfCommands {
 public:
  WhatIfCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, Dialog::DialogRunner runDialog)
      : frame_(frame), document_(document), view_(view), runDialog_(std::move(runDialog)) {}

  void ManageCopies(ObjectKind kind);
  void AdjustFigures();
  // The copy shown is a real one with years.
  bool CanAdjustFigures() const;

 private:

  CMainFrame& frame_;
  CMainDoc& document_;
  CVantrellBasView& view_;
  Dialog::DialogRunner runDialog_;
};

void WhatIfCommands::ManageCopies(ObjectKind kind) {
  const auto shownIndex = [this, kind] {
    return kind == ObjectKind::Scenario ? view_.Copy().scenario : view_.Copy().company;
  };
  // The window goes on showing the scenario or company it showed wherever a move or a removal of
  // another puts it, shows the first when that one is removed, and shows a new one at once.
  const Database::CBase* shown = ObjectAt(document_.Workbook(), kind, shownIndex());
  auto change = [this, kind, &shown, shownIndex](const QString& stepName, std::optional<int> added,
                                                  const std::function<bool()>& write) {
    {
      // Each change in the dialog is an undo step of its own, opened before the change is written and
      // marked as any edit is.
      UndoHistory::Step step(document_.History(), stepName, true);
      if (!write()) return;
      document_.SetModifiedFlag(true);
    }
    const std::optional<int> index = added ? added : IndexOfObject(document_.Workbook(), kind, shown);
    view_.SetCopy(WithIndex(view_.Copy(), kind, index.value_or(0)));
    shown = ObjectAt(document_.Workbook(), kind, shownIndex());
  };
  Dialog::CCopy_List_Dlg dialog(document_.Workbook(), kind, std::max(shownIndex(), 0), change, runDialog_,
                                *document_.Services().prompts, &frame_);
  runDialog_(dialog);
}

bool WhatIfCommands::CanAdjustFigures() const {
  return !view_.Copy().Computed() && document_.Workbook().YearCount() > 0;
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
      Command::Scenarios, [commands] { commands->ManageCopies(ObjectKind::Scenario); },
      [&document] { return document.Workbook().ScenarioCount() > 0; });
  frame.SetCommand(
      Command::Companies, [commands] { commands->ManageCopies(ObjectKind::Company); },
      [&document] { return document.Workbook().CompanyCount() > 0; });
  frame.SetCommand(
      Command::AdjustFigures, [commands] { commands->AdjustFigures(); },
      [commands] { return commands->CanAdjustFigures(); });
}
