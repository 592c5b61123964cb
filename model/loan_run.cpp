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

namespace {

// The figures of a month that the run computes, set to nothing.
void ClearComputedMonth(CLoan& line, int month) {
  ForEachMonthField(CLoan::Fields(), kComputed, [&](const auto& field) { (line.*field.member)[month] = {}; });
}

}  // namespace

void BeginLoanRun(CLoan& line, bool firstYear) {
  if (firstYear) return;
  ForEachField(CLoan::Fields(), [&](const auto& field) {
    if (field.uses & kCarriedFromLastYear) line.*field.member = {};
  });
}

void RunLoan(CLoan& line, const Database::CYear& year, CLoan* next, const LoanTotals& totals) {
  const int first = year.startMonth;
  const int last = year.startMonth + year.monthCount - 1;
  // Every computed figure is set below, so nothing has to clear them first: a hidden line computes
  // nothing, and months outside the year's span keep nothing.
  if (line.hidden) {
    for (int m = 0; m < 12; ++m) ClearComputedMonth(line, m);
    return;
  }
  for (int i = last + 1; i < first + 12; ++i) ClearComputedMonth(line, i % 12);
  const Database::CDisplaySettings& flags = year.displaySettings;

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

    // 2.4 Carry into the next month, or from the last month into the same line of the next year. Within
    // the year each month after the first is opened once, by the month before it.
    if (i < last) {
      const int c = (i + 1) % 12;
      OpenWithClosing(line.actualOpening[c], line.expectedOpening[c], actualClosing, expectedClosing,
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
