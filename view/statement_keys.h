#pragma once
// The keyboard in the statement view: moving between tabs and rows, and scrolling.
#include "view/statement_view_state.h"

namespace Database {
class CPERT;
}

namespace View {

enum class StatementKey { kTab, kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd, kShift, kEscape };

// A key going down. Nothing happens for a workbook without a real scenario.
Damage PressKey(StatementViewState& state, const Database::CPERT& pert, StatementKey key);

}  // namespace View
