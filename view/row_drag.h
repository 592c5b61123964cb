#pragma once
// Drag-and-drop reordering of a row among the lines of its group.
#include <optional>

#include "view/statement_view_state.h"

namespace Database {
class CYear;
}

namespace View {

// The pointer must travel this far (as |dx + dy|) before a press becomes a drag.
inline constexpr int kDragThreshold = 5;

// After a row was selected at `point`: arms a drag when its group holds at least two lines of its own
// type, hidden ones counted, and sets the floating label over the row.
void ArmDrag(StatementViewState& state, const Database::CYear& year, Point point);

// Mouse move with the left button down: starts the drag past the threshold, then moves the label.
Damage DragTo(StatementViewState& state, Point point);

// Moves line `from` of a type after line `after` (-1: to the front), as the model's MoveLine takes it.
struct MoveRequest {
  int lineType = -1;
  int from = -1;
  int after = -1;
};

struct Drop {
  bool dragged = false;              // a drag took place: the document is to be marked modified
  std::optional<MoveRequest> move;   // the move to ask the model for; none when the line stays put
  Damage damage;
};

// Left button up: disarms, and for a drag that took place works out where the row was dropped.
Drop ReleaseDrag(StatementViewState& state, const Database::CYear* year);

// After the model moved the line: the selection follows it.
void FollowMovedLine(StatementViewState& state, const MoveRequest& move);

}  // namespace View
