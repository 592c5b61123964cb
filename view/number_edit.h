#pragma once
// CNumberEdit: the dialogs' money entry field. It takes only the characters of a number, shows its
// value with two decimals and thousands separators once the user leaves it, reads back without the
// separators, and leaves the Up and Down keys to its parent so that a dialog can move between rows.
#include <QLineEdit>
#include <optional>

class CNumberEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit CNumberEdit(QWidget* parent = nullptr);

  // Text set by the program: stored, then shown reformatted at once.
  void SetText(const QString& text);
  // The text with every "," removed: 1234.50 for a field that shows 1,234.50.
  QString Text() const;
  // The number a dialog reads: nothing when the text is not a number, or when it is larger, stored
  // as hundredths rounded half up, than the largest amount a user may enter.
  std::optional<double> Number() const;
  // Shows the text as a number with two decimals and separators.
  void Reformat();

  // The shown form of a text: "," and "$" dropped, the longest number at its front (0 when there is
  // none) with two decimals and "," every three digits of the integer part.
  static QString Reformatted(const QString& text);
  // A whole number, blanks around it allowed, as a dialog reads it; nothing otherwise.
  static std::optional<double> ParseNumber(const QString& text);
  // Why a dialog cannot read a text, thousands separators allowed: "Enter a number." for text that is
  // no number, the range of amounts for a number beyond it; nothing when it reads.
  static std::optional<QString> RefusalOf(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};
