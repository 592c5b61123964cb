/*
 * Turns one year's figures into an ordered plan of a sheet: labels, blocks of monthly figures and
 * relative R1C1 formulas, without touching any cell. WalkSheet runs a Walker once over the
 * layout's sections, and the section methods place their rows at a shared row counter, which they
 * move on as they go. Totals leave their row numbers in a shared list; the next summary builds its
 * formula from that list and empties it, so the order of the sections decides what each summary
 * combines.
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
#include "view/layout/statement_sections.h"

namespace Export {

namespace {

using namespace Database;
using Amounts = Months<Money>;

// Both offsets count from the row holding the formula: (-4, -1) written in row 13 sums rows 9 to
// 12 of the same column.
std::string SumFormula(int from, int to) {
  return "=sum(R[" + std::to_string(from) + "]C[0]:R[" + std::to_string(to) + "]C[0])";
}

std::string JoinedTaxNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
  return joined;
}

class Walker {
 public:
  Walker(const CYear& year, const WalkSettings& settings) : year_(year), settings_(settings) {}

  // Moves the result out, so a Walker is good for one walk; the && qualifier ties the call to an
  // expiring object.
  SheetWalk Walk() && {
    for (const Layout::Section& section : Layout::kSections) {
      switch (section.kind) {
        case Layout::SectionKind::kListed: Listed(section); break;
        case Layout::SectionKind::kTax: Tax(section); break;
        case Layout::SectionKind::kBank: Bank(); break;
        case Layout::SectionKind::kBalances: Balances(section); break;
      }
    }
    return std::move(walk_);
  }

 private:
  // One figure row of the block being gathered.
  struct Block {
    int firstRow = 0;
    // Holds monthCount values for each entry of `totals`, in the same row order.
    std::vector<double> values;
    std::vector<TotalColumn> totals;
  };

  // Places the label at the current row without advancing; callers move row_ once the row's
  // figures or formula are placed too.
  void Label(std::string label, RowStyle style, std::string taxCode = {}) {
    walk_.labels.push_back(LabelRow{row_, std::move(label), style, std::move(taxCode)});
  }

  void AddFigures(Block& block, const Amounts& series, int sign, TotalColumn total) {
    // Amounts are scaled from hundredths to currency units and given the row's sign: 12345 with
    // sign -1 becomes -123.45.
    for (int k = 0; k < year_.monthCount; ++k) block.values.push_back(0.01 * static_cast<double>(sign * series[year_.MonthAt(k)]));
    block.totals.push_back(total);
  }

  void WriteBlock(Block block, std::optional<int> percentageOf) {
    DataStep& step = walk_.steps.emplace_back();
    step.isBlock = true;
    step.block.firstRow = block.firstRow;
    // The row count comes from `totals`, so it has to be read before that vector is moved away.
    step.block.rows = static_cast<int>(block.totals.size());
    step.block.values = std::move(block.values);
    step.block.totals = std::move(block.totals);
    step.block.percentageOf = percentageOf;
  }

  std::optional<int> PercentageBase() const { return settings_.percentageColumn ? totalIncomeRow_ : std::nullopt; }

  void Formula(std::string formula, bool percentage, bool border = true, bool totalIsLastMonth = false) {
    walk_.steps.emplace_back().formula =
        FormulaStep{row_, std::move(formula), percentage && settings_.percentageColumn, border, totalIsLastMonth};
  }

  // "=" and each entry of the reference list relative to this row; the list is then empty.
  std::string SummaryFormula() {
    std::string formula = "=";
    // The sign of an entry only chooses plus or minus; its size is the row. With entries 15 and
    // -22 and row_ at 24 the result is "=+R[-9]C[0]-R[-2]C[0]".
    for (int entry : references_)
      formula += (entry > 0 ? "+R[" : "-R[") + std::to_string((entry > 0 ? entry : -entry) - row_) + "]C[0]";
    references_.clear();
    // With nothing to combine, a bare "=" would be no formula, so the row shows zero.
    return formula == "=" ? "=0" : formula;
  }

  bool Visible(const Layout::LineRef& line) const {
    // A bank account entry counts as visible without GetLine being asked for it.
    return line.lineType == kBankAccount || !year_.GetLine(line.lineType, line.position).GetHidden();
  }

  const Item::CLoan& Balance(const Layout::LineRef& line) const {
    // Serves loans and investments alike; a line of another class makes the cast throw
    // std::bad_cast.
    return dynamic_cast<const Item::CLoan&>(year_.GetLine(line.lineType, line.position));
  }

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

  std::string TaxCode(const Layout::LineRef& line) const {
    if (!settings_.rateSource || !IsOrdinaryLineType(line.lineType)) return {};
    // Only the first choice is looked up, and a line with no choice or no matching rate gets an
    // empty code.
    const auto& choices = dynamic_cast<const Item::CItem&>(year_.GetLine(line.lineType, line.position)).taxChoices;
    const CTaxRate* rate = choices.empty() ? nullptr : settings_.rateSource->GetRate(choices[0]);
    return rate ? rate->GetName() : std::string();
  }

  // Income to capital payments: heading, the visible lines, the total and the summary that follows.
  void Listed(const Layout::Section& section) {
    const int group = section.group;
    const int count = Layout::GroupRowCount(year_, true, group);
    if (count == 0) return;
    Label(std::string(section.heading), RowStyle::kBold);
    ++row_;
    Block block{row_, {}, {}};
    for (int index = 0; index < count; ++index) {
      const Layout::LineRef line = *Layout::LineOfRow(year_, true, group, index);
      // A skipped line does not advance row_, so the visible lines stay consecutive, as a block
      // requires.
      if (!Visible(line)) continue;
      Label(ListedLabel(group, line), RowStyle::kPlain, TaxCode(line));
      AddFigures(block, Layout::ListedSeries(year_, group, line).expected, +1, TotalColumn::kSum);
      ++row_;
    }
    const int visible = row_ - block.firstRow;
    // Set before the block is written, so that the income lines themselves already get their
    // percentage base.
    if (group == Layout::kIncomeGroup) totalIncomeRow_ = row_;
    WriteBlock(std::move(block), PercentageBase());
    Label(std::string(section.total), RowStyle::kBold);
    // The span takes in the heading row, which has no figures. With three visible lines the total
    // sums four rows; with none it sums the heading alone instead of reaching its own row.
    Formula(SumFormula(-(visible + 1), -1), true);
    // Recorded even when no summary follows here, so the total then waits for the next summary.
    references_.push_back(section.towardCash * row_);
    row_ += 2;
    if (section.summaryOnSheet && Layout::SummaryShown(year_, group)) Summary(section);
  }

  // The running summary: the totals since the last one. The sheet names the movement before "TAX",
  // whatever the tax type is called.
  void Summary(const Layout::Section& section) {
    Label(Layout::SummaryLabel(section.summary, std::string("TAX")), RowStyle::kHighlighted);
    Formula(SummaryFormula(), true);
    // The summary replaces the totals it has just combined, so the next one builds on it and
    // counts nothing twice.
    references_ = {row_};
    row_ += 2;
  }

  // One block per tax type, the combined total with two or more, and the net cash movement.
  void Tax(const Layout::Section& section) {
    const int count = year_.LineCount(kTax);
    if (count == 0) return;
    // The earlier running figure is set aside so that the combined tax total adds up tax totals
    // alone.
    const int carried = references_.empty() ? 0 : references_.front();  // entries are never row 0
    references_.clear();
    const bool combined = count >= 2;
    const std::vector<std::string>& names = settings_.taxNames;
    if (combined) {
      Label(JoinedTaxNames(names), RowStyle::kBold);
      ++row_;
    }
    for (int k = 0; k < count; ++k) {
      const std::string name = k < static_cast<int>(names.size()) ? names[k] : std::string();
      const Item::CTaxSum& summary = *year_.TaxLine(k);
      Label(name, RowStyle::kBold);
      ++row_;
      Block block{row_, {}, {}};
      // Inclusive figures already carry the tax on sales and expenses: the total sums the settlements only.
      int summed = 0;
      for (const Layout::TaxRow& taxRow : Layout::kTaxRows) {
        Label(std::string(taxRow.sheetLabel), RowStyle::kPlain);
        AddFigures(block, Actuals::TaxSeriesOf(summary, taxRow.series).expected, taxRow.sign, TotalColumn::kSum);
        ++row_;
        // The formula below sums the last `summed` rows, which is right only while the
        // exclusive-only rows come first in kTaxRows.
        if (settings_.taxExclusive || !taxRow.exclusiveOnly) ++summed;
      }
      WriteBlock(std::move(block), PercentageBase());
      Label("Total " + name, RowStyle::kBold);
      Formula(SumFormula(-summed, -1), true);
      references_.push_back(row_);
      row_ += 2;
    }
    if (combined) {
      Label("Total " + JoinedTaxNames(names), RowStyle::kBold);
      Formula(SummaryFormula(), true);
      references_ = {row_};
      row_ += 2;
    }
    // With 40 carried and a combined total in row 60, the summary in row 62 becomes
    // "=+R[-22]C[0]+R[-2]C[0]".
    if (carried != 0) references_.insert(references_.begin(), carried);
    Summary(section);
  }

  void BankRow(std::string_view label, const Amounts& series, TotalColumn total) {
    Label(std::string(label), RowStyle::kPlain);
    Block block{row_, {}, {}};
    AddFigures(block, series, +1, total);
    WriteBlock(std::move(block), std::nullopt);
    ++row_;
  }

  void Bank() {
    const Item::CBank& bank = *year_.Bank();
    Label(bank.GetName(), RowStyle::kBold);
    ++row_;
    BankRow(Layout::kOpeningBalanceLabel, bank.expectedOpening, TotalColumn::kFirstMonth);
    Label(std::string(Layout::kNetMovementLabel), RowStyle::kPlain);
    // Takes whatever totals are still pending and leaves the list empty for the sections after it.
    Formula(SummaryFormula(), false, false);
    ++row_;
    BankRow("Adjustments", bank.expectedAdjustments, TotalColumn::kSum);
    Label("Closing Balance", RowStyle::kBold);
    // Covers the bank's name row, the opening balance, the net movement and the adjustments, so
    // adding a row here means widening the span.
    Formula(SumFormula(-4, -1), false, true, true);
    row_ += 2;
    BankRow(Layout::kOdLimitLabel, bank.odLimit, TotalColumn::kFirstMonth);
    ++row_;
  }

  void Balances(const Layout::Section& section) {
    const int lineType = Layout::OwnLineType(section.group);
    const int count = year_.LineCount(lineType);
    if (count == 0) return;
    Label(std::string(section.heading), RowStyle::kBold);
    ++row_;
    for (int position = 0; position < count; ++position) {
      const Item::CLoan& balance = Balance({lineType, position});
      if (balance.GetHidden()) continue;
      Label(balance.GetName(), RowStyle::kBold);
      ++row_;
      Block block{row_, {}, {}};
      for (const Layout::BalanceRow& balanceRow : Layout::kBalanceRows) {
        const bool investment = lineType == kInvestment;
        Label(std::string(investment ? balanceRow.investmentSheetLabel : balanceRow.loanSheetLabel), RowStyle::kPlain);
        AddFigures(block, Actuals::BalanceSeriesOf(balance, balanceRow.series).expected, balanceRow.sign,
                   balanceRow.opening ? TotalColumn::kFirstMonth : TotalColumn::kSum);
        ++row_;
      }
      WriteBlock(std::move(block), std::nullopt);
      Label("Closing Balance", RowStyle::kBold);
      // The span is fixed at six rows, so it must change together with the length of kBalanceRows.
      Formula(SumFormula(-6, -1), false, true, true);
      references_.push_back(row_);
      row_ += 2;
    }
    Label(std::string(section.total), RowStyle::kBold);
    // Adds the closing balances gathered above; if every balance is hidden and nothing else is
    // pending, it is "=0".
    Formula(SummaryFormula(), false);
    row_ += 2;
  }

  const CYear& year_;
  const WalkSettings& settings_;
  SheetWalk walk_;
  // The next sheet row to fill, 1-based like the formulas.
  int row_ = kFirstSectionRow;
  std::vector<int> references_;  // signed sheet rows the next summary combines
  // Empty until the income section has been walked, so a block written before that has no
  // percentage base.
  std::optional<int> totalIncomeRow_;
};

}  // namespace

SheetWalk WalkSheet(const CYear& year, const WalkSettings& settings) { return Walker(year, settings).Walk(); }

}  // namespace Export
