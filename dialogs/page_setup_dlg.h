#pragma once
// "Page Setup": the workbook's four page margins in millimetres, 0 to 100 each. They are kept in the
// workbook and saved with it, but setting them does not make the document modified.
#include <QDialog>

#include "platform/prompts.h"
#include "view/layout/print_pages.h"

class QSpinBox;

namespace Database {
class CPERT;
}

namespace Dialog {

Layout::PageMargins ReadPageMargins(const Database::CPERT& pert);
void StorePageMargins(Database::CPERT& pert, const Layout::PageMargins& margins);

class CPage_Setup_Dlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kLargestMargin = 100;

  CPage_Setup_Dlg(Database::CPERT& pert, Platform::Prompts& prompts, QWidget* parent = nullptr);

  // Reads the four margins; an entry that is not a whole number from 0 to 100 is refused with the
  // standard message, and the dialog stays open.
  void accept() override;

 private:
  Database::CPERT& pert_;
  Platform::Prompts& prompts_;
  QSpinBox* top_;
  QSpinBox* left_;
  QSpinBox* right_;
  QSpinBox* bottom_;
};

}  // namespace Dialog
