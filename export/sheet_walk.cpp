/*
 * Turns one year of the model into a list of labels and a list of data steps, without touching a
 * sheet. A single pass runs from the income group to the loans, and a shared row counter gives
 * each label, block and formula its place. Totals leave their signed row numbers in a list; the
 * next summary turns that list into one formula and empties it, and a summary that feeds a later
 * one puts its own row back. The order of the sections is therefore part of the arithmetic: moving
 * one changes both the row numbers and what later summaries combine.
 */
#include "export/sheet_walk.h"

#include <cstdio>
#include <utility>

#include "model/bank.h"
#include "model/item.h"
#include "model/line_types.h"
#include "model/loan.h"
#include "model/tax_setup.h"
#include "model/tax_sum.h"
#include "model/year.h"
#include "view/layout/row_groups.h"

namespace Export {

namespace {

using namespace Database;
using Amounts = Months<Money>;

// Offsets count from the row that holds the formula, so -3 and -1 give
// "=sum(R[-3]C[0]:R[-1]C[0])", the three rows above it. C[0] keeps each cell in its own column,
// which lets one text serve the months, "Total" and "%" alike.
std::string SumFormula(int from, int to) {
  return "=sum(R[" + std::to_string(from) + "]C[0]:R[" + std::to_string(to) + "]C[0])";
}

std::string JoinedTaxNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
  return joined;
}

// Holds the state of one walk. row_ is the next row to fill, and labels, formulas and new blocks
// read it as it stands, so what belongs to a row must be added before row_ moves on.
class Walker {
 public:
  Walker(const CYear& year, const WalkSettings& settings) : year_(year), settings_(settings) {}

  // Runs once, on a temporary, because it moves the result out and leaves the row counter and
  // references advanced. The sign passed for each group is the one its total carries in the next
  // summary.
  SheetWalk Walk() && {
    Listed(Layout::kIncomeGroup, "INCOME", "Total Income", +1);
    Listed(Layout::kDirectCostGroup, "DIRECT COSTS", "Total Direct Costs", -1);
    Listed(Layout::kExpenseGroup, "EXPENSES", "Total Expenses", -1);
    Listed(Layout::kInterestGroup, "INTEREST", "Total Interest", -1);
    Listed(Layout::kCapitalReceiptGroup, "CAPITAL RECEIPTS", "Total Capital Receipts", +1);
    Listed(Layout::kCapitalExpenseGroup, "CAPITAL EXPENSES", "Total Capital Expenses", -1);
    Listed(Layout::kCapitalPaymentGroup, "CAPITAL PAYMENTS", "Total Capital Payments", -1);
    Tax();
    Bank();
    Balances(kInvestment, "INVESTMENTS", "Total Investments", "Deposits", "Withdrawals");
    Balances(kLoan, "LOANS", "Total Loans", "Advances", "Payments");
    return std::move(walk_);
  }

 private:
  // One figure row of the block being gathered.
  struct Block {
    int firstRow = 0;
    // Grows by one year of months for each entry in totals. WriteBlock takes the number of totals
    // as the number of rows, so the two must be filled together.
    std::vector<double> values;
    std::vector<TotalColumn> totals;
  };

  void Label(std::string label, RowStyle style, std::string taxCode = {}) {
    walk_.labels.push_back(LabelRow{row_, std::move(label), style, std::move(taxCode)});
  }

  void AddFigures(Block& block, const Amounts& series, int sign, TotalColumn total) {
    // Amounts are held in hundredths: 12345 with sign -1 becomes -123.45.
    for (int k = 0; k < year_.monthCount; ++k) block.values.push_back(0.01 * static_cast<double>(sign * series[year_.MonthAt(k)]));
    block.totals.push_back(total);
  }

  // A block without rows still becomes a step, for instance when a group's lines are all hidden;
  // the sheet writer passes over it.
  void WriteBlock(Block block, std::optional<int> percentageOf) {
    DataStep& step = walk_.steps.emplace_back();
    step.isBlock = true;
    step.block.firstRow = block.firstRow;
    step.block.rows = static_cast<int>(block.totals.size());
    step.block.values = std::move(block.values);
    step.block.totals = std::move(block.totals);
    step.block.percentageOf = percentageOf;
  }

  // Empty until the income total has a row, so a year without income lines gets no "%" cells
  // beside its figure rows.
  std::optional<int> PercentageBase() const { return settings_.percentageColumn ? totalIncomeRow_ : std::nullopt; }

