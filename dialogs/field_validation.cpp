/*
 * Reads a line edit as a whole number, a decimal number or a text of limited length. A value that
 * fails is refused with a message, the field gets the focus, and the caller receives nothing
 * instead of a value.
 */
#include "dialogs/field_validation.h"

#include <QLineEdit>

namespace Dialog {

namespace {

// Shows the message and selects the field, so the user can type over it.
void Refuse(QLineEdit* field, const QString& text, Platform::Prompts& prompts) {
  prompts.Ask({kValidationCaption, text, Platform::PromptButtons::Ok, Platform::PromptIcon::Exclamation});
  field->setFocus();
  field->selectAll();
}

}  // namespace

std::optional<int> ReadInteger(QLineEdit* field, int minimum, int maximum, Platform::Prompts& prompts) {
  bool ok = false;
  // An empty field, "12x" and a number too large for int all leave ok false, so they get the first
  // message, not the range one.
  const int value = field->text().trimmed().toInt(&ok);
  if (!ok) {
    Refuse(field, "Enter an integer.", prompts);
    return std::nullopt;
  }
  if (value < minimum || value > maximum) {
    Refuse(field, QString("Enter an integer between %1 and %2.").arg(minimum).arg(maximum), prompts);
    return std::nullopt;
  }
  return value;
}

std::optional<double> ReadNumber(QLineEdit* field, double minimum, double maximum, Platform::Prompts& prompts) {
  bool ok = false;
  // "1,234.5" is read as 1234.5, because commas are dropped wherever they stand.
  const double value = QString(field->text()).remove(',').trimmed().toDouble(&ok);
  if (!ok) {
    Refuse(field, "Enter a number.", prompts);
    return std::nullopt;
  }
  if (value < minimum || value > maximum) {
    Refuse(field, QString("Enter a number between %1 and %2.").arg(minimum).arg(maximum), prompts);
    return std::nullopt;
  }
  return value;
}

std::optional<QString> ReadText(QLineEdit* field, int maxLength, Platform::Prompts& prompts) {
  if (field->text().size() > maxLength) {
    Refuse(field, QString("Enter no more than %1 characters.").arg(maxLength), prompts);
    return std::nullopt;
  }
  return field->text();
}

}  // namespace Dialog
