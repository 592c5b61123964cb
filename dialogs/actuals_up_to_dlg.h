#pragma once
// "Actuals Up To": the month up to which the actual figures are in, or none. From the month after
// it the forecast starts again from the actual bank balance.
#include <QDialog>
#include <optional>
#include <vector>

#include "model/actuals.h"

class QCheckBox;
class QComboBox;

namespace Database {
class CCompany;
}

namespace Dialog {

struct ActualsUpToYear {
  int yearNumber = 0;
  std::vector<int> months;  // calendar months in year order
};

struct ActualsUpToState {
  std::vector<ActualsUpToYear> years;
  std::optional<Actuals::YearMonth> upTo;  // year position and calendar month; none: no actuals are in
};

// The years of the company with their months, and the month its actuals are in up to.
ActualsUpToState ActualsUpToStateOf(const Database::CCompany& company);

class CActuals_Up_To_Dlg : public QDialog {
  Q_OBJECT
 public:
  explicit CActuals_Up_To_Dlg(ActualsUpToState state, QWidget* parent = nullptr);

  const ActualsUpToState& State() const { return state_; }
  void accept() override;

 private:
  void FillMonths(int yearPosition);
  void ShowChoice();

  ActualsUpToState state_;
  QCheckBox* none_ = nullptr;
  QComboBox* year_ = nullptr;
  QComboBox* month_ = nullptr;
};

}  // namespace Dialog
