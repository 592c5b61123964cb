#pragma once
// The eleven row groups of a statement page and how a row of a group maps to a model line.
#include <optional>

#include "model/line_types.h"
#include "view/layout/statement_row.h"

namespace Database {
class CYear;
}

namespace Layout {

// A group that lists lines of its own carries the number of their line type; the interest group
// takes the place of other income, whose lines the statement does not list.
enum RowGroup : int {
  kIncomeGroup = Database::kIncome,
  kDirectCostGroup = Database::kDirectCost,
  kExpenseGroup = Database::kExpense,
  kInterestGroup = Database::kOtherIncome,
  kCapitalReceiptGroup = Database::kCapitalReceipt,
  kCapitalExpenseGroup = Database::kCapitalExpense,
  kCapitalPaymentGroup = Database::kCapitalPayment,
  kTaxGroup = Database::kTax,
  kBankGroup = Database::kBankAccount,
  kInvestmentGroup = Database::kInvestment,
  kLoanGroup = Database::kLoan,
};
inline constexpr int kRowGroupCount = 11;

// The line type whose lines a group lists first and whose rows can be reordered; -1 for the interest,
// tax and bank groups, which list none of their own.
constexpr int OwnLineType(int group) {
  switch (group) {
    case kInterestGroup:
    case kTaxGroup:
    case kBankGroup: return -1;
    default: return group;
  }
}

// The rows a group holds in the year, hidden lines included; the tax group has one only with a tax type.
int GroupRowCount(const Database::CYear& year, bool hasTaxType, int group);

// The line that row `index` of a group stands for (for the blocks of groups 7 to 10, the block's line);
// nothing when the group has no such row.
std::optional<LineRef> LineOfRow(const Database::CYear& year, bool hasTaxType, int group, int index);

}  // namespace Layout
