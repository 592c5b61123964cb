/*
 * Turns a year's lines into what its statement sections show: whether a group's summary appears,
 * how it is worded, and which figures a listed line contributes. Nothing is stored here; the
 * functions read the year they are given, and the group decides which part of a loan or investment
 * is shown.
 */
#include "view/layout/statement_sections.h"

#include "model/bank.h"
#include "model/item.h"
#include "model/line_types.h"
#include "model/loan.h"
#include "model/year.h"

namespace Layout {

using namespace Database;

bool SummaryShown(const CYear& year, int group) {
  // Counted by group rather than by line type, since loans and investments can both be listed
  // among the capital payments.
  const int capitalPayments = GroupRowCount(year, false, kCapitalPaymentGroup);
  switch (group) {
    case kIncomeGroup: return year.LineCount(kDirectCost) == 0 && year.LineCount(kExpense) == 0;
    case kCapitalReceiptGroup: return year.LineCount(kCapitalExpense) == 0 && capitalPayments == 0;
    case kCapitalExpenseGroup: return capitalPayments == 0;
    default: return true;
  }
}

std::string SummaryLabel(Summary summary, const std::optional<std::string>& taxName) {
  switch (summary) {
    case Summary::kGrossSurplus: return "GROSS SURPLUS";
    case Summary::kNetSurplusBeforeInterest: return std::string(kNetSurplusBeforeInterestLabel);
    case Summary::kNetSurplus: return std::string(kNetSurplusLabel);
    case Summary::kNetMovement:
      // Without a tax name this breaks out to the net cash movement label at the end.
      if (taxName) return "NET MOVEMENT BEFORE " + *taxName;
      break;
    case Summary::kNetCashMovement: break;
    case Summary::kNone: return {};
  }
  return std::string(kNetCashMovementLabel);
}

Actuals::Series ListedSeries(const CYear& year, int group, LineRef line) {
  using Actuals::BalanceSeries;
  const Item::CBaseItem& listed = year.GetLine(line.lineType, line.position);
  if (IsOrdinaryLineType(line.lineType)) return Actuals::AmountsOf(dynamic_cast<const Item::CItem&>(listed));
  if (line.lineType == kBankAccount)
    return Actuals::BankSeriesOf(dynamic_cast<const Item::CBank&>(listed), Actuals::BankSeries::kOdInterest);
  const bool investment = line.lineType == kInvestment;
  BalanceSeries series = BalanceSeries::kInterestPaid;  // income and interest
  // The two kinds mirror each other: a loan's advance brings cash in and its principal repayment
  // takes it out, while an investment's advance takes cash out and its repaid principal returns
  // it.
  if (group == kCapitalReceiptGroup) series = investment ? BalanceSeries::kPrincipalPaid : BalanceSeries::kAdvances;
  if (group == kCapitalPaymentGroup) series = investment ? BalanceSeries::kAdvances : BalanceSeries::kPrincipalPaid;
  return Actuals::BalanceSeriesOf(dynamic_cast<const Item::CLoan&>(listed), series);
}

}  // namespace Layout
