#pragma once
// The "Years" group of the Hide For and Unhide dialogs: whether a line changes in every year or
// only in the year shown.
#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace Dialog {

enum class Years { None, All, Current };

class YearsGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit YearsGroup(QWidget* parent = nullptr);

  // None leaves both buttons unchecked.
  void SetChoice(Years years);
  Years Choice() const;

  QRadioButton* AllButton() const { return all_; }
  QRadioButton* CurrentButton() const { return current_; }

 private:
  QButtonGroup* buttons_;
  QRadioButton* all_;
  QRadioButton* current_;
};

}  // namespace Dialog
