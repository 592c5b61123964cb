/*
 * Asks for the name, the weight or factor, or both, of a scenario or company, depending on the
 * entry. The constructor creates only the fields that the entry needs, and accept checks those
 * that exist, name first, and stores them in fields_. The first problem found returns early and
 * keeps the dialog open. The preset values remain for whatever was not asked.
 */
#include "dialogs/copy_entry_dlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/edit_item_state.h"
#include "dialogs/field_validation.h"
#include "dialogs/ok_cancel_buttons.h"

namespace Dialog {

namespace {

constexpr int kMaxNameLength = 250;

QString Title(Database::ObjectKind kind, CopyEntry entry) {
  const bool scenario = kind == Database::ObjectKind::Scenario;
  switch (entry) {
    case CopyEntry::kAdd:
      return scenario ? "Add Scenario" : "Add Company";
    case CopyEntry::kRename:
      return scenario ? "Rename Scenario" : "Rename Company";
    case CopyEntry::kValue:
      break;
  }
  return scenario ? "Weight" : "Factor";
}

}  // namespace

// The workbook is used again in accept to check the name, so it and the prompts must outlive the
// dialog.
CCopy_Entry_Dlg::CCopy_Entry_Dlg(const Database::CPERT& pert, Database::ObjectKind kind, CopyEntry entry,
                                 CopyFields preset, int except, Platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent), pert_(pert), kind_(kind), entry_(entry), fields_(std::move(preset)), except_(except),
      prompts_(prompts) {
  setObjectName("copyEntryDialog");
  setWindowTitle(Title(kind, entry));
  const bool scenario = kind == Database::ObjectKind::Scenario;
  auto* form = new QFormLayout;
  if (entry != CopyEntry::kValue) {
    name_ = new QLineEdit(QString::fromStdString(fields_.name));
    name_->setObjectName("nameEdit");
    form->addRow("&Name", name_);
  }
  if (entry != CopyEntry::kRename) {
    value_ = new QLineEdit(scenario ? QString::number(fields_.weight)
                                    : QString::fromStdString(FactorPercentText(FactorOfPercent(fields_.factorPercent))));
    value_->setObjectName(scenario ? "weightEdit" : "factorEdit");
    // Kept so that accept can tell a factor left as shown from one typed in.
    shownValue_ = value_->text();
    form->addRow(scenario ? "&Weight" : "&Factor (%)", value_);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  if (entry == CopyEntry::kAdd && !scenario) {
    empty_ = new QCheckBox("&Empty: the lines, years and tax setup without figures");
    empty_->setObjectName("emptyBox");
    empty_->setChecked(!fields_.withFigures);
    layout->addWidget(empty_);
  }
  layout->addWidget(OkCancelButtons(*this));
  (name_ ? name_ : value_)->selectAll();
  (name_ ? name_ : value_)->setFocus();
}

void CCopy_Entry_Dlg::accept() {
  if (name_) {
    const std::optional<QString> name = ReadText(name_, kMaxNameLength, prompts_);
    if (!name) return;
    // The name is checked against the workbook only once ReadText has taken it; except_ is handed
    // on to that check.
    if (const auto problem = NameProblem(pert_, kind_, name->toStdString(), except_)) {
      prompts_.Ask({"Error", QString::fromStdString(*problem), Platform::PromptButtons::Ok,
                    Platform::PromptIcon::Error});
      name_->setFocus();
      name_->selectAll();
      return;
    }
    fields_.name = name->toStdString();
  }
  if (value_ && kind_ == Database::ObjectKind::Scenario) {
    const std::optional<int> weight = ReadInteger(value_, 0, kMaxWeight, prompts_);
    if (!weight) return;
    fields_.weight = *weight;
  } else if (value_ && value_->text() == shownValue_) {
    // The stored percentage is left alone, so showing it and reading it back cannot alter it. The
    // texts are compared, so retyping the same text also counts as not typed.
    fields_.factorTyped = false;
  } else if (value_) {
    const std::optional<double> percent = ReadNumber(value_, 0.0, kMaxFactorPercent, prompts_);
    if (!percent) return;
    // Stored in hundredths of a percent: 62.5 becomes 6250.
    fields_.factorPercent = StoredHundredths(*percent);
    fields_.factorTyped = true;
  }
  // The box is worded the opposite way to the field, hence the negation. It exists only when a
  // company is added; otherwise withFigures keeps its preset value.
  if (empty_) fields_.withFigures = !empty_->isChecked();
  QDialog::accept();
}

}  // namespace Dialog
