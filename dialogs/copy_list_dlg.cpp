/*
 * Shows the list of scenarios or companies and turns its buttons into changes of the workbook. A
 * button's method gathers its input from the entry dialog or a yes/no question and hands a write
 * function to Apply. Apply runs it, through the caller's Change callback when there is one, then
 * reports a failure or reads the list again. The state held here is a snapshot: the writes take
 * their index from it, so it is replaced by Reload after a write, not before. With one kind value
 * the same code serves both dialogs.
 */
#include "dialogs/copy_list_dlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/edit_item_state.h"

namespace Dialog {

namespace {

// The button has no parent yet; it gets one when the column joins the dialog's layout.
// Auto-default is off because Qt turns it on for push buttons in a dialog, and Enter would then
// press whichever button has the focus instead of Close.
QPushButton* Button(const char* text, const char* objectName, QVBoxLayout* column) {
  auto* button = new QPushButton(text);
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  column->addWidget(button);
  return button;
}

}  // namespace

CCopy_List_Dlg::CCopy_List_Dlg(Database::CPERT& pert, Database::ObjectKind kind, int selected, Change change,
                               DialogRunner runDialog, Platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent), pert_(pert), change_(std::move(change)), runDialog_(std::move(runDialog)),
      prompts_(prompts) {
  // The kind is stored first because Reload and the button methods read it back from the state.
  state_.kind = kind;
  const bool scenario = kind == Database::ObjectKind::Scenario;
  setObjectName(scenario ? "scenariosDialog" : "companiesDialog");
  setWindowTitle(CopyListTitle(kind));
  list_ = new QListWidget;
  list_->setObjectName("copyList");
  note_ = new QLabel;
  note_->setObjectName("weightsNote");
  note_->setWordWrap(true);
  auto* column = new QVBoxLayout;
  connect(Button("&Add...", "addButton", column), &QPushButton::clicked, this, &CCopy_List_Dlg::Add);
  connect(Button("&Rename...", "renameButton", column), &QPushButton::clicked, this, &CCopy_List_Dlg::Rename);
  connect(Button(scenario ? "&Weight..." : "&Factor...", "valueButton", column), &QPushButton::clicked, this,
          &CCopy_List_Dlg::SetValue);
  remove_ = Button("Re&move", "removeButton", column);
  connect(remove_, &QPushButton::clicked, this, &CCopy_List_Dlg::Remove);
  up_ = Button("Move &Up", "upButton", column);
  connect(up_, &QPushButton::clicked, this, [this] { Move(-1); });
  down_ = Button("Move &Down", "downButton", column);
  connect(down_, &QPushButton::clicked, this, [this] { Move(1); });
  column->addStretch();
  QPushButton* close = Button("&Close", "closeButton", column);
  // Enter closes the dialog; the changes are already in the workbook by then, so there is nothing
  // to confirm.
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* left = new QVBoxLayout;
  left->addWidget(list_);
  left->addWidget(note_);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(column);
  // Qt reports row -1 when no row is current. The last index is kept then, so that the state does
  // not point before the first entry.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) state_.selected = row;
    UpdateButtons();
  });
  // This comes last, since it fills the list and note and sets the buttons made above.
  Reload(selected);
}

// The index is clamped by CopyListStateOf, so a caller may pass one that no longer exists, such as
// the old last row after a removal.
void CCopy_List_Dlg::Reload(int selected) {
  state_ = CopyListStateOf(pert_, state_.kind, selected);
  // Clearing and refilling would send currentRowChanged and write passing rows into the state just
  // read. With the list silent, the buttons have to be updated by hand at the end.
  const QSignalBlocker blocker(list_);
  list_->clear();
  for (int i = 0; i < static_cast<int>(state_.entries.size()); ++i)
    list_->addItem(QString::fromStdString(EntryText(state_, i)));
  list_->setCurrentRow(state_.selected);
  const std::string note = WeightsNote(state_);
  note_->setText(QString::fromStdString(note));
  note_->setVisible(!note.empty());
  UpdateButtons();
}

void CCopy_List_Dlg::UpdateButtons() {
  remove_->setEnabled(CanRemove(state_));
  up_->setEnabled(CanMoveUp(state_));
  down_->setEnabled(CanMoveDown(state_));
}

