/*
 * Turns the page layout's month names into Qt strings, either one at a time with a range check or
 * all twelve as a list.
 */
#include "dialogs/month_names.h"

#include <string_view>

#include "view/layout/page_texts.h"

namespace Dialog {

namespace {

using MonthNameOf = std::string_view (*)(int month);

QString Checked(MonthNameOf nameOf, int month) {
  // The range test comes first, so nameOf is not called here for a month outside 0 to 11.
  return month >= 0 && month < 12 ? QString::fromUtf8(nameOf(month)) : QString();
}

QStringList AllOf(MonthNameOf nameOf) {
  QStringList names;
  for (int month = 0; month < 12; ++month) names << QString::fromUtf8(nameOf(month));
  return names;
}

}  // namespace

QString ShortMonthName(int month) { return Checked(Layout::MonthName, month); }
QString FullMonthName(int month) { return Checked(Layout::FullMonthName, month); }
QStringList ShortMonthNames() { return AllOf(Layout::MonthName); }
QStringList FullMonthNames() { return AllOf(Layout::FullMonthName); }

}  // namespace Dialog
