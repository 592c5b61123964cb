#pragma once
// Running vantrell-report's commands and reading what they write: CSV records, plain decimals, and
// statements year by year.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "model/line_types.h"
#include "model/money.h"
#include "tools/report/commands.h"

namespace TestSupport {

using Database::Money;
using Fields = std::vector<std::string>;

// Runs commands through the tool's entry point and keeps what they wrote.
class ReportCommandTest : public testing::Test {
 protected:
  int Run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return Report::Main(args, out_, err_);
  }
  std::ostringstream out_;
  std::ostringstream err_;
};

inline const Fields kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The records of a CSV text, RFC 4180 quoting undone.
inline std::vector<Fields> ParseCsv(const std::string& text) {
  std::vector<Fields> records;
  Fields fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
    } else if (c == '\n') {
      fields.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(fields));
      fields.clear();
    } else {
      field += c;
    }
  }
  return records;
}

// "-1234.50" in cents.
inline Money Cents(const std::string& decimal) {
  const bool negative = decimal.starts_with('-');
  const std::string digits = decimal.substr(negative ? 1 : 0);
  const std::size_t point = digits.find('.');
  EXPECT_EQ(digits.size() - point, 3u) << decimal;
  const Money cents = std::stoll(digits.substr(0, point)) * 100 + std::stoll(digits.substr(point + 1));
  return negative ? -cents : cents;
}

// What one year of `statement --format csv` shows, read the way a person reads the statement.
struct StatementYear {
  int yearNumber = 0;
  Fields months;                       // "Apr", ... in year order
  std::map<std::string, Fields> rows;  // the first row of each label: its month fields, then the total
  bool hasTax = false;
};

inline std::vector<StatementYear> ParseStatement(const std::string& csv) {
  std::vector<StatementYear> years;
  for (const Fields& record : ParseCsv(csv)) {
    if (record.size() == 1 && record[0].starts_with("# year ")) {
      years.emplace_back().yearNumber = std::stoi(record[0].substr(7));
      continue;
    }
    StatementYear& year = years.back();
    const std::size_t first = year.hasTax ? 2 : 1;
    if (year.months.empty()) {
      year.hasTax = record[1] != kMonthNames[0] &&
                    std::find(kMonthNames.begin(), kMonthNames.end(), record[1]) == kMonthNames.end();
      const std::size_t from = year.hasTax ? 2 : 1;
      for (std::size_t i = from; record[i] != "Total"; ++i) year.months.push_back(record[i]);
      continue;
    }
    if (!year.rows.contains(record[0]))
      year.rows[record[0]] = Fields(record.begin() + first, record.begin() + first + year.months.size() + 1);
  }
  return years;
}

// "Mar 2025" as YYYY-MM, for a month of a statement year.
inline std::string IsoMonth(const StatementYear& year, std::size_t k) {
  const int start =
      static_cast<int>(std::find(kMonthNames.begin(), kMonthNames.end(), year.months[0]) - kMonthNames.begin());
  const int count = static_cast<int>(year.months.size());
  const int calendarYear = Database::CalendarYear(year.yearNumber, start, count, static_cast<int>(k));
  const int month = Database::CalendarMonth(start, static_cast<int>(k)) + 1;
  return std::to_string(calendarYear) + (month < 10 ? "-0" : "-") + std::to_string(month);
}

}  // namespace TestSupport
