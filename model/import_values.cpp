/*
 * Reads the dates and amounts of a statement strictly: text that does not fit the expected form
 * gives nothing rather than a guess. Both parsers trim the blanks, cut the text into views without
 * copying it, and then check the pieces digit by digit. Months count from 1 in the text and from 0
 * in Date, and ParseDate makes that shift. Amounts are built up in whole numbers, first units and
 * then cents.
 */
#include "model/import_values.h"

#include <array>

namespace Import {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of 1..maxDigits digits as a number; nothing when it is anything else.
std::optional<int> Number(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
  if (text.size() < minDigits || text.size() > maxDigits) return std::nullopt;
  // The callers allow at most four digits, so value cannot overflow.
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month counts from 0, so 1 is February. It must lie in 0 to 11, as it indexes the table
// unchecked.
int DaysIn(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 1 && IsLeapYear(year) ? 29 : kDays[month];
}

}  // namespace

std::string_view DateFormatName(DateFormat format) {
  switch (format) {
    case DateFormat::kMonthDayYear: return "MM/DD/YYYY";
    case DateFormat::kYearMonthDay: return "YYYY-MM-DD";
    case DateFormat::kDayMonthYear: break;
  }
  return "DD/MM/YYYY";
}

std::optional<DateFormat> DateFormatNamed(std::string_view name) {
  for (DateFormat format : {DateFormat::kDayMonthYear, DateFormat::kMonthDayYear, DateFormat::kYearMonthDay})
    if (DateFormatName(format) == name) return format;
  return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Without this return, text of blanks alone would pass npos to substr, which throws.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Folded(std::string_view text) {
  std::string folded(Trimmed(text));
  // Changes the letters A to Z alone; accented letters keep their bytes and so their case.
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::optional<Date> ParseDate(std::string_view text, DateFormat format) {
  text = Trimmed(text);
  std::array<std::string_view, 3> parts;
  const std::size_t first = text.find_first_of("/-.");
  if (first == std::string_view::npos) return std::nullopt;
  const char separator = text[first];
  // The second separator must equal the first, so "03/04-2024" is refused. A third one stays in
  // the last part, where Number refuses it.
  const std::size_t second = text.find(separator, first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  parts = {text.substr(0, first), text.substr(first + 1, second - first - 1), text.substr(second + 1)};

  const bool yearFirst = format == DateFormat::kYearMonthDay;
  const auto year = Number(yearFirst ? parts[0] : parts[2], 4, 4);
  const std::string_view monthText =
      format == DateFormat::kMonthDayYear ? parts[0] : parts[1];
  const std::string_view dayText =
      format == DateFormat::kDayMonthYear ? parts[0] : format == DateFormat::kMonthDayYear ? parts[1] : parts[2];
  const auto month = Number(monthText, 1, 2);
  const auto day = Number(dayText, 1, 2);
  // The month range has to be settled before DaysIn uses the month as an index. For 29/02/2023
  // DaysIn(2023, 1) gives 28, so the day is refused.
  if (!year || !month || !day || *month < 1 || *month > 12) return std::nullopt;
  if (*day < 1 || *day > DaysIn(*year, *month - 1)) return std::nullopt;
  return Date{*year, *month - 1, *day};
}

std::optional<Database::Money> ParseAmount(std::string_view text, char decimalSeparator) {
  const char grouping = decimalSeparator == ',' ? '.' : ',';
  text = Trimmed(text);
  // One sign form at most is taken off: "(-5)" leaves "-5", whose minus then fails the digit test.
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = Trimmed(text.substr(1, text.size() - 2));
  } else if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text = Trimmed(text.substr(1));
  } else if (!text.empty() && text.back() == '-') {
    negative = true;
    text = Trimmed(text.substr(0, text.size() - 1));
  }

  const std::size_t point = text.find(decimalSeparator);
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Digits are needed on both sides of a separator: "5" passes, while ".50" and "5." do not.
  if (whole.empty() || (point != std::string_view::npos && (decimals.empty() || decimals.size() > 2)))
    return std::nullopt;

  // Whole units: digits, grouped in threes after the first group when a thousands separator is used.
  Database::Money units = 0;
  std::size_t groupDigits = 0;
  bool grouped = false;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    const char c = whole[i];
    if (c == grouping) {
      // The first group may have one to three digits and later ones exactly three. "1,234,567"
      // passes, "1234,567" fails here, and "12,34" fails after the loop, where the last group is
      // checked.
      if (groupDigits == 0 || (grouped && groupDigits != 3) || groupDigits > 3) return std::nullopt;
      grouped = true;
      groupDigits = 0;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    ++groupDigits;
    units = units * 10 + (c - '0');
    // Tested after each digit, so a long run of digits stops at the bound before units can
    // overflow.
    if (units > Database::kMaxEnteredAmount / 100) return std::nullopt;
  }
  if (grouped && groupDigits != 3) return std::nullopt;

  Database::Money cents = units * 100;
  // A missing decimal counts as 0, so "12.5" becomes 1200 + 50 + 0 = 1250 cents.
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < decimals.size() ? decimals[i] : '0';
    if (!IsDigit(c)) return std::nullopt;
    cents += (c - '0') * (i == 0 ? 10 : 1);
  }
  return negative ? -cents : cents;
}

}  // namespace Import
