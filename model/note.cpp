/*
 * Copies a note's content from another note and renumbers its references when a line is removed.
 */
#include "model/note.h"

namespace Item {

// Copies nothing; the result just tells whether the source is a note.
int CNote::CopyMonthFrom(int, const CBaseItem& source, int) {
  return dynamic_cast<const CNote*>(&source) ? 0 : 1;
}

int CNote::CopyLineFrom(const CBaseItem& source, Database::CopyMode, bool, bool full) {
  const auto* other = dynamic_cast<const CNote*>(&source);
  if (!other) return 1;
  if (full) {
    name = other->name;
    hidden = other->hidden;
  }
  text = other->text;
  references = other->references;
  return 0;
}

void CNote::OnLineRemoved(int lineType, int position) {
  for (auto& reference : references) {
    if (reference.lineType != lineType) continue;
    if (reference.linePosition == position) {
      // Emptied, not erased, so the other references keep their places in the list.
      reference.lineType = -1;
      reference.linePosition = -1;
    } else if (reference.linePosition > position) {
      --reference.linePosition;
    }
  }
}

}  // namespace Item
