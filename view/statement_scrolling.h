#pragma once
// The two scroll bars of the statement: their ranges after each draw, and the mouse wheel.
#include "view/statement_view_state.h"

namespace View {

// Sets both bars' ranges and steps from the page just laid out. True when a position lay beyond its
// new range and was brought back, so that the page must be drawn once more.
bool SetScrollRanges(StatementViewState& state);

// The vertical step that scrolls the selected row into view: it comes to rest one row and two pixels
// below the body's top.
void ScrollSelectedRowIntoView(StatementViewState& state);

// The horizontal step that brings a calendar month's column whole into the value area, the least
// that does.
void ScrollMonthIntoView(StatementViewState& state, int month);

enum class WheelResult { kNone, kZoomNext, kZoomPrevious, kScrolled };

// A turn of the wheel by `delta` (120 a notch, positive away from the user). With a key or button
// held it zooms; otherwise, on a year page, it scrolls by whole rows, `linesPerNotch` a notch.
WheelResult TurnWheel(StatementViewState& state, bool yearPage, int delta, bool keyOrButtonHeld, int linesPerNotch);

}  // namespace View
