#pragma once
// "Edit Item": the monthly figures of one line of one year, as up to twelve month rows of four money
// fields, with buttons that save, step through lines and years, and copy figures down a column or
// from the previous year, and a switch between the expected and the actual figures. The editor writes
// into the workbook itself on every save.
#include <QDialog>
#include <array>
#include <functional>

#include "dialogs/edit_item_state.h"

class CNumberEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Database {
class CPERT;
}
namespace Platform {
class Prompts;
}

namespace Dialog {

// What the editor asks of its surroundings.
struct EditItemServices {
  Platform::Prompts* prompts = nullptr;
  std::function<void()> markModified;      // the document changed
  // Runs `write`, which writes one change into the workbook and marks it, as one change of its own:
  // called before the workbook is touched. Unset, `write` simply runs.
  std::function<void(const std::function<void()>& write)> change;
  std::function<void()> repaint;           // the statement view
  std::function<void(int yearIndex)> showYear;  // the statement view's year tab follows the editor
};

// The line the editor opens on: a year of company `company` of scenario `scenario` of view `view`.
struct EditItemRequest {
  int scenario = 0, company = 0, year = 0;
  int lineType = 0, position = 0;
  bool actual = false;  // opens on the actual figures
  int view = 0;
};

class CEdit_Item : public QDialog {
  Q_OBJECT
 public:
  CEdit_Item(Database::CPERT& workbook, EditItemServices services, const EditItemRequest& request,
             QWidget* parent = nullptr);

  EditItemState& State() { return state_; }
  const EditItemState& State() const { return state_; }
  // Shows the state in the controls.
  void PutState();
  // Takes what the controls hold into the state (the month modes are the state's own).
  void ReadControls();

  // The buttons. Save is false when a cell does not hold a number or the model refused.
  bool Save();
  void SaveAndClose();
  void DeleteItem();
  void NextItem();
  void PreviousItem();
  void NextYear();
  void PreviousYear();
  void CopyDown();
  void CopyPrevYear();
  // The Expected / Actual switch: saves the figures shown (stays when the save fails), then shows the
  // other set of the same line.
  void ShowFigures(bool actual);
  // Cancel/Close and Escape: asks before losing changes.
  void reject() override;

  CNumberEdit* ValueCell(int column, int month) const { return cells_[column][state_.RowOfMonth(month)]; }
  QCheckBox* PercentBox(int month) const { return percentBoxes_[state_.RowOfMonth(month)]; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  QWidget* CreateTopFields();
  QWidget* CreateFigureSwitch();
  QWidget* CreateMonthGrid();
  QWidget* CreateButtons();
  template <class Handler>
  QPushButton* AddButton(const char* text, const char* objectName, Handler handler);
  void PutRows();
  void PutButtons();
  void Reload();
  // Writes the figures shown into the workbook; false when the model refused them.
  bool WriteLine();
  // Deletes the line shown from the workbook and shows the one after it.
  void RemoveLine();
  void AsOneChange(const std::function<void()>& write);
  void AfterChangeToModel();
  void MarkModified();
  void ShowBadCell(const CellRef& cell);
  void ReportModelError(const char* text);
  void SwitchMonth(int row, bool percentage);
  void MoveInColumn(QWidget* cell, int step);
  void MarkChanged();

  Database::CPERT& workbook_;
  EditItemServices services_;
  EditItemState state_;

  QLineEdit* yearNumber_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* itemType_ = nullptr;
  QLabel* openingLabel_ = nullptr;
  CNumberEdit* opening_ = nullptr;
  QLabel* taxLabel_ = nullptr;
  QComboBox* taxCode_ = nullptr;
  QCheckBox* hide_ = nullptr;
  QRadioButton* expected_ = nullptr;
  QRadioButton* actual_ = nullptr;
  QLabel* percentHeader_ = nullptr;
  std::array<QLabel*, kValueColumns> headers_{};
  std::array<QLabel*, 12> monthLabels_{};         // by row
  std::array<QCheckBox*, 12> percentBoxes_{};     // by row
  std::array<std::array<CNumberEdit*, 12>, kValueColumns> cells_{};  // by column and row
  QPushButton* saveAndClose_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* previousItem_ = nullptr;
  QPushButton* nextItem_ = nullptr;
  QPushButton* previousYear_ = nullptr;
  QPushButton* nextYear_ = nullptr;
  QPushButton* copyDown_ = nullptr;
  QPushButton* copyPrevYear_ = nullptr;
};

}  // namespace Dialog
