/*
 * Shows a year's number, start month and month count, and checks them on OK. The constructor
 * copies the preset into fields_ and the controls; accept() writes the controls back only after
 * both numbers pass, so a refusal leaves fields_ as it was. A derived dialog can reach the same
 * fields and the form layout.
 */
#include "dialogs/year_edit_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/field_validation.h"
#include "dialogs/month_names.h"
#include "dialogs/ok_cancel_buttons.h"

namespace Dialog {

CYear_Edit_dlg::CYear_Edit_dlg(const YearFields& preset, bool numberAndStartEditable, Platform::Prompts& prompts,
                               QWidget* parent)
    : QDialog(parent),
      fields_(preset),
      prompts_(prompts),
      form_(new QFormLayout),
      yearNumber_(new QLineEdit(QString::number(preset.yearNumber))),
      startMonth_(new QComboBox),
      monthCount_(new QLineEdit(QString::number(preset.monthCount))) {
  setObjectName("yearDialog");
  setWindowTitle("Year");
  yearNumber_->setObjectName("yearEdit");
  startMonth_->setObjectName("startMonthList");
  monthCount_->setObjectName("monthCountEdit");
  startMonth_->addItems(ShortMonthNames());
  startMonth_->setCurrentIndex(preset.startMonth);
  // A disabled control keeps its preset value, and accept() reads it like an enabled one.
  yearNumber_->setEnabled(numberAndStartEditable);
  startMonth_->setEnabled(numberAndStartEditable);
  form_->addRow("Year", yearNumber_);
  form_->addRow("Start Month", startMonth_);
  form_->addRow("Number of Months", monthCount_);

  QDialogButtonBox* buttons = OkCancelButtons(*this);
  auto* layout = new QVBoxLayout(this);
  // Adding the form to the dialog's layout gives the form and its widgets their parent.
  layout->addLayout(form_);
  layout->addWidget(buttons);
  monthCount_->setFocus();
  monthCount_->selectAll();
}

void CYear_Edit_dlg::accept() {
  const std::optional<int> number = ReadInteger(yearNumber_, kFirstYear, kLastYear, prompts_);
  if (!number) return;
  const std::optional<int> count = ReadInteger(monthCount_, 1, 12, prompts_);
  if (!count) return;
  // The copy mode is not touched here and keeps its preset value.
  fields_.yearNumber = *number;
  fields_.startMonth = startMonth_->currentIndex();
  fields_.monthCount = *count;
  QDialog::accept();
}

}  // namespace Dialog
