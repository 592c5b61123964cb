#pragma once
// "Adjust Figures": scales the expected figures of chosen lines of the copy shown by a percentage, or
// moves them by a fixed amount a month, from a month to the end of the forecast or to a later month.
// A preview shows the totals it changes and the cash low point after it; OK hands the request back.
#include <QDialog>
#include <QTimer>

#include "dialogs/adjust_figures_state.h"
#include "platform/prompts.h"

class CNumberEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Dialog {

class CAdjust_Figures_Dlg : public QDialog {
  Q_OBJECT
 public:
  CAdjust_Figures_Dlg(const Database::CPERT& forecast, AdjustFiguresState state, Platform::Prompts& prompts,
                      QWidget* parent = nullptr);

  const AdjustFiguresState& State() const { return state_; }
  // The preview as it stands, one text a line.
  QString PreviewText() const;
  void accept() override;

 private:
  // Reads the controls into the state; false when the percentage or amount is no number.
  bool ReadControls();
  void RefreshPreview();

  const Database::CPERT& forecast_;  // as the engine last computed it
  AdjustFiguresState state_;
  Platform::Prompts& prompts_;
  QComboBox* lines_ = nullptr;
  QComboBox* from_ = nullptr;
  QComboBox* to_ = nullptr;
  QRadioButton* byPercent_ = nullptr;
  QRadioButton* byAmount_ = nullptr;
  QLineEdit* percent_ = nullptr;
  CNumberEdit* amount_ = nullptr;
  QLabel* preview_ = nullptr;
  QTimer refreshSoon_;
};

}  // namespace Dialog
