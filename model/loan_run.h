#pragma once
// Running an investment or a loan for a year: interest accrued on the opening balance, payments split
// into interest and principal, closing balance carried into the next month and the next year.
#include "model/item.h"
#include "model/loan.h"
#include "model/year.h"

namespace Item {

// The year's total lines an investment or a loan books into. An investment's deposits are capital
// payments, its interest other income and its withdrawals capital receipts; a loan's advances are
// capital receipts, its interest an interest expense and its principal repaid capital payments.
struct LoanTotals {
  CItem& advances;
  CItem& interest;
  CItem& principal;
  CItem& balance;
};

// The totals of line type 9 (investment) or 10 (loan) in a year; raises "Not Found" when the year lacks one.
LoanTotals LoanTotalsOf(const Database::CYear& year, int lineType);

// Prepares a line of a real company for the engine pass: a later year's opening balances are cleared to
// take the carry from the year before. The computed figures need no clearing: RunLoan sets every one.
void BeginLoanRun(CLoan& line, bool firstYear);

// Runs both balance chains of the line over the year's months and books them into the totals; the
// last month's closing opens `next`, the same line in the next year, when there is one. A hidden line
// is not run.
void RunLoan(CLoan& line, const Database::CYear& year, CLoan* next, const LoanTotals& totals);

}  // namespace Item
