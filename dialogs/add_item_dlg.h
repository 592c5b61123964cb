#pragma once
// "Add Item": the type and name of a new line; "I&nsert" adds one line each time and the dialog
// stays open for the next until "&Close".
#include <QDialog>
#include <array>
#include <functional>

class QLineEdit;
class QRadioButton;

namespace Dialog {

// What the dialog's controls hold.
struct AddItemState {
  int typeIndex = 0;  // the checked type button, 0 "&Income" to 7 "&Loan"
  QString name;
};

// The line type a type button adds: Income, Direct Cost, Expense, Capital Receipt, Capital Expense,
// Capital Payment, Investment, Loan. Other Income has no button.
int AddItemLineType(int typeIndex);

class CAdd_Item_dlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kTypeCount = 8;
  // Adds a line of that type to the workbook; the caller marks the document modified and repaints.
  using AddLine = std::function<void(const QString& name, int lineType)>;

  explicit CAdd_Item_dlg(AddLine addLine, QWidget* parent = nullptr);

  void SetState(const AddItemState& state);
  AddItemState State() const;
  // "I&nsert": adds a line of the chosen type when a name was typed, then empties the name for the
  // next one. The focus always goes back to the name.
  void Insert();

  QRadioButton* TypeButton(int typeIndex) const { return types_[typeIndex]; }
  QLineEdit* NameField() const { return name_; }

 private:
  AddLine addLine_;
  std::array<QRadioButton*, kTypeCount> types_{};
  QLineEdit* name_;
};

}  // namespace Dialog
