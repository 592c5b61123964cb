#pragma once
// The dates and amounts of an imported bank statement, read exactly: an amount goes from its text to
// whole cents without passing through floating point.
#include <optional>
#include <string>
#include <string_view>

#include "model/money.h"

namespace Import {

enum class DateFormat { kDayMonthYear, kMonthDayYear, kYearMonthDay };

// "DD/MM/YYYY", "MM/DD/YYYY", "YYYY-MM-DD": the names the user chooses a format by.
std::string_view DateFormatName(DateFormat format);
std::optional<DateFormat> DateFormatNamed(std::string_view name);

struct Date {
  int year = 0;
  int month = 0;  // calendar month, 0 = January
  int day = 1;

  bool operator==(const Date&) const = default;
};

// A date in the format, its three parts separated by '/', '-' or '.'; day and month may have one
// digit, the year has four. Nothing when it is no date of the calendar.
std::optional<Date> ParseDate(std::string_view text, DateFormat format);

// An amount with the decimal separator ('.' or ','), at most two decimals, the other of the two as an
// optional thousands separator between groups of three digits, negative with a leading or trailing
// minus or in brackets. Nothing when the text is no such amount or is larger than a money field takes.
std::optional<Database::Money> ParseAmount(std::string_view text, char decimalSeparator);

// Leading and trailing blanks removed.
std::string_view Trimmed(std::string_view text);
// Trimmed and in lower case: how descriptions are compared.
std::string Folded(std::string_view text);

}  // namespace Import
