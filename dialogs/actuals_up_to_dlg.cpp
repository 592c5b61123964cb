/*
 * Turns a company's years and months into a year list and a month list, and hands the choice back
 * as a year position with a calendar month. ActualsUpToStateOf builds the state, ShowChoice sets
 * the controls from it, and accept alone writes upTo back, so a cancelled dialog keeps the state
 * it was given. List rows run in the order of the state's vectors, so a row serves directly as an
 * index into them.
 */
#include "dialogs/actuals_up_to_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/month_names.h"
#include "dialogs/ok_cancel_buttons.h"
#include "model/bank.h"
#include "model/company.h"
#include "model/year.h"

namespace Dialog {

ActualsUpToState ActualsUpToStateOf(const Database::CCompany& company) {
  ActualsUpToState state;
  for (int y = 0; y < company.YearCount(); ++y) {
    const Database::CYear& year = company.GetYear(y);
    ActualsUpToYear& shown = state.years.emplace_back();
    shown.yearNumber = year.yearNumber;
    for (int k = 0; k < year.monthCount; ++k) shown.months.push_back(year.MonthAt(k));
  }
  state.upTo = Actuals::ActualsUpTo(company);
  return state;
}

CActuals_Up_To_Dlg::CActuals_Up_To_Dlg(ActualsUpToState state, QWidget* parent)
    : QDialog(parent), state_(std::move(state)) {
  setObjectName("actualsUpToDialog");
  setWindowTitle("Actuals Up To");
  auto* explanation = new QLabel(
      "The actual figures are in up to the end of this month. The forecast of the later months starts from "
      "the actual bank balance.");
  explanation->setWordWrap(true);
  none_ = new QCheckBox("&None: the forecast runs on its own");
  none_->setObjectName("noneBox");
  year_ = new QComboBox;
  year_->setObjectName("yearList");
  for (const ActualsUpToYear& year : state_.years) year_->addItem(QString::number(year.yearNumber));
  month_ = new QComboBox;
  month_->setObjectName("monthList");
  auto* form = new QFormLayout;
  form->addRow("&Year", year_);
  form->addRow("&Month", month_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(explanation);
  layout->addWidget(none_);
  layout->addLayout(form);
  layout->addWidget(OkCancelButtons(*this));
  connect(year_, &QComboBox::currentIndexChanged, this, &CActuals_Up_To_Dlg::FillMonths);
  connect(none_, &QCheckBox::toggled, this, [this](bool none) {
    year_->setEnabled(!none);
    month_->setEnabled(!none);
  });
  ShowChoice();
}

// The chosen month, or else the last month of the first year, which a user starting out picks from.
void CActuals_Up_To_Dlg::ShowChoice() {
  const bool none = !state_.upTo || state_.years.empty();
  none_->setChecked(none);
  // Set here as well because toggled is emitted only on a change: unchecking a box that is already
  // unchecked would not reach the handler.
  year_->setEnabled(!none);
  month_->setEnabled(!none);
  if (state_.years.empty()) {
    none_->setEnabled(false);
    return;
  }
  const int year = none ? 0 : std::clamp(state_.upTo->year, 0, static_cast<int>(state_.years.size()) - 1);
  year_->setCurrentIndex(year);
  // Called directly because setting the year list to the row it already shows, such as row 0,
  // emits no signal and would leave the months empty.
  FillMonths(year);
  const std::vector<int>& months = state_.years[year].months;
  // With months 4, 5, 6 and so on, an upTo month of 6 gives row 2. A month the year lacks leaves
  // the last one chosen by FillMonths.
  const auto at = none ? months.end() - 1 : std::find(months.begin(), months.end(), state_.upTo->month);
  if (at != months.end()) month_->setCurrentIndex(static_cast<int>(at - months.begin()));
}

void CActuals_Up_To_Dlg::FillMonths(int yearPosition) {
  month_->clear();
  if (yearPosition < 0 || yearPosition >= static_cast<int>(state_.years.size())) return;
  for (int month : state_.years[yearPosition].months) month_->addItem(FullMonthName(month));
  month_->setCurrentIndex(month_->count() - 1);
}

// An empty list has current row -1, so a missing year or month counts as none.
void CActuals_Up_To_Dlg::accept() {
  const int year = year_->currentIndex(), row = month_->currentIndex();
  if (none_->isChecked() || year < 0 || row < 0)
    state_.upTo.reset();
  else
    state_.upTo = Actuals::YearMonth{year, state_.years[year].months[row]};
  QDialog::accept();
}

}  // namespace Dialog