  void Formula(std::string formula, bool percentage, bool border = true, bool totalIsLastMonth = false) {
    walk_.steps.emplace_back().formula =
        FormulaStep{row_, std::move(formula), percentage && settings_.percentageColumn, border, totalIsLastMonth};
  }

  // "=" and each entry of the reference list relative to this row; the list is then empty.
  std::string SummaryFormula() {
    // For row 18 and the list {12, -16} the result is "=+R[-6]C[0]-R[-2]C[0]": the sign of an
    // entry picks the operator, its size gives the distance.
    std::string formula = "=";
    for (int entry : references_)
      formula += (entry > 0 ? "+R[" : "-R[") + std::to_string((entry > 0 ? entry : -entry) - row_) + "]C[0]";
    references_.clear();
    // With nothing to combine the cells still need a valid formula, so the row shows zero.
    return formula == "=" ? "=0" : formula;
  }

  // The bank account is not fetched through GetLine, so no hidden setting is tested for its
  // overdraft interest.
  bool Visible(const Layout::LineRef& line) const {
    return line.lineType == kBankAccount || !year_.GetLine(line.lineType, line.position).GetHidden();
  }

  // Investments and loans share one class. The reference cast throws std::bad_cast for a line of
  // another class, so callers must have ruled out ordinary lines and the bank first.
  const Item::CLoan& Balance(const Layout::LineRef& line) const {
    return dynamic_cast<const Item::CLoan&>(year_.GetLine(line.lineType, line.position));
  }

  // An investment or loan can be listed in more than one group, so a prefix tells its rows apart.
  // An investment's withdrawals are a receipt and its deposits a payment; a loan's advance is a
  // receipt and its principal a payment.
  std::string ListedLabel(int group, const Layout::LineRef& line) const {
    if (line.lineType == kBankAccount) return "O/D Interest " + year_.Bank()->GetName();
    const std::string name = year_.GetLine(line.lineType, line.position).GetName();
    if (IsOrdinaryLineType(line.lineType) || group == Layout::kIncomeGroup) return name;
    const bool investment = line.lineType == kInvestment;
    switch (group) {
      case Layout::kInterestGroup: return "Interest " + name;
      case Layout::kCapitalReceiptGroup: return (investment ? "Withdrawals " : "Advance ") + name;
      default: return (investment ? "Deposits " : "Principal ") + name;
    }
  }

  // Must choose its series in step with ListedLabel. The two balance types mirror each other:
  // expectedPrincipalPaid is money coming in for an investment and going out for a loan, and
  // expectedAdvances the reverse.
  const Amounts& ListedSeries(int group, const Layout::LineRef& line) const {
    if (IsOrdinaryLineType(line.lineType))
      return dynamic_cast<const Item::CItem&>(year_.GetLine(line.lineType, line.position)).expected;
    if (line.lineType == kBankAccount) return year_.Bank()->expectedOdInterest;
    const Item::CLoan& balance = Balance(line);
    const bool investment = line.lineType == kInvestment;
    switch (group) {
      case Layout::kCapitalReceiptGroup: return investment ? balance.expectedPrincipalPaid : balance.expectedAdvances;
      case Layout::kCapitalPaymentGroup: return investment ? balance.expectedAdvances : balance.expectedPrincipalPaid;
      default: return balance.expectedInterestPaid;
    }
  }

  // Looks up only the line's first tax choice, as LabelRow has room for one code. An empty result
  // leaves the rate cell unwritten.
  std::string TaxCode(const Layout::LineRef& line) const {
    if (!settings_.rateSource || !IsOrdinaryLineType(line.lineType)) return {};
    const auto& choices = dynamic_cast<const Item::CItem&>(year_.GetLine(line.lineType, line.position)).taxChoices;
    const CTaxRate* rate = choices.empty() ? nullptr : settings_.rateSource->GetRate(choices[0]);
    return rate ? rate->GetName() : std::string();
  }

  // The three capital groups share one summary label, so the summary is held back while a later
  // group may still have lines. With capital receipts and one loan, balances is 1 and the receipts
  // end without a summary; their total stays in references_ for a later one.
  bool MovementShown(int group) const {
    const int balances = year_.LineCount(kInvestment) + year_.LineCount(kLoan);
    switch (group) {
      case Layout::kCapitalReceiptGroup: return year_.LineCount(kCapitalExpense) + year_.LineCount(kCapitalPayment) + balances == 0;
      case Layout::kCapitalExpenseGroup: return year_.LineCount(kCapitalPayment) + balances == 0;
      default: return true;
    }
  }

