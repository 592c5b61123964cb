/*
 * Turns one copy of a workbook into the monthly amounts the graph plots, and supplies the legend
 * texts and month axis length that go with them. BuildGraphSeries walks the copy's years in order,
 * wraps each in a YearSeries and appends one value per series for each month, so all series stay
 * equally long. YearSeries sums the year's lines into basic series and derives the surpluses and
 * movements from those. The amounts are read as they stand in the model, so the workbook must be
 * recalculated first.
 */
#include "view/layout/graph_series.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "model/tax_sum.h"

namespace Layout {

namespace {

using namespace Database;
using Amounts = Months<Money>;

// Indexed by GraphSeries, so the order must match that enum. Entry 10 ends in a space and entry 11
// is empty because GraphLegendText appends the tax name to both.
constexpr std::array<std::string_view, kGraphSeriesCount> kLegendTexts = {
    "Income",       "Direct Costs",     "Gross Surplus",    "Expenses",
    "Net Surplus Before Interest",      "Interest",         "Net Surplus",
    "Capital Receipts",                 "Capital Expenses", "Capital Payments",
    "Net Movement Before ",             "",                 "Net Cash Movement",
    "Bank A/C",     "Total Investments", "Total Loans"};

// What an investment or loan adds to a series in a month.
Money InterestPaid(const Item::CLoan& line, int m) { return line.expectedInterestPaid[m]; }
Money PrincipalPaid(const Item::CLoan& line, int m) { return line.expectedPrincipalPaid[m]; }
Money Advances(const Item::CLoan& line, int m) { return line.expectedAdvances[m]; }
// Unlike the statement's closing balance, the graph's leaves out the adjustments.
Money BalanceBeforeAdjustments(const Item::CLoan& line, int m) {
  // Opening 1000, advances 200, interest 10 and payments 60 give 1150.
  return line.expectedOpening[m] + line.expectedAdvances[m] + line.expectedInterest[m] - line.expectedPayments[m];
}

// One month of one year, series by series.
using MonthValues = std::array<Money, kGraphSeriesCount>;

class YearSeries {
 public:
  YearSeries(const CYear& year, bool taxExclusive) : year_(year), taxExclusive_(taxExclusive) {}

  // The order of assignments matters: derived series read entries filled in above them. Income
  // 1000, direct costs 300, expenses 200 and interest 50 give 700, then 500, then a net surplus of
  // 450.
  MonthValues At(int month) const {
    MonthValues v{};
    v[kGraphIncome] = Ordinary(kIncome, month) + Balances(kInvestment, month, &InterestPaid);
    v[kGraphDirectCosts] = Ordinary(kDirectCost, month);
    v[kGraphGrossSurplus] = v[kGraphIncome] - v[kGraphDirectCosts];
    v[kGraphExpenses] = Ordinary(kExpense, month);
    v[kGraphNetSurplusBeforeInterest] = v[kGraphGrossSurplus] - v[kGraphExpenses];
    const Item::CBank* bank = year_.Bank();
    v[kGraphInterest] = (bank ? bank->expectedOdInterest[month] : 0) +
                        Balances(kLoan, month, &InterestPaid);
    v[kGraphNetSurplus] = v[kGraphNetSurplusBeforeInterest] - v[kGraphInterest];
    // Investments and loans mirror each other: principal coming back from an investment and
    // advances drawn on a loan are receipts, while the opposite flows count as capital payments
    // below.
    v[kGraphCapitalReceipts] = Ordinary(kCapitalReceipt, month) +
                               Balances(kInvestment, month, &PrincipalPaid) +
                               Balances(kLoan, month, &Advances);
    v[kGraphCapitalExpenses] = Ordinary(kCapitalExpense, month);
    v[kGraphCapitalPayments] = Ordinary(kCapitalPayment, month) +
                               Balances(kInvestment, month, &Advances) +
                               Balances(kLoan, month, &PrincipalPaid);
    v[kGraphNetMovementBeforeTax] = v[kGraphNetSurplus] + v[kGraphCapitalReceipts] - v[kGraphCapitalExpenses] -
                                    v[kGraphCapitalPayments];
    v[kGraphTax] = Tax(month);
    // Added, not subtracted, because Tax already returns payments as negative amounts.
    v[kGraphNetCashMovement] = v[kGraphNetMovementBeforeTax] + v[kGraphTax];
    // Without a bank line there is no opening balance to build on, so the series shows the month's
    // movement alone.
    v[kGraphBank] = bank ? bank->expectedOpening[month] + bank->expectedAdjustments[month] + v[kGraphNetCashMovement]
                         : v[kGraphNetCashMovement];
    v[kGraphInvestments] = Balances(kInvestment, month, &BalanceBeforeAdjustments);
    v[kGraphLoans] = Balances(kLoan, month, &BalanceBeforeAdjustments);
    return v;
  }

