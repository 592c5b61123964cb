#pragma once
// "Year" (Add Year): the Edit Year fields with number and start month fixed, and "Copy From" choosing
// whether the new year starts blank or with the prior year's expected figures.
#include "dialogs/year_edit_dlg.h"

class QComboBox;

namespace Dialog {

class CYear_Add_dlg : public CYear_Edit_dlg {
  Q_OBJECT
 public:
  CYear_Add_dlg(const YearFields& preset, Platform::Prompts& prompts, QWidget* parent = nullptr);

  void accept() override;

 private:
  QComboBox* copyFrom_;
};

}  // namespace Dialog