  // Income to capital payments: heading, the visible lines, the total and the summary that follows.
  void Listed(int group, const char* heading, const char* totalLabel, int sign) {
    const int count = Layout::GroupRowCount(year_, true, group);
    // A group without rows leaves no heading, total or gap, and the references pass on untouched.
    if (count == 0) return;
    Label(heading, RowStyle::kBold);
    ++row_;
    Block block{row_, {}, {}};
    for (int index = 0; index < count; ++index) {
      const Layout::LineRef line = *Layout::LineOfRow(year_, true, group, index);
      // A hidden line takes no row and adds no figures, so the total leaves it out.
      if (!Visible(line)) continue;
      Label(ListedLabel(group, line), RowStyle::kPlain, TaxCode(line));
      // Costs are written as positive amounts too; the group's sign goes into the reference to its
      // total, not into the figures.
      AddFigures(block, ListedSeries(group, line), +1, TotalColumn::kSum);
      ++row_;
    }
    const int visible = row_ - block.firstRow;
    // Set before the block is written, so that the income lines get their percentages as well.
    if (group == Layout::kIncomeGroup) totalIncomeRow_ = row_;
    WriteBlock(std::move(block), PercentageBase());
    Label(totalLabel, RowStyle::kBold);
    // The range starts one row above the lines, at the heading, whose figure cells are empty. With
    // lines in rows 10 and 11 and the total in row 12 it is R[-3] to R[-1]; with no visible line
    // it is still a valid range, R[-1] to R[-1].
    Formula(SumFormula(-(visible + 1), -1), true);
    references_.push_back(sign * row_);
    row_ += 2;
    if (const char* summary = SummaryLabel(group); summary && MovementShown(group)) {
      Label(summary, RowStyle::kHighlighted);
      Formula(SummaryFormula(), true);
      // The summary stands for all it combined, so the next one starts from this row and counts no
      // total twice.
      references_ = {row_};
      row_ += 2;
    }
  }

  static const char* SummaryLabel(int group) {
    switch (group) {
      case Layout::kDirectCostGroup: return "GROSS SURPLUS";
      case Layout::kExpenseGroup: return "NET SURPLUS BEFORE INTEREST";
      case Layout::kInterestGroup: return "NET SURPLUS";
      case Layout::kIncomeGroup: return nullptr;
      default: return "NET MOVEMENT BEFORE TAX";
    }
  }

  // One block per tax type, the combined total with two or more, and the net cash movement.
  void Tax() {
    const int count = year_.LineCount(kTax);
    // Without tax types the list is kept, and the bank's "Net Movement" combines it directly.
    if (count == 0) return;
    // The result so far is set aside so that the combined total adds up tax alone. With row 40
    // carried and tax totals in rows 49 and 57, row 59 gets "=+R[-10]C[0]+R[-2]C[0]" and the net
    // cash movement in row 61 gets "=+R[-21]C[0]+R[-2]C[0]".
    const int carried = references_.empty() ? 0 : references_.front();  // entries are never row 0
    references_.clear();
    const bool combined = count >= 2;
    const std::vector<std::string>& names = settings_.taxNames;
    if (combined) {
      Label(JoinedTaxNames(names), RowStyle::kBold);
      ++row_;
    }
    for (int k = 0; k < count; ++k) {
      // A tax type beyond the end of the names gets an empty name instead of a read out of range.
      const std::string name = k < static_cast<int>(names.size()) ? names[k] : std::string();
      const Item::CTaxSum& summary = *year_.TaxLine(k);
      Label(name, RowStyle::kBold);
      ++row_;
      Block block{row_, {}, {}};
      // The order matters: for inclusive figures the total sums just the last three rows, so the
      // settlements must stay at the end. Outgoing amounts are entered as negatives, which lets a
      // plain sum give the net.
      const std::pair<const char*, std::pair<const Amounts*, int>> rows[] = {
          {"on Sales", {&summary.expectedTaxOnSales, +1}},   {"on Expenses", {&summary.expectedTaxOnExpenses, -1}},
          {"Payments", {&summary.expectedPayments, -1}},     {"Refunds", {&summary.expectedRefunds, +1}},
          {"Adjustments", {&summary.expectedAdjustments, +1}}};
      for (const auto& [label, series] : rows) {
        Label(label, RowStyle::kPlain);
        AddFigures(block, *series.first, series.second, TotalColumn::kSum);
        ++row_;
      }
      WriteBlock(std::move(block), PercentageBase());
      Label("Total " + name, RowStyle::kBold);
      // Inclusive figures already carry the tax on sales and expenses: only the settlements move cash.
      Formula(settings_.taxExclusive ? SumFormula(-5, -1) : SumFormula(-3, -1), true);
      references_.push_back(row_);
      row_ += 2;
    }
    if (combined) {
      Label("Total " + JoinedTaxNames(names), RowStyle::kBold);
      Formula(SummaryFormula(), true);
      references_ = {row_};
      row_ += 2;
    }
    // With a single tax type its own total is still in the list here, so this step serves both
    // cases.
    if (carried != 0) references_.insert(references_.begin(), carried);
    Label("NET CASH MOVEMENT", RowStyle::kHighlighted);
    Formula(SummaryFormula(), true);
    references_ = {row_};
    row_ += 2;
  }

