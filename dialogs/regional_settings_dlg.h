#pragma once
// "Regional Settings": ten radio buttons choosing the preset of a new workbook, and OK.
#include <QDialog>
#include <array>

class QRadioButton;

namespace Dialog {

class CRegional_Settings_Dlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kRegionCount = 10;
  static const std::array<const char*, kRegionCount> kRegionNames;

  // region: the radio button checked at first (none for a value outside 0..9).
  explicit CRegional_Settings_Dlg(int region, QWidget* parent = nullptr);

  // The region the dialog holds: the preset, or after OK the checked button (-1 when none).
  int Region() const { return region_; }
  QRadioButton* RadioButton(int region) const { return radios_[region]; }

  // Runs the dialog modally and returns the region it then holds.
  static int Choose(int preset, QWidget* parent = nullptr);

  void accept() override;

 private:
  int region_;
  std::array<QRadioButton*, kRegionCount> radios_{};
};

}  // namespace Dialog
