#pragma once
// The statement's number format, shared by the statement, its printout, the graph axis and the report.
#include <string>

#include "model/money.h"

namespace Database {
class CPERT;
}

namespace Layout {

struct NumberStyle {
  bool brackets = true;  // negatives in brackets rather than with "-"
  bool cents = true;     // two decimals rather than whole units
};

// The workbook's Brackets and Cents settings.
NumberStyle WorkbookNumberStyle(const Database::CPERT& pert);

// An amount of cents in currency units: "," every three digits, "." as decimal point, exactly zero as
// "-  ". With brackets a positive amount gets a trailing space so that its digits line up.
std::string FormatAmount(Database::Money amount, NumberStyle style);

// A percentage in hundredths of a percent, formatted like an amount but always with two decimals.
std::string FormatPercentage(Database::Rate percentage, bool brackets);

}  // namespace Layout
