/*
 * Builds the wording shown around a statement: the header line's tax mode and last change, the
 * month headings and the tab labels. The texts are made afresh from the arguments and the constant
 * name tables, with no state kept between calls. The tax mode and month headings need a statement
 * page whose figure set, tax name and actual months are already filled in, while the tab labels
 * read the workbook itself.
 */
#include "view/layout/page_texts.h"

#include <array>
#include <cstdio>
#include <ctime>

#include "model/pert.h"
#include "model/shown_copy.h"
#include "view/layout/compare_figures.h"
#include "view/layout/statement_page.h"

namespace Layout {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 12> kFullMonthNames = {
    "January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November",
    "December"};
constexpr std::array<std::string_view, 7> kWeekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// The time as "%I:%M%p %a, %d %B, %Y" gives it in the C locale.
std::string FormatLocalTime(const std::tm& t) {
  char text[128];
  // Hours 0 and 12 both leave remainder 0 and must read 12: hour 0 gives 12 AM, 12 gives 12 PM and
  // 15 gives 03 PM.
  const int hour12 = t.tm_hour % 12 == 0 ? 12 : t.tm_hour % 12;
  // Passing data() to %s relies on the views covering whole string literals, which end in a null
  // character.
  std::snprintf(text, sizeof text, "%02d:%02d%s %s, %02d %s, %d", hour12, t.tm_min, t.tm_hour < 12 ? "AM" : "PM",
                kWeekdayNames[t.tm_wday].data(), t.tm_mday, kFullMonthNames[t.tm_mon].data(), t.tm_year + 1900);
  return text;
}

}  // namespace

std::string_view MonthName(int month) { return kMonthNames[month]; }
std::string_view FullMonthName(int month) { return kFullMonthNames[month]; }

std::string TaxModeText(const StatementPage& page) {
  std::string text;
  switch (page.figures) {
    case FigureSet::kExpected:
      // Expected figures without a tax type need no words, but the other two sets still name
      // themselves, as in "Actual figures".
      if (!page.taxName) return {};
      text = "Figures";
      break;
    case FigureSet::kActual: text = "Actual figures"; break;
    case FigureSet::kVariance: text = "Variance (actual - expected) figures"; break;
  }
  if (page.taxName) text += " are " + *page.taxName + (page.taxExclusive ? " EXCLUSIVE" : " INCLUSIVE");
  return text;
}

std::string MonthHeading(const StatementPage& page, int month) {
  std::string heading(MonthName(month));
  if (page.actualMonths[month]) heading.insert(0, "\u2713 ");  // a check mark: the actuals are in
  return heading;
}

std::string LastModifiedText(std::int64_t secondsSince1970) {
  std::string text = "Last Modified: ";
  const auto time = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  // Zero is a valid time and is formatted; a negative time or a failed conversion leaves the label
  // alone.
  if (secondsSince1970 >= 0 && localtime_r(&time, &local)) text += FormatLocalTime(local);
  return text;
}

std::vector<std::string> TabLabels(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  std::vector<std::string> labels;
  const Database::CCompany* company = Database::ShownCompany(pert, copy);
  if (company)
    for (const auto& year : company->years) labels.push_back(std::to_string(year->yearNumber));
  // The years come first, so a year's tab index is also its index in the company and the graph
  // tab's index equals the year count.
  labels.emplace_back(kGraphsTab);
  if (company && HasComparePage(pert)) labels.emplace_back(kCompareTab);
  return labels;
}

}  // namespace Layout
