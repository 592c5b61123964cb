#include "model/loan_run.h"

#include <algorithm>

#include "model/balance_chain.h"
#include "model/line_types.h"

namespace Item {

LoanTotals LoanTotalsOf(const Database::CYear& year, int lineType) {
  using namespace Database;
  if (lineType == kInvestment)
    return {year.Total(kTotalCapitalPayments), year.Total(kTotalOtherIncome), year.Total(kTotalCapitalReceipts),
            year.Total(kTotalInvestments)};
  return {year.Total(kTotalCapitalReceipts), year.Total(kTotalInterest), year.Total(kTotalCapitalPayments),
          year.Total(kTotalLoans)};
}

void RunLoan(CLoan& line, const Database::CYear& year, CLoan* next, const LoanTotals& totals) {
  if (line.hidden) return;
  const Database::CDisplaySettings& flags = year.displaySettings;
  const int first = year.startMonth;
  const int last = year.startMonth + year.monthCount - 1;

  // 1. The year opens with the entered (first year) or carried (later years) balances.
  line.expectedOpening[first] = line.expectedOpeningBalance;
  line.actualOpening[first] = line.actualOpeningBalance;

  // 2. Month by month.
  for (int i = first; i <= last; ++i) {
    const int m = i % 12;
    const Money opening = line.expectedOpening[m];

    // 2.1 Interest accrues on the expected opening balance.
    line.expectedInterest[m] = MonthlyInterest(opening, line.interestRate[m]);

    // 2.2 A payment pays the month's interest first and the principal with the rest; interest it does
    // not cover stays in the balance.
    line.expectedInterestPaid[m] = std::min(line.expectedInterest[m], line.expectedPayments[m]);
    line.expectedPrincipalPaid[m] = line.expectedPayments[m] - line.expectedInterestPaid[m];
    line.actualInterestPaid[m] = std::min(line.actualInterest[m], line.actualPayments[m]);
    line.actualPrincipalPaid[m] = line.actualPayments[m] - line.actualInterestPaid[m];

    // 2.3 A month left out of the year's figures leaves the balance as it opened.
    const Money expectedClosing = flags.CountsExpected(m)
                                      ? opening + line.expectedAdvances[m] + line.expectedInterest[m] +
                                            line.expectedAdjustments[m] - line.expectedPayments[m]
                                      : opening;
    const Money actualClosing = flags.CountsActual(m)
                                    ? line.actualOpening[m] + line.actualAdvances[m] + line.actualInterest[m] +
                                          line.actualAdjustments[m] - line.actualPayments[m]
                                    : line.actualOpening[m];

    // 2.4 Carry into the next month, or from the last month into the same line of the next year.
    if (i < last) {
      const int c = (i + 1) % 12;
      CarryClosing(line.actualOpening[c], line.expectedOpening[c], actualClosing, expectedClosing,
                   line.resetToActual[m]);
    } else if (next) {
      CarryClosing(next->actualOpeningBalance, next->expectedOpeningBalance, actualClosing, expectedClosing,
                   line.resetToActual[m]);
    }

    // 2.5 Bookings: only the paid part of the interest reaches the interest total.
    totals.advances.expected[m] += line.expectedAdvances[m];
    totals.advances.actual[m] += line.actualAdvances[m];
    totals.interest.expected[m] += line.expectedInterestPaid[m];
    totals.interest.actual[m] += line.actualInterestPaid[m];
    totals.principal.expected[m] += line.expectedPrincipalPaid[m];
    totals.principal.actual[m] += line.actualPrincipalPaid[m];
    totals.balance.expected[m] += expectedClosing;
    totals.balance.actual[m] += actualClosing;
  }
}

}  // namespace Item
