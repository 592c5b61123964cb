/*
 * Maps the rows of a statement group to model lines by position alone, with no table stored. The
 * row count adds up the year's line counts, and the lookup walks the same lists in order. The two
 * functions must change together, since the lookup relies on the count to reject rows past the
 * end.
 */
#include "view/layout/row_groups.h"

#include "model/line_types.h"
#include "model/year.h"

namespace Layout {

using namespace Database;

int GroupRowCount(const CYear& year, bool hasTaxType, int group) {
  const int investments = year.LineCount(kInvestment);
  const int loans = year.LineCount(kLoan);
  switch (group) {
    case kIncomeGroup: return year.LineCount(kIncome) + investments;
    case kDirectCostGroup:
    case kExpenseGroup:
    case kCapitalExpenseGroup: return year.LineCount(OwnLineType(group));
    // The extra row stands for the bank account line, so the group has one row even without loans.
    case kInterestGroup: return loans + 1;
    case kCapitalReceiptGroup:
    case kCapitalPaymentGroup: return year.LineCount(OwnLineType(group)) + investments + loans;
    case kTaxGroup: return hasTaxType ? 1 : 0;
    case kBankGroup: return 1;
    case kInvestmentGroup: return investments;
    case kLoanGroup: return loans;
    default: return 0;
  }
}

std::optional<LineRef> LineOfRow(const CYear& year, bool hasTaxType, int group, int index) {
  // An unknown group counts 0 rows and so ends here too, before the default case could make a line
  // of it.
  if (index < 0 || index >= GroupRowCount(year, hasTaxType, group)) return std::nullopt;
  switch (group) {
    case kIncomeGroup: {
      const int incomes = year.LineCount(kIncome);
      return index < incomes ? LineRef{kIncome, index} : LineRef{kInvestment, index - incomes};
    }
    case kInterestGroup: return index == 0 ? LineRef{kBankAccount, 0} : LineRef{kLoan, index - 1};
    case kCapitalReceiptGroup:
    case kCapitalPaymentGroup: {
      // The group's own lines, then the investments, then the loans.
      const int own = year.LineCount(OwnLineType(group));
      const int investments = year.LineCount(kInvestment);
      // With 2 own lines, 3 investments and 1 loan, index 4 gives investment 2 and index 5 gives
      // loan 0.
      if (index < own) return LineRef{OwnLineType(group), index};
      if (index < own + investments) return LineRef{kInvestment, index - own};
      return LineRef{kLoan, index - own - investments};
    }
    case kTaxGroup: return LineRef{kTax, 0};
    case kBankGroup: return LineRef{kBankAccount, 0};
    default: return LineRef{OwnLineType(group), index};  // groups 1, 2, 5, 9 and 10 list only their own lines
  }
}

}  // namespace Layout
