#pragma once
// "Display Options": brackets, cents and the percentage column of the statement, and whether the
// figures of the workbook include or exclude tax.
#include <QDialog>

class QCheckBox;
class QRadioButton;

#include "model/shown_copy.h"

namespace Database {
class CPERT;
}

namespace Dialog {

struct DisplayOptions {
  bool brackets = true;
  bool cents = true;
  bool percentageColumn = true;
  bool taxExclusive = true;
};

// The workbook's settings and view 0's tax mode.
DisplayOptions ReadDisplayOptions(const Database::CPERT& pert, const Database::CopyAddress& copy);
// Stores the settings; a change of tax mode converts every figure of the workbook.
int ApplyDisplayOptions(Database::CPERT& pert, const DisplayOptions& options);

class CDisplay_Options_dlg : public QDialog {
  Q_OBJECT
 public:
  // `copy` is the one shown, whose view and first tax type the dialog names.
  CDisplay_Options_dlg(Database::CPERT& pert, const Database::CopyAddress& copy, QWidget* parent = nullptr);

  void accept() override;

 private:
  Database::CPERT& pert_;
  QCheckBox* brackets_;
  QCheckBox* cents_;
  QCheckBox* percentageColumn_;
  QRadioButton* inclusive_;
  QRadioButton* exclusive_;
};

}  // namespace Dialog
