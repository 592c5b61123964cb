/*
 * Copies and clears a year's month flags. Nothing here changes the receiver's all-months flag, and
 * while that is set, clearing a month leaves CountsExpected and CountsActual true.
 */
#include "model/display_settings.h"

namespace Database {

void CDisplaySettings::CopyFrom(const CDisplaySettings& source) {
  // Saved first, because the whole-object assignment overwrites it.
  const bool keepAllMonths = allMonths;
  *this = source;
  allMonths = keepAllMonths;
}

void CDisplaySettings::CopyMonthFlags(int month, const CDisplaySettings& source, int sourceMonth) {
  actualFlags[month] = source.actualFlags[sourceMonth];
  expectedFlags[month] = source.expectedFlags[sourceMonth];
  thirdFlags[month] = source.thirdFlags[sourceMonth];
}

void CDisplaySettings::ClearMonthFlags(int month) {
  actualFlags[month] = false;
  expectedFlags[month] = false;
  thirdFlags[month] = false;
}

}  // namespace Database
