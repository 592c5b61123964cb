#include "model/tax_summary.h"

#include <algorithm>

namespace Item {

void ComputeTaxSummary(CTaxSum& line, const Database::CTaxSetup* taxType, CTaxSum* nextYearLine, CItem& taxTotal,
                       bool taxExclusive, int startMonth, int monthCount) {
  // 1. A hidden line, or one without its tax type, settles nothing.
  if (line.hidden || taxType == nullptr) return;

  // 2. Months are counted on from January of the year's first calendar year, so a period that began
  // before the year starts still ends where the calendar says; the first period ends the month before
  // the period start.
  // A period shorter than a month would never end and a negative delay would settle before January;
  // only a damaged file holds them, and they settle as monthly periods without delay.
  const int length = std::max(taxType->periodLength, 1);
  const int delay = std::max(taxType->paymentDelay, 0);
  int periodEnd = taxType->periodStart - 1;
  while (periodEnd - length >= 0) periodEnd -= length;

  // 3. Month by month through the year.
  const int lastMonth = startMonth + monthCount - 1;
  for (int i = startMonth; i <= lastMonth; ++i) {
    const int m = i % 12;

    // 3.1 The last month of the tax period that holds month i.
    while (periodEnd < i) periodEnd += length;

    // 3.2 A settlement after the year's end belongs to the next year's line; after the last year it is dropped.
    const int settlement = periodEnd + delay;
    const int t = settlement % 12;
    CTaxSum* settlementLine = lastMonth < settlement ? nextYearLine : &line;

    // 3.3 The expected settlement comes from the actual tax where the month says to use actuals.
    if (settlementLine != nullptr) {
      const bool useActuals = line.useActuals[m];
      settlementLine->expectedPayments[t] += useActuals ? line.actualTaxOnSales[m] : line.expectedTaxOnSales[m];
      settlementLine->expectedRefunds[t] += useActuals ? line.actualTaxOnExpenses[m] : line.expectedTaxOnExpenses[m];
      settlementLine->actualPayments[t] += line.actualTaxOnSales[m];
      settlementLine->actualRefunds[t] += line.actualTaxOnExpenses[m];
    }

    // 3.4 Settlements only move forward, so month m's payments and refunds are complete by now. Figures
    // exclusive of tax collect and pay the tax in cash as well; inclusive figures already hold it.
    if (taxExclusive) {
      taxTotal.expected[m] += line.expectedTaxOnSales[m] - line.expectedTaxOnExpenses[m];
      taxTotal.actual[m] += line.actualTaxOnSales[m] - line.actualTaxOnExpenses[m];
    }
    taxTotal.expected[m] += line.expectedRefunds[m] + line.expectedAdjustments[m] - line.expectedPayments[m];
    taxTotal.actual[m] += line.actualRefunds[m] + line.actualAdjustments[m] - line.actualPayments[m];
  }
}

}  // namespace Item
