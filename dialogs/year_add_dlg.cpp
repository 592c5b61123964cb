/*
 * Extends the year dialog with a copy mode, which accept() stores in the shared fields_ before the
 * base class validates the rest and closes.
 */
#include "dialogs/year_add_dlg.h"

#include <QComboBox>
#include <QFormLayout>

namespace Dialog {

CYear_Add_dlg::CYear_Add_dlg(const YearFields& preset, Platform::Prompts& prompts, QWidget* parent)
    : CYear_Edit_dlg(preset, false, prompts, parent), copyFrom_(new QComboBox) {
  copyFrom_->setObjectName("copyFromList");
  // The entry's index is the copy mode handed to AddYear.
  copyFrom_->addItems({"Blank", "Prior Year"});
  // Needs the CopyMode values to match the order of the entries above.
  copyFrom_->setCurrentIndex(preset.copyMode);
  // Row 0 puts the choice above the rows the base constructor added.
  Form()->insertRow(0, "Copy From", copyFrom_);
}

void CYear_Add_dlg::accept() {
  fields_.copyMode = static_cast<Database::CopyMode>(copyFrom_->currentIndex());
  CYear_Edit_dlg::accept();
}

}  // namespace Dialog
