/*
 * Finds a tax code's percentage for a month, and appends to or clones the list of dated entries,
 * which is never sorted.
 */
#include "model/tax_rate.h"

namespace Database {

Rate CTaxRate::Lookup(int calendarYear, int calendarMonth) const {
  Rate result = 0;
  for (const auto& entry : history) {
    // No early exit, as a later match replaces an earlier one: with 2010/0 at 10 then 2012/6 at
    // 15, month 5 of 2012 gives 10 and month 6 gives 15.
    if (entry->fromYear < calendarYear || (entry->fromYear == calendarYear && entry->fromMonth <= calendarMonth))
      result = entry->percentage;
  }
  return result;
}

void CTaxRate::DeepCopyFrom(const CTaxRate& source) {
  if (&source == this) return;  // clearing the history first would lose it
  code = source.code;
  history.clear();
  for (const auto& entry : source.history) history.push_back(std::make_unique<CTaxSubRate>(*entry));
}

CTaxSubRate& CTaxRate::AddDatedPercentage(int fromYear, int fromMonth, Rate percent) {
  auto entry = std::make_unique<CTaxSubRate>();
  entry->fromYear = fromYear;
  entry->fromMonth = fromMonth;
  entry->percentage = percent;
  history.push_back(std::move(entry));
  return *history.back();
}

}  // namespace Database
