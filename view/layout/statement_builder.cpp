#include "view/layout/statement_builder.h"

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

#include "model/actuals.h"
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

constexpr std::array<std::string_view, 7> kListedHeaders = {
    "INCOME", "DIRECT COSTS", "EXPENSES", "INTEREST", "CAPITAL RECEIPTS", "CAPITAL EXPENSES", "CAPITAL PAYMENTS"};
constexpr std::array<std::string_view, 7> kListedTotals = {
    "Total Income",           "Total Direct Costs",     "Total Expenses",        "Total Interest",
    "Total Capital Receipts", "Total Capital Expenses", "Total Capital Payments"};
// How each listed group's total moves the cash: income and receipts add, the rest subtract.
constexpr std::array<int, 7> kListedTotalSigns = {+1, -1, -1, -1, +1, -1, -1};

// The text rows a block's hit rectangle covers from its first row.
constexpr int kTaxBlockRows = 5;      // the tax rows of figures that exclude tax
constexpr int kBankBlockRows = 3;     // "Opening Balance", "Net Movement" and "Adjustment"
constexpr int kBalanceBlockRows = 7;  // an investment's or loan's name and its six sub-rows

// Where a row's "Total" column comes from.
enum class TotalRule { kSum, kAtStart, kAtLast };

Money Sum(const Amounts& amounts) {
  Money sum = 0;
  for (Money amount : amounts) sum += amount;
  return sum;
}

void AddInto(Amounts& into, const Amounts& amounts, int sign) {
  for (int m = 0; m < 12; ++m) into[m] += sign * amounts[m];
}

Colour ColourOf(RowKind kind) {
  switch (kind) {
    case RowKind::kLine:
    case RowKind::kName:
    case RowKind::kSubRow: return kLineGrey;
    case RowKind::kSummary: return kSummaryBlue;
    default: return kBlack;
  }
}

// The share of the percentage base, in hundredths of a percent, truncated toward zero.
Rate PercentageOf(Money total, Money base) {
  return static_cast<Rate>(std::trunc(static_cast<double>(total) * 10000.0 / static_cast<double>(base)));
}

Trend TrendOf(Money variance, int towardCash) {
  const Money gain = variance * towardCash;
  return gain > 0 ? Trend::kFavourable : gain < 0 ? Trend::kUnfavourable : Trend::kNone;
}

void Address(StatementRow& row, int index, LineRef line, int hitRows) {
  row.index = index;
  row.line = line;
  row.hitRows = hitRows;
}

class PageBuilder {
 public:
  PageBuilder(const CPERT& pert, const CTabView& view, const CCompany& company, const CYear& year,
              FigureSet figures)
      : year_(year), tax_(company.GetTaxType(0)), figures_(figures) {
    page_.figures = figures;
    if (const Item::CBank* bank = year.Bank()) page_.actualMonths = bank->resetToActual;
    page_.yearNumber = year.yearNumber;
    page_.startMonth = year.startMonth;
    page_.monthCount = year.monthCount;
    for (int k = 0; k < year.monthCount; ++k) page_.months.push_back(year.MonthAt(k));
    if (tax_) page_.taxName = tax_->GetName();
    page_.taxExclusive = view.taxExclusive != 0;
    page_.style = WorkbookNumberStyle(pert);
    page_.percentageColumn = pert.percentageColumn != 0;
    // The variance is measured against the income that was expected.
    page_.percentageBase = figures == FigureSet::kActual ? year.actualIncomeTotal : year.expectedIncomeTotal;
    for (int group = 0; group < kRowGroupCount; ++group)
      page_.groupRowCounts[group] = GroupRowCount(year, tax_ != nullptr, group);
  }

  StatementPage Build() && {
    for (group_ = 0; group_ < kRowGroupCount; ++group_) {
      if (group_ == kTaxGroup)
        TaxGroup();
      else if (group_ == kBankGroup)
        BankGroup();
      else if (group_ == kInvestmentGroup || group_ == kLoanGroup)
        BalanceGroup();
      else
        ListedGroup();
    }
    return std::move(page_);
  }

 private:
  template <class Line>
  const Line& LineAt(LineRef line) const {
    return dynamic_cast<const Line&>(year_.GetLine(line.lineType, line.position));
  }

  Amounts Figures(const Actuals::Series& series) const { return Actuals::FiguresOf(series, figures_); }

