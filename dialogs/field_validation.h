#pragma once
// Reading dialog fields the way the dialogs always have: a value that is not a number or lies out of
// range is refused with the standard message, the field is selected, and the dialog stays open.
#include <QString>
#include <optional>

#include "platform/prompts.h"

class QLineEdit;

namespace Dialog {

inline constexpr const char* kValidationCaption = "Vantrell Basic";

// A whole number within [minimum, maximum]: "Enter an integer." or "Enter an integer between %1 and %2.".
std::optional<int> ReadInteger(QLineEdit* field, int minimum, int maximum, Platform::Prompts& prompts);
// A decimal number within [minimum, maximum], thousands separators ignored: "Enter a number." or
// "Enter a number between %1 and %2.".
std::optional<double> ReadNumber(QLineEdit* field, double minimum, double maximum, Platform::Prompts& prompts);
// The field's text when it holds at most maxLength characters, else "Enter no more than %1 characters.".
std::optional<QString> ReadText(QLineEdit* field, int maxLength, Platform::Prompts& prompts);

}  // namespace Dialog
