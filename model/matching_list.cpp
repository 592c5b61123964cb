/*
 * Renumbers the stored line positions after lines of one type change, passing over the entries and
 * skipping other types.
 */
#include "model/matching_list.h"

#include <algorithm>

namespace Database {

void CMatchingList::OnLineRemoved(int lineType, int position) {
  std::erase_if(entries, [&](const Entry& e) { return e.lineType == lineType && e.linePosition == position; });
  for (auto& e : entries)
    if (e.lineType == lineType && e.linePosition > position) --e.linePosition;
}

void CMatchingList::OnLineMoved(int lineType, int from, int to) {
  for (auto& e : entries) {
    if (e.lineType != lineType) continue;
    // Moving 1 to 3 turns 2 and 3 into 1 and 2.
    if (e.linePosition == from)
      e.linePosition = to;
    else if (from < to && e.linePosition > from && e.linePosition <= to)
      --e.linePosition;
    else if (to < from && e.linePosition >= to && e.linePosition < from)
      ++e.linePosition;
  }
}

void CMatchingList::OnLineMerged(int lineType, int from, int into) {
  for (auto& e : entries)
    if (e.lineType == lineType && e.linePosition == from) e.linePosition = into;
  // Redirected entries shift too, as the target position is the one before the removal: merging 1
  // into 3 ends at 2.
  for (auto& e : entries)
    if (e.lineType == lineType && e.linePosition > from) --e.linePosition;
}

void CMatchingList::OnLineRetyped(int lineType, int position, int newLineType, int newPosition) {
  for (auto& e : entries) {
    if (e.lineType != lineType) continue;
    if (e.linePosition == position) {
      e.lineType = newLineType;
      e.linePosition = newPosition;
    } else if (e.linePosition > position) {
      --e.linePosition;  // later lines of the old type close the gap
    }
  }
}

}  // namespace Database