  // In the variance set, marks each figure of the row by how it moves the cash against the forecast:
  // `towardCash` is +1 when more of the row means more cash (or value held), -1 when it means less.
  StatementRow& Judge(StatementRow& row, int towardCash) const {
    if (figures_ != FigureSet::kVariance) return row;
    for (int m = 0; m < 12; ++m) row.trends[m] = TrendOf(row.amounts[m], towardCash);
    row.totalTrend = TrendOf(row.total, towardCash);
    return row;
  }

  StatementRow& Add(RowKind kind, std::string label) {
    StatementRow& row = page_.rows.emplace_back();
    row.kind = kind;
    row.label = std::move(label);
    row.colour = ColourOf(kind);
    row.group = group_;
    return row;
  }

  void AddBlank() { Add(RowKind::kBlank, {}); }

  // A row showing sign × series, fed into `feeds` when there is one.
  StatementRow& AddFigures(RowKind kind, std::string label, const Amounts& series, int sign, Amounts* feeds,
                           TotalRule rule, bool withBase) {
    StatementRow& row = Add(kind, std::move(label));
    row.hasAmounts = true;
    AddInto(row.amounts, series, sign);
    if (feeds) AddInto(*feeds, row.amounts, +1);
    row.total = rule == TotalRule::kSum       ? Sum(row.amounts)
                : rule == TotalRule::kAtStart ? row.amounts[page_.startMonth]
                                              : row.amounts[page_.LastMonth()];
    if (withBase && page_.percentageColumn && page_.percentageBase != 0)
      row.percentage = PercentageOf(row.total, page_.percentageBase);
    return row;
  }

  // The group's total row; its sign only decides how it moves the running movement.
  void AddTotal(std::string label, int signIntoRunning) {
    StatementRow& total = AddFigures(RowKind::kTotal, std::move(label), groupSums_, +1, nullptr, TotalRule::kSum, true);
    Judge(total, signIntoRunning).ruled = true;
    AddInto(running_, groupSums_, signIntoRunning);
  }

  void AddSummary(std::string label) {
    StatementRow& summary =
        AddFigures(RowKind::kSummary, std::move(label), running_, +1, nullptr, TotalRule::kSum, true);
    Judge(summary, +1).ruled = true;
    AddBlank();
  }

  std::string MovementLabel() const {
    return tax_ ? "NET MOVEMENT BEFORE " + *page_.taxName : std::string("NET CASH MOVEMENT");
  }

  bool Visible(LineRef line) const {
    // "O/D Interest" stands for the bank line, which cannot be hidden from the page.
    return line.lineType == kBankAccount || !year_.GetLine(line.lineType, line.position).GetHidden();
  }

  // The series a line shows in a group of lines (groups 0 to 6).
  Amounts ListedSeries(LineRef line) const {
    using Actuals::BalanceSeries;
    if (IsOrdinaryLineType(line.lineType)) return Figures(Actuals::AmountsOf(LineAt<Item::CItem>(line)));
    if (line.lineType == kBankAccount)
      return Figures(Actuals::BankSeriesOf(LineAt<Item::CBank>(line), Actuals::BankSeries::kOdInterest));
    const auto& balance = LineAt<Item::CLoan>(line);
    const bool investment = line.lineType == kInvestment;
    BalanceSeries series = BalanceSeries::kInterestPaid;  // income and interest
    if (group_ == kCapitalReceiptGroup) series = investment ? BalanceSeries::kPrincipalPaid : BalanceSeries::kAdvances;
    if (group_ == kCapitalPaymentGroup) series = investment ? BalanceSeries::kAdvances : BalanceSeries::kPrincipalPaid;
    return Figures(Actuals::BalanceSeriesOf(balance, series));
  }

  std::string ListedLabel(LineRef line) const {
    return line.lineType == kBankAccount ? std::string("O/D Interest") : LineAt<Item::CBaseItem>(line).GetName();
  }

  std::string TaxCode(LineRef line) const {
    if (!tax_ || !IsOrdinaryLineType(line.lineType)) return {};
    const auto& choices = LineAt<Item::CItem>(line).taxChoices;
    const CTaxRate* rate = choices.empty() ? nullptr : tax_->GetRate(choices[0]);
    return rate ? rate->GetName() : std::string();
  }