// The fields are taken while the dialog still exists on the stack. Cancelling gives no value, on
// which the callers return before Apply, so no change step is begun.
std::optional<CopyFields> CCopy_List_Dlg::AskFields(CopyEntry entry, CopyFields preset, int except) {
  CCopy_Entry_Dlg dialog(pert_, state_.kind, entry, std::move(preset), except, prompts_, this);
  if (runDialog_(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Fields();
}

// The write returns 0 for success, while the Change callback expects true, so the wrapper
// translates and keeps the code for the check below. On failure the message comes first and the
// old selection stays; on success `select` becomes the current row.
void CCopy_List_Dlg::Apply(const std::function<int()>& write, const char* failure, const QString& stepName, int select,
                           std::optional<int> show) {
  int result = 0;
  const std::function<bool()> written = [&write, &result] {
    result = write();
    return result == 0;
  };
  if (change_)
    change_(stepName, show, written);
  else
    written();
  if (result != 0) {
    prompts_.Ask({"Error", failure, Platform::PromptButtons::Ok, Platform::PromptIcon::Error});
    Reload(state_.selected);
    return;
  }
  Reload(select);
}

void CCopy_List_Dlg::Add() {
  const std::optional<CopyFields> fields = AskFields(CopyEntry::kAdd, NewCopyFields(pert_, state_.kind), -1);
  if (!fields) return;
  const bool scenario = state_.kind == Database::ObjectKind::Scenario;
  // AddCopy appends, so the present count is the index of the new entry: with two entries, 0 and
  // 1, the new one is 2. It is both the row to select and the index passed on to be shown.
  const int added = static_cast<int>(state_.entries.size());
  Apply([&] { return AddCopy(pert_, state_, *fields); }, "Failed to Add", scenario ? "Add Scenario" : "Add Company",
        added, added);
}

void CCopy_List_Dlg::Rename() {
  if (state_.entries.empty()) return;
  CopyFields preset;
  preset.name = state_.entries[state_.selected].name;
  // Passing the selected index as `except` lets the user keep the entry's own name.
  const std::optional<CopyFields> fields = AskFields(CopyEntry::kRename, preset, state_.selected);
  if (!fields) return;
  const bool scenario = state_.kind == Database::ObjectKind::Scenario;
  Apply([&] { return RenameCopy(pert_, state_, fields->name); }, "Failed to Rename",
        scenario ? "Rename Scenario" : "Rename Company", state_.selected, std::nullopt);
}

void CCopy_List_Dlg::SetValue() {
  if (state_.entries.empty()) return;
  const CopyListEntry& entry = state_.entries[state_.selected];
  CopyFields preset;
  preset.weight = entry.weight;
  // The factor is turned into hundredths of a percent, the unit of the entry dialog: a factor of
  // 0.5 is 50 percent, held as 5000.
  preset.factorPercent = StoredHundredths(entry.factor * 100.0);
  const std::optional<CopyFields> fields = AskFields(CopyEntry::kValue, preset, state_.selected);
  if (!fields) return;
  const bool scenario = state_.kind == Database::ObjectKind::Scenario;
  Apply([&] { return SetCopyValue(pert_, state_, *fields); }, "Failed to Change",
        scenario ? "Scenario Weight" : "Company Factor", state_.selected, std::nullopt);
}

void CCopy_List_Dlg::Remove() {
  // Remove is public and can be called without its button, so the rule that one entry must stay is
  // checked before the question is asked.
  if (!CanRemove(state_)) return;
  // The name is filled in last, so that a "%1" within it is not taken for a place still to be
  // filled.
  const QString question = QString("Remove the %1 \"%2\" and all its figures?")
                               .arg(CopyWord(state_.kind))
                               .arg(QString::fromStdString(state_.entries[state_.selected].name));
  if (prompts_.Ask({"Confirmation", question, Platform::PromptButtons::YesNo, Platform::PromptIcon::Question}) !=
      Platform::PromptAnswer::Yes)
    return;
  const bool scenario = state_.kind == Database::ObjectKind::Scenario;
  // The entry before the removed one is selected: removing index 2 selects 1. Removing index 0
  // selects 0 again, which is then the entry that followed it.
  const int next = std::max(0, state_.selected - 1);
  Apply([this] { return RemoveCopy(pert_, state_); }, "Failed to Delete",
        scenario ? "Remove Scenario" : "Remove Company", next, std::nullopt);
}

// The selection follows the moved entry: index 2 with step -1 is selected at 1. A step past either
// end is refused by MoveCopy and reported as a failure.
void CCopy_List_Dlg::Move(int step) {
  const bool scenario = state_.kind == Database::ObjectKind::Scenario;
  const int to = state_.selected + step;
  Apply([this, step] { return MoveCopy(pert_, state_, step); }, "Failed to Move",
        scenario ? "Move Scenario" : "Move Company", to, std::nullopt);
}

}  // namespace Dialog
