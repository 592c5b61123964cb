#include "model/bank_run.h"

#include <algorithm>
#include <cmath>

#include "model/balance_chain.h"
#include "model/item.h"
#include "model/line_types.h"

namespace Item {
namespace {

// O/D interest for a month: the O/D rate up to the limit and the excess rate beyond it, both products
// formed exactly before they are spread over twelve months.
Money OverdraftInterest(Money overdrawn, Money limit, Rate rate, Rate excessRate) {
  const Money within = std::min(overdrawn, limit);
  const Money beyond = std::max(overdrawn - limit, Money{0});
  const Database::WideProduct products =
      static_cast<Database::WideProduct>(within) * rate + static_cast<Database::WideProduct>(beyond) * excessRate;
  return Database::TruncatedCents(static_cast<double>(products) * (1.0 / 120000.0));
}

}  // namespace

void RunBankAccount(CBank& bank, const Database::CYear& year, CBank* next) {
  const Database::CDisplaySettings& flags = year.displaySettings;
  const CItem& netCashMovement = year.Total(Database::kTotalNetCashMovement);
  CItem& interestTotal = year.Total(Database::kTotalInterest);
  CItem& otherIncomeTotal = year.Total(Database::kTotalOtherIncome);
  CItem& bankTotal = year.Total(Database::kTotalBank);
  const int first = year.startMonth;
  const int last = year.startMonth + year.monthCount - 1;

  // 1. The year opens with the entered (first year) or carried (later years) balances.
  bank.expectedOpening[first] = bank.expectedOpeningBalance;
  bank.actualOpening[first] = bank.actualOpeningBalance;

  // 2. Month by month.
  for (int i = first; i <= last; ++i) {
    const int m = i % 12;
    const Money opening = bank.expectedOpening[m];

    // 2.1 Interest on the expected opening balance: credit interest when in credit, O/D interest when
    // overdrawn; a balance of zero earns and costs nothing.
    bank.expectedCreditInterest[m] =
        opening > 0 && !bank.creditInterestOff ? MonthlyInterest(opening, bank.creditRate[m]) : 0;
    bank.expectedOdInterest[m] =
        opening < 0 && !bank.odInterestOff
            ? OverdraftInterest(-opening, bank.odLimit[m], bank.odRate[m], bank.excessOdRate[m])
            : 0;

    // 2.2 A month left out of the year's figures leaves the balance as it opened.
    const Money expectedClosing =
        flags.CountsExpected(m) ? opening + netCashMovement.expected[m] + bank.expectedAdjustments[m] +
                                      bank.expectedCreditInterest[m] - bank.expectedOdInterest[m]
                                : opening;
    const Money actualClosing =
        flags.CountsActual(m) ? bank.actualOpening[m] + netCashMovement.actual[m] + bank.actualAdjustments[m] +
                                    bank.actualCreditInterest[m] - bank.actualOdInterest[m]
                              : bank.actualOpening[m];

    // 2.3 Carry into the next month, or from the last month into the next year's account.
    if (i < last) {
      const int c = (i + 1) % 12;
      CarryClosing(bank.actualOpening[c], bank.expectedOpening[c], actualClosing, expectedClosing,
                   bank.resetToActual[m]);
    } else if (next) {
      CarryClosing(next->actualOpeningBalance, next->expectedOpeningBalance, actualClosing, expectedClosing,
                   bank.resetToActual[m]);
    }

    // 2.4 Interest switched off is neither computed nor booked.
    if (!bank.odInterestOff) {
      interestTotal.expected[m] += bank.expectedOdInterest[m];
      interestTotal.actual[m] += bank.actualOdInterest[m];
    }
    if (!bank.creditInterestOff) {
      otherIncomeTotal.expected[m] += bank.expectedCreditInterest[m];
      otherIncomeTotal.actual[m] += bank.actualCreditInterest[m];
    }

    // 2.5 The Bank A/C total row shows the closing balances.
    bankTotal.expected[m] = expectedClosing;
    bankTotal.actual[m] = actualClosing;
  }
}

}  // namespace Item
