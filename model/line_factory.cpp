/*
 * Picks the class for a line type and hands the caller sole ownership of the new line.
 */
#include "model/line_factory.h"

#include "model/bank.h"
#include "model/item.h"
#include "model/line_types.h"
#include "model/loan.h"
#include "model/note.h"
#include "model/tax_sum.h"

namespace Item {

std::unique_ptr<CBaseItem> CreateLine(int lineType) {
  switch (lineType) {
    case Database::kTax:
      return std::make_unique<CTaxSum>();
    case Database::kBankAccount:
      return std::make_unique<CBank>();
    // Both share CLoan; DirectionOf tells them apart, -1 for a loan and +1 by its default for an
    // investment.
    case Database::kInvestment:
    case Database::kLoan: {
      auto loan = std::make_unique<CLoan>();
      loan->direction = DirectionOf(lineType);
      return loan;
    }
    case Database::kNote:
      return std::make_unique<CNote>();
    // An unlisted type also becomes a CItem, never null.
    default: {
      auto item = std::make_unique<CItem>();
      item->direction = DirectionOf(lineType);
      return item;
    }
  }
}

}  // namespace Item
