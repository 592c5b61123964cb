/*
 * Copies graph choices, either whole or for one month.
 */
#include "model/graph_settings.h"

namespace Database {

void CGraphSettings::CopyFrom(const CGraphSettings& source, CopyMode copyMode) {
  name = source.name;
  // The name is already taken by now, so this mode renames the receiver and leaves its flags and
  // values alone.
  if (copyMode == kCopyNoFigures) return;
  monthFlags = source.monthFlags;
  kindFlags = source.kindFlags;
  kindValues = source.kindValues;
}

void CGraphSettings::CopyMonthFlags(int month, const CGraphSettings& source, int sourceMonth) {
  for (int series = 0; series < kSeries; ++series)
    for (int kind = 0; kind < kKinds; ++kind) monthFlags[series][kind][month] = source.monthFlags[series][kind][sourceMonth];
}

}  // namespace Database