  // Each bank figure row is a block of its own, because a block covers consecutive rows and the
  // "Net Movement" formula stands between the opening balance and the adjustments.
  void BankRow(const char* label, const Amounts& series, TotalColumn total) {
    Label(label, RowStyle::kPlain);
    Block block{row_, {}, {}};
    AddFigures(block, series, +1, total);
    WriteBlock(std::move(block), std::nullopt);
    ++row_;
  }

  void Bank() {
    const Item::CBank& bank = *year_.Bank();
    Label(bank.GetName(), RowStyle::kBold);
    ++row_;
    BankRow("Opening Balance", bank.expectedOpening, TotalColumn::kFirstMonth);
    Label("Net Movement", RowStyle::kPlain);
    // Uses up whatever the list holds, which also leaves it empty for the investments and loans.
    Formula(SummaryFormula(), false, false);
    ++row_;
    BankRow("Adjustments", bank.expectedAdjustments, TotalColumn::kSum);
    Label("Closing Balance", RowStyle::kBold);
    // Four rows up is the bank's name, which has no figures, so the sum is opening balance, net
    // movement and adjustments.
    Formula(SumFormula(-4, -1), false, true, true);
    row_ += 2;
    BankRow("O/D Limit", bank.odLimit, TotalColumn::kFirstMonth);
    ++row_;
  }

  // Gathers the closing balances in the list, which is empty on entry, so the last row adds those
  // alone. When all the lines are hidden, heading and total still appear and the total is "=0".
  void Balances(int lineType, const char* heading, const char* totalLabel, const char* inLabel, const char* outLabel) {
    const int count = year_.LineCount(lineType);
    if (count == 0) return;
    Label(heading, RowStyle::kBold);
    ++row_;
    for (int position = 0; position < count; ++position) {
      const Item::CLoan& balance = Balance({lineType, position});
      if (balance.GetHidden()) continue;
      Label(balance.GetName(), RowStyle::kBold);
      ++row_;
      Block block{row_, {}, {}};
      const std::pair<const char*, std::pair<const Amounts*, int>> rows[] = {
          {"Opening Balance", {&balance.expectedOpening, +1}}, {inLabel, {&balance.expectedAdvances, +1}},
          {"Interest", {&balance.expectedInterest, +1}},       {outLabel, {&balance.expectedPayments, -1}},
          {"Adjustments", {&balance.expectedAdjustments, +1}}};
      for (const auto& [label, series] : rows) {
        Label(label, RowStyle::kPlain);
        // totals is empty just for the first row, the opening balance, whose figure for the year
        // is the first month's; the other rows are movements and can be added up.
        AddFigures(block, *series.first, series.second, block.totals.empty() ? TotalColumn::kFirstMonth : TotalColumn::kSum);
        ++row_;
      }
      WriteBlock(std::move(block), std::nullopt);
      Label("Closing Balance", RowStyle::kBold);
      // Covers the name row and the five rows under it, so another row in the list above would
      // need a longer range.
      Formula(SumFormula(-6, -1), false, true, true);
      references_.push_back(row_);
      row_ += 2;
    }
    Label(totalLabel, RowStyle::kBold);
    Formula(SummaryFormula(), false);
    row_ += 2;
  }

  // Both references must outlive the walk; WalkSheet builds and runs the walker within one
  // expression.
  const CYear& year_;
  const WalkSettings& settings_;
  SheetWalk walk_;
  int row_ = kFirstSectionRow;
  std::vector<int> references_;  // signed sheet rows the next summary combines
  std::optional<int> totalIncomeRow_;
};

}  // namespace

SheetWalk WalkSheet(const CYear& year, const WalkSettings& settings) { return Walker(year, settings).Walk(); }

}  // namespace Export
