#pragma once
// The calendar months' names as the dialogs show them, from the one table the pages use.
#include <QString>
#include <QStringList>

namespace Dialog {

// "Jan" and "January" for month 0 and so on; blank for a month outside 0 to 11 (from a damaged file).
QString ShortMonthName(int month);
QString FullMonthName(int month);

// The twelve names, January first, for a drop-down list.
QStringList ShortMonthNames();
QStringList FullMonthNames();

}  // namespace Dialog