  bool SummaryShown() const {
    const int capitalPayments = page_.groupRowCounts[kCapitalPaymentGroup];
    switch (group_) {
      case kIncomeGroup: return year_.LineCount(kDirectCost) == 0 && year_.LineCount(kExpense) == 0;
      case kCapitalReceiptGroup: return year_.LineCount(kCapitalExpense) == 0 && capitalPayments == 0;
      case kCapitalExpenseGroup: return capitalPayments == 0;
      default: return true;
    }
  }

  std::string SummaryLabel() const {
    switch (group_) {
      case kIncomeGroup:
      case kDirectCostGroup: return "GROSS SURPLUS";
      case kExpenseGroup: return "NET SURPLUS BEFORE INTEREST";
      case kInterestGroup: return std::string(kNetSurplusLabel);
      default: return MovementLabel();
    }
  }

  // The row indexes of the group whose lines show; the group is skipped when there are none.
  std::vector<int> ShownRows() const {
    std::vector<int> shown;
    for (int index = 0; index < page_.groupRowCounts[group_]; ++index)
      if (Visible(*LineOfRow(year_, tax_ != nullptr, group_, index))) shown.push_back(index);
    return shown;
  }

  // Groups 0 to 6: one row per shown line, the total, and the summary where it applies.
  void ListedGroup() {
    const std::vector<int> shown = ShownRows();
    if (shown.empty()) return;
    Add(RowKind::kGroupHeader, std::string(kListedHeaders[group_]));
    groupSums_ = {};
    for (int index : shown) {
      const LineRef line = *LineOfRow(year_, tax_ != nullptr, group_, index);
      StatementRow& row = Judge(
          AddFigures(RowKind::kLine, ListedLabel(line), ListedSeries(line), +1, &groupSums_, TotalRule::kSum, true),
          kListedTotalSigns[group_]);
      row.taxCode = TaxCode(line);
      Address(row, index, line, 1);
    }
    AddTotal(std::string(kListedTotals[group_]), kListedTotalSigns[group_]);
    AddBlank();
    if (SummaryShown()) AddSummary(SummaryLabel());
  }

  // Group 7: the settlements of the first tax type; tax on sales and on expenses only when the
  // figures exclude tax, since inclusive figures already carry it.
  void TaxGroup() {
    if (!tax_) return;
    const LineRef line{kTax, 0};
    const auto& summary = LineAt<Item::CTaxSum>(line);
    Add(RowKind::kGroupHeader, *page_.taxName);
    groupSums_ = {};
    const std::size_t first = page_.rows.size();
    using Actuals::TaxSeries;
    // The rows are shown with the sign they move the cash by.
    auto taxRow = [&](std::string label, TaxSeries series, int sign) {
      const Amounts figures = Figures(Actuals::TaxSeriesOf(summary, series));
      StatementRow& row =
          AddFigures(RowKind::kLine, std::move(label), figures, sign, &groupSums_, TotalRule::kSum, true);
      Address(Judge(row, +1), 0, line, 0);
    };
    if (page_.taxExclusive) {
      taxRow("on Sales", TaxSeries::kTaxOnSales, +1);
      taxRow("on Expense", TaxSeries::kTaxOnExpenses, -1);
    }
    taxRow(std::string(kTaxPaymentsLabel), TaxSeries::kPayments, -1);
    taxRow("Refunds", TaxSeries::kRefunds, +1);
    taxRow("Adjustments", TaxSeries::kAdjustments, +1);
    page_.rows[first].hitRows = kTaxBlockRows;
    AddTotal("Total " + *page_.taxName, +1);
    AddBlank();
    AddSummary("NET CASH MOVEMENT");
  }