 private:
  // The cast is to a reference, so a line of another type throws std::bad_cast instead of being
  // skipped.
  Money Ordinary(int lineType, int month) const {
    Money sum = 0;
    for (int position = 0; position < year_.LineCount(lineType); ++position) {
      const auto& line = dynamic_cast<const Item::CItem&>(year_.GetLine(lineType, position));
      if (!line.GetHidden()) sum += line.expected[month];
    }
    return sum;
  }

  // `part` picks the amount taken from each line, which lets one loop serve interest, principal,
  // advances and balances.
  Money Balances(int lineType, int month, Money (*part)(const Item::CLoan&, int)) const {
    Money sum = 0;
    for (int position = 0; position < year_.LineCount(lineType); ++position) {
      const auto& line = dynamic_cast<const Item::CLoan&>(year_.GetLine(lineType, position));
      if (!line.GetHidden()) sum += part(line, month);
    }
    return sum;
  }

  // Signed as cash: payments of 80, refunds of 20 and adjustments of 5 give -55. A year without a
  // first tax line yields 0.
  Money Tax(int month) const {
    const Item::CTaxSum* summary = year_.TaxLine(0);
    if (!summary) return 0;
    Money tax = -summary->expectedPayments[month] + summary->expectedRefunds[month] +
                summary->expectedAdjustments[month];
    if (taxExclusive_) tax += summary->expectedTaxOnSales[month] - summary->expectedTaxOnExpenses[month];
    return tax;
  }

  const CYear& year_;
  bool taxExclusive_;
};

}  // namespace

GraphData BuildGraphSeries(const CPERT& pert, const CopyAddress& copy) {
  GraphData data;
  const CCompany* shown = ShownCompany(pert, copy);
  // The empty result keeps its default of one interval.
  if (!shown) return data;
  const CCompany& company = *shown;
  const CTabView& view = pert.GetView(copy.view);
  if (const CTaxSetup* tax = company.GetTaxType(0)) data.taxName = tax->GetName();
  std::vector<int> monthCounts;
  for (int y = 0; y < company.YearCount(); ++y) {
    const CYear& year = company.GetYear(y);
    if (y == 0) {
      data.startMonth = year.startMonth;
      data.firstYearNumber = year.yearNumber;
    }
    monthCounts.push_back(year.monthCount);
    const YearSeries values(year, view.taxExclusive != 0);
    for (int k = 0; k < year.monthCount; ++k) {
      // k counts positions within the year, while the model's arrays are indexed by the month that
      // MonthAt returns.
      const MonthValues month = values.At(year.MonthAt(k));
      for (int s = 0; s < kGraphSeriesCount; ++s) data.series[s].push_back(month[s]);
    }
  }
  data.intervals = GraphIntervals(monthCounts);
  return data;
}

// Intervals lie between months, hence one less than the months spanned: counts of 6, 12 and 3 give
// 5 + 12 + 3 = 20.
int GraphIntervals(const std::vector<int>& monthCounts) {
  if (monthCounts.empty()) return 1;
  const int years = static_cast<int>(monthCounts.size());
  // The first year's last month, then twelve months for every middle year, then the last year's months.
  int last = monthCounts.front() - 1 + 12 * std::max(0, years - 2);
  if (years > 1) last += monthCounts.back();
  // A single year of one month would give 0, by which GraphPlot::MonthX would divide.
  return std::max(1, last);
}

std::string GraphLegendText(int series, const std::optional<std::string>& taxName) {
  // With no tax type the text comes back empty, which makes PlaceLegend skip the entry.
  if (series == kGraphNetMovementBeforeTax || series == kGraphTax)
    return taxName ? std::string(kLegendTexts[series]) + *taxName : std::string();
  return std::string(kLegendTexts[series]);
}

}  // namespace Layout
