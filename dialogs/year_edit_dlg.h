#pragma once
// "Year" (Edit Year): the year number, start month and number of months of a year. Number and start
// month can be changed only where the caller allows it (the first year); the month count always.
#include <QDialog>

#include "model/copy_modes.h"
#include "platform/prompts.h"

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace Dialog {

struct YearFields {
  int yearNumber = 2000;
  int startMonth = 0;   // calendar month 0..11
  int monthCount = 12;
  Database::CopyMode copyMode = Database::kCopyNoFigures;  // Add Year only: none, or the prior year's expected
};

class CYear_Edit_dlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kFirstYear = 1950, kLastYear = 3000;

  CYear_Edit_dlg(const YearFields& preset, bool numberAndStartEditable, Platform::Prompts& prompts,
                 QWidget* parent = nullptr);

  // The preset, or after OK the values entered.
  const YearFields& Fields() const { return fields_; }

  // Validates the fields; stays open with the field selected on a refusal.
  void accept() override;

 protected:
  QFormLayout* Form() const { return form_; }
  YearFields fields_;

 private:
  Platform::Prompts& prompts_;
  QFormLayout* form_;
  QLineEdit* yearNumber_;
  QComboBox* startMonth_;
  QLineEdit* monthCount_;
};

}  // namespace Dialog
