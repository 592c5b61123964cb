/*
 * Takes the display settings out of the workbook, shows them as check boxes and radio buttons, and
 * writes them back when the dialog is accepted. Between the two the settings live in the controls
 * alone, so closing the dialog without accepting leaves the workbook as it was. The formatting
 * settings belong to the workbook as a whole, while the tax mode is read from the view of the copy
 * shown and set through the workbook.
 */
#include "dialogs/display_options_dlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"
#include "model/company.h"
#include "model/pert.h"

namespace Dialog {

// The model keeps these flags as numbers, and any value other than 0 counts as on. The view index
// in `copy` must exist, as it is used without a check.
DisplayOptions ReadDisplayOptions(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  DisplayOptions options;
  options.brackets = pert.brackets != 0;
  options.cents = pert.cents != 0;
  options.percentageColumn = pert.percentageColumn != 0;
  options.taxExclusive = pert.GetView(copy.view).taxExclusive != 0;
  return options;
}

// The formatting flags are plain fields, written as exactly 0 or 1. The tax mode goes through a
// method of the model, because more than a flag depends on it. Its result is what the caller gets
// back, and the flags are stored whatever it is.
int ApplyDisplayOptions(Database::CPERT& pert, const DisplayOptions& options) {
  const int failed = pert.SetTaxExclusive(options.taxExclusive);
  pert.brackets = options.brackets ? 1 : 0;
  pert.cents = options.cents ? 1 : 0;
  pert.percentageColumn = options.percentageColumn ? 1 : 0;
  return failed;
}

namespace {

QCheckBox* CheckBox(const char* text, const char* name, bool checked) {
  auto* box = new QCheckBox(text);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

// The first tax type's name, or empty when the workbook has none.
QString FirstTaxName(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  // Either step can come up with nothing, no company shown or no tax type at index 0, and both
  // then give the empty name.
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  const Database::CTaxSetup* tax = company ? company->GetTaxType(0) : nullptr;
  return tax ? QString::fromStdString(tax->name) : QString();
}

}  // namespace

CDisplay_Options_dlg::CDisplay_Options_dlg(Database::CPERT& pert, const Database::CopyAddress& copy, QWidget* parent)
    : QDialog(parent), pert_(pert) {
  setObjectName("displayOptionsDialog");
  setWindowTitle("Display Options");
  const DisplayOptions options = ReadDisplayOptions(pert, copy);
  brackets_ = CheckBox("&Brackets", "bracketsBox", options.brackets);
  cents_ = CheckBox("&Cents", "centsBox", options.cents);
  percentageColumn_ = CheckBox("&Percentage Column", "percentageColumnBox", options.percentageColumn);
  auto* formatting = new QGroupBox("Formating");
  auto* formattingLayout = new QVBoxLayout(formatting);
  formattingLayout->addWidget(brackets_);
  formattingLayout->addWidget(cents_);
  formattingLayout->addWidget(percentageColumn_);

  const QString taxName = FirstTaxName(pert, copy);
  // The labels use the workbook's own word for the tax: a first tax type named "VAT" gives "VAT
  // Inclusive". Without a name the general wording is used, which also has an access key.
  inclusive_ = new QRadioButton(taxName.isEmpty() ? "Tax &Inclusive" : taxName + " Inclusive");
  exclusive_ = new QRadioButton(taxName.isEmpty() ? "Tax &Exclusive" : taxName + " Exclusive");
  inclusive_->setObjectName("inclusiveRadio");
  exclusive_->setObjectName("exclusiveRadio");
  (options.taxExclusive ? exclusive_ : inclusive_)->setChecked(true);
  // The layout makes this box the parent of both radio buttons, and sharing a parent is what makes
  // Qt treat them as alternatives.
  auto* figures = new QGroupBox("Figures are");
  auto* figuresLayout = new QVBoxLayout(figures);
  figuresLayout->addWidget(inclusive_);
  figuresLayout->addWidget(exclusive_);

  QDialogButtonBox* buttons = OkCancelButtons(*this, "C&ancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(formatting);
  layout->addWidget(figures);
  layout->addWidget(buttons);
}

// One radio button is enough to read, since the two exclude each other. The base class is called
// last, because it ends the dialog with the accepted result.
void CDisplay_Options_dlg::accept() {
  DisplayOptions options;
  options.brackets = brackets_->isChecked();
  options.cents = cents_->isChecked();
  options.percentageColumn = percentageColumn_->isChecked();
  options.taxExclusive = exclusive_->isChecked();
  ApplyDisplayOptions(pert_, options);
  QDialog::accept();
}

}  // namespace Dialog
