#pragma once
// The eleven row groups of a statement page and how a row of a group maps to a model line.
#include <optional>

#include "view/layout/statement_row.h"

namespace Database {
class CYear;
}

namespace Layout {

enum RowGroup : int {
  kIncomeGroup = 0,
  kDirectCostGroup = 1,
  kExpenseGroup = 2,
  kInterestGroup = 3,
  kCapitalReceiptGroup = 4,
  kCapitalExpenseGroup = 5,
  kCapitalPaymentGroup = 6,
  kTaxGroup = 7,
  kBankGroup = 8,
  kInvestmentGroup = 9,
  kLoanGroup = 10,
};
inline constexpr int kRowGroupCount = 11;

// The rows a group holds in the year, hidden lines included; the tax group has one only with a tax type.
int GroupRowCount(const Database::CYear& year, bool hasTaxType, int group);

// The line that row `index` of a group stands for (for the blocks of groups 7 to 10, the block's line);
// nothing when the group has no such row.
std::optional<LineRef> LineOfRow(const Database::CYear& year, bool hasTaxType, int group, int index);

}  // namespace Layout
