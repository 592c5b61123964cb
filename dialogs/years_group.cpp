/*
 * Maps two radio buttons to a Years value and back, with neither button checked until SetChoice is
 * called.
 */
#include "dialogs/years_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Dialog {

YearsGroup::YearsGroup(QWidget* parent)
    : QGroupBox("Years", parent),
      buttons_(new QButtonGroup(this)),
      all_(new QRadioButton("All")),
      current_(new QRadioButton("Current")) {
  setObjectName("yearsGroup");
  all_->setObjectName("allYears");
  current_->setObjectName("currentYear");
  buttons_->addButton(all_);
  buttons_->addButton(current_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(all_);
  layout->addWidget(current_);
}

void YearsGroup::SetChoice(Years years) {
  // An exclusive group cannot uncheck its last checked button.
  buttons_->setExclusive(false);
  // Both buttons are set each time, so None clears whichever was checked before.
  all_->setChecked(years == Years::All);
  current_->setChecked(years == Years::Current);
  // Exclusive again, so a user's click on one button unchecks the other.
  buttons_->setExclusive(true);
}

Years YearsGroup::Choice() const {
  if (all_->isChecked()) return Years::All;
  if (current_->isChecked()) return Years::Current;
  // Reached after SetChoice(None) or before a first choice.
  return Years::None;
}

}  // namespace Dialog
