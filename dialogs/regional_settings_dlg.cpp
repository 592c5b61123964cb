/*
 * Shows one radio button per region and reports the index of the checked one. That index is at
 * once the position in kRegionNames, the button's id and the number in its object name, so the
 * order of the table fixes what the result means. region_ holds the preset until accept() reads
 * the buttons, and closing without OK therefore gives the preset back.
 */
#include "dialogs/regional_settings_dlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Dialog {

const std::array<const char*, CRegional_Settings_Dlg::kRegionCount>
    CRegional_Settings_Dlg::kRegionNames = {
        "New Zealand",
        "Australia",
        "United Kingdom",
        "Alberta, Northwest Teritories, Nunavut, Yukon Teritory",
        "New Brunswick, Newfoundland, Labrador, Nova Scotia",
        "British Columbia, Manitoba, Saskatchewan",
        "Ontario",
        "Price Edward Island",
        "Quebec",
        "Blank",
};

namespace {
// Indexes into kRegionNames: 3 to 8 are the Canadian regions and 9 is "Blank". Both constants must
// move along if the table is reordered.
constexpr int kFirstCanadianRegion = 3;
constexpr int kBlankRegion = 9;
}  // namespace

CRegional_Settings_Dlg::CRegional_Settings_Dlg(int region, QWidget* parent)
    : QDialog(parent), region_(region) {
  setObjectName("regionalSettingsDialog");
  setWindowTitle("Regional Settings");
  auto* group = new QGroupBox("Please Select Your Region");
  auto* groupLayout = new QVBoxLayout(group);
  auto* canadaLayout = new QVBoxLayout;
  canadaLayout->setContentsMargins(16, 0, 0, 0);
  // The button group keeps all the radio buttons exclusive, whichever of the two layouts they sit
  // in.
  auto* buttons = new QButtonGroup(this);
  for (int i = 0; i < kRegionCount; ++i) {
    radios_[i] = new QRadioButton(kRegionNames[i]);
    radios_[i]->setObjectName(QString("region%1").arg(i));
    buttons->addButton(radios_[i], i);
    // The heading and the indented layout are inserted when the loop reaches region 3, which puts
    // them after region 2 and before region 9.
    if (i == kFirstCanadianRegion) {
      groupLayout->addWidget(new QLabel("Canada:"));
      groupLayout->addLayout(canadaLayout);
    }
    bool canadian = i >= kFirstCanadianRegion && i < kBlankRegion;
    (canadian ? canadaLayout : groupLayout)->addWidget(radios_[i]);
  }
  if (region >= 0 && region < kRegionCount) radios_[region]->setChecked(true);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok);
  box->button(QDialogButtonBox::Ok)->setObjectName("okButton");
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(box);
}

void CRegional_Settings_Dlg::accept() {
  region_ = -1;
  for (int i = 0; i < kRegionCount; ++i)
    if (radios_[i]->isChecked()) region_ = i;
  QDialog::accept();
}

int CRegional_Settings_Dlg::Choose(int preset, QWidget* parent) {
  CRegional_Settings_Dlg dialog(preset, parent);
  // The result of exec() is not needed, because Region() is right after OK and after a cancel
  // alike.
  dialog.exec();
  return dialog.Region();
}

}  // namespace Dialog
