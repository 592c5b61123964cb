#include "view/layout/number_format.h"

#include <cstdio>

#include "model/pert.h"

namespace Layout {

NumberStyle WorkbookNumberStyle(const Database::CPERT& pert) { return {pert.brackets != 0, pert.cents != 0}; }

std::string FormatAmount(Database::Money amount, NumberStyle style) {
  if (amount == 0) return "-  ";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, style.cents ? "%0.2f" : "%0.0f", static_cast<double>(amount) * 0.01);
  std::string text = buffer;
  // Separators go into the integer part only; the sign takes a place but is not a digit.
  std::size_t point = text.size() - (style.cents ? 3 : 0);
  const std::size_t leading = amount < 0 ? 4 : 3;
  while (point > leading) {
    point -= 3;
    text.insert(point, ",");
  }
  if (!style.brackets) return text;
  return amount < 0 ? "(" + text.substr(1) + ")" : text + " ";
}

std::string FormatPercentage(Database::Rate percentage, bool brackets) {
  return FormatAmount(percentage, NumberStyle{brackets, true});
}

}  // namespace Layout