  // Group 8: the bank balance moved by the page's net cash movement.
  void BankGroup() {
    const LineRef line{kBankAccount, 0};
    const auto& bank = LineAt<Item::CBank>(line);
    Add(RowKind::kGroupHeader, bank.GetName());
    groupSums_ = {};
    // Every figure of the block is money in the bank: more of it is in the business's favour.
    auto bankRow = [&](RowKind kind, std::string label, const Amounts& series, Amounts* feeds, TotalRule rule,
                       int hitRows) -> StatementRow& {
      StatementRow& row = AddFigures(kind, std::move(label), series, +1, feeds, rule, false);
      Address(row, 0, line, hitRows);
      return Judge(row, +1);
    };
    const Amounts opening = Figures(Actuals::BankSeriesOf(bank, Actuals::BankSeries::kOpening));
    const Amounts adjustments = Figures(Actuals::BankSeriesOf(bank, Actuals::BankSeries::kAdjustments));
    bankRow(RowKind::kLine, std::string(kOpeningBalanceLabel), opening, &groupSums_, TotalRule::kAtStart, kBankBlockRows);
    bankRow(RowKind::kLine, std::string(kNetMovementLabel), running_, &groupSums_, TotalRule::kSum, 0);
    bankRow(RowKind::kLine, "Adjustment", adjustments, &groupSums_, TotalRule::kSum, 0);
    StatementRow& closing =
        bankRow(RowKind::kBankClosing, "Closing Bank Balance", groupSums_, nullptr, TotalRule::kAtLast, 0);
    closing.ruled = true;
    // A difference of two balances is measured against no limit; it is judged instead.
    if (figures_ != FigureSet::kVariance) {
      for (int m = 0; m < 12; ++m) closing.overdrawn[m] = closing.amounts[m] < -bank.odLimit[m];
      closing.totalOverdrawn = closing.total < -bank.odLimit[page_.LastMonth()];
    }
    AddBlank();
    // The limit is a setting, not a figure that happens: every set shows it as it is, unjudged.
    Address(AddFigures(RowKind::kLine, "O/D Limit", bank.odLimit, +1, nullptr, TotalRule::kAtLast, false), 0, line, 0);
    AddBlank();
  }

  // Groups 9 and 10: a balance block per shown investment or loan, then the sum of their balances.
  void BalanceGroup() {
    const std::vector<int> shown = ShownRows();
    if (shown.empty()) return;
    const bool investments = group_ == kInvestmentGroup;
    Add(RowKind::kGroupHeader, investments ? "INVESTMENTS" : "LOANS");
    groupSums_ = {};
    for (int index : shown) BalanceBlock(index);
    Judge(AddFigures(RowKind::kTotal, investments ? "Total Investments" : "Total Loans", groupSums_, +1, nullptr,
                     TotalRule::kAtLast, false),
          BalanceTowardCash())
        .ruled = true;
    AddBlank();
  }

  void BalanceBlock(int index) {
    const LineRef line{OwnLineType(group_), index};
    const auto& balance = LineAt<Item::CLoan>(line);
    Address(Add(RowKind::kName, balance.GetName()), index, line, kBalanceBlockRows);
    lineBalance_ = {};
    using Actuals::BalanceSeries;
    auto subRow = [&](std::string label, BalanceSeries series, int sign, TotalRule rule) -> StatementRow& {
      const Amounts figures = Figures(Actuals::BalanceSeriesOf(balance, series));
      StatementRow& row = AddFigures(RowKind::kSubRow, std::move(label), figures, sign, &lineBalance_, rule, false);
      Address(row, index, line, 0);
      return Judge(row, BalanceTowardCash());
    };
    subRow("   Opening Balance", BalanceSeries::kOpening, +1, TotalRule::kAtStart);
    subRow("   Advance", BalanceSeries::kAdvances, +1, TotalRule::kSum);
    subRow("   Interest", BalanceSeries::kInterest, +1, TotalRule::kSum);
    subRow("   Payments", BalanceSeries::kPayments, -1, TotalRule::kSum);
    subRow("   Adjustments", BalanceSeries::kAdjustments, +1, TotalRule::kSum);
    StatementRow& closing = Judge(
        AddFigures(RowKind::kSubRow, "   Closing Balance", lineBalance_, +1, &groupSums_, TotalRule::kAtLast, false),
        BalanceTowardCash());
    Address(closing, index, line, 0);
    closing.ruled = true;
    AddBlank();
  }

  // An investment's balance is held for the business, a loan's is owed by it.
  int BalanceTowardCash() const { return group_ == kInvestmentGroup ? +1 : -1; }

  const CYear& year_;
  const CTaxSetup* tax_;
  FigureSet figures_;
  StatementPage page_;
  int group_ = 0;
  Amounts groupSums_{};
  Amounts running_{};  // zero once per page; only the group totals move it
  Amounts lineBalance_{};
};

}  // namespace

StatementPage BuildStatement(const CPERT& pert, const CopyAddress& copy, int yearIndex, FigureSet figures) {
  const CTabView& view = pert.GetView(copy.view);
  const CCompany& shown = view.GetScenario(copy.scenario).GetCompany(copy.company);
  return PageBuilder(pert, view, shown, shown.GetYear(yearIndex), figures).Build();
}

}  // namespace Layout
