#pragma once
// "Tax Setup": the workbook's tax types (this edition lets the user create one) with their settlement
// period and payment delay, and the rates of the selected type. Edits are held in the dialog until
// "Sa&ve" or "&Save && Close" writes them to every company of the workbook.
#include <QDialog>
#include <functional>

#include "dialogs/dialog_runner.h"
#include "dialogs/tax_setup_state.h"
#include "platform/prompts.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Dialog {

class CTax_Setup_Dlg : public QDialog {
  Q_OBJECT
 public:
  // markModified: the document changed; runRateDialog: how the Tax Rate dialog is run.
  // `copy` is the one shown, whose company's tax types the dialog lists.
  CTax_Setup_Dlg(Database::CPERT& pert, const Database::CopyAddress& copy, Platform::Prompts& prompts,
                 std::function<void()> markModified, DialogRunner runRateDialog, QWidget* parent = nullptr);

  const TaxSetupState& State() const { return state_; }

  void accept() override;  // "&Save && Close"
  void reject() override;  // "&Cancel/Close" and Escape: unsaved edits are dropped

 private:
  void Load();
  void FillControls();
  void FillRates();
  void ReadControls();
  void Save();
  void MarkChanged();
  // "Do You Wish To Save Changes?" when there are unsaved edits; saves on Yes.
  void OfferSave();
  void SelectTaxType(int row);
  void AddTaxType();
  void RemoveTaxType();
  void MoveTaxType(int step);
  void AddRate();
  void EditRate();
  void RemoveRate();
  int SelectedRate() const;

  Database::CPERT& pert_;
  Platform::Prompts& prompts_;
  std::function<void()> markModified_;
  DialogRunner runRateDialog_;
  TaxSetupState state_;
  QListWidget* taxTypes_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* moveUp_;
  QPushButton* moveDown_;
  QLineEdit* name_;
  QCheckBox* compound_;
  QComboBox* periodStart_;
  QComboBox* periodLength_;
  QComboBox* paymentDelay_;
  QListWidget* rates_;
  QPushButton* addRate_;
  QPushButton* editRate_;
  QPushButton* removeRate_;
  QPushButton* revert_;
  QPushButton* save_;
};

}  // namespace Dialog
