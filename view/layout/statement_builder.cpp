#include "view/layout/statement_builder.h"

#include <cmath>
#include <utility>

#include "model/actuals.h"
#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "model/tax_sum.h"
#include "view/layout/statement_sections.h"

namespace Layout {

namespace {

using namespace Database;
using Amounts = Months<Money>;

// The text rows a block's hit rectangle covers from its first row.
constexpr int kTaxBlockRows = static_cast<int>(kTaxRows.size());  // every tax row of figures that exclude tax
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
    page_.rows.reserve(RowsAtMost());
    for (const Section& section : kSections) {
      section_ = &section;
      group_ = section.group;
      switch (section.kind) {
        case SectionKind::kListed: ListedGroup(); break;
        case SectionKind::kTax: TaxGroup(); break;
        case SectionKind::kBank: BankGroup(); break;
        case SectionKind::kBalances: BalanceGroup(); break;
      }
    }
    return std::move(page_);
  }

 private:
  // The most rows the page can hold: each group's counted rows, and around them its header, total,
  // summary and two blank rows; the tax block's five rows and the bank block's seven stand for one
  // counted row each, an investment's or loan's eight for one. Room made at once spares the copies of
  // a growing list, whose freed blocks the allocator hands back to the system page by page.
  std::size_t RowsAtMost() const {
    const std::array<int, kRowGroupCount>& counts = page_.groupRowCounts;
    int rows = 5 * kRowGroupCount + 4 + 6;
    for (int group = 0; group < kRowGroupCount; ++group) rows += counts[group];
    rows += 7 * (counts[kInvestmentGroup] + counts[kLoanGroup]);
    return static_cast<std::size_t>(rows);
  }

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

  void AddSummary() {
    StatementRow& summary = AddFigures(RowKind::kSummary, SummaryLabel(section_->summary, page_.taxName), running_,
                                       +1, nullptr, TotalRule::kSum, true);
    Judge(summary, +1).ruled = true;
    AddBlank();
  }

  bool Visible(LineRef line) const {
    // "O/D Interest" stands for the bank line, which cannot be hidden from the page.
    return line.lineType == kBankAccount || !year_.GetLine(line.lineType, line.position).GetHidden();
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
    Add(RowKind::kGroupHeader, std::string(section_->heading));
    groupSums_ = {};
    for (int index : shown) {
      const LineRef line = *LineOfRow(year_, tax_ != nullptr, group_, index);
      const Amounts figures = Figures(ListedSeries(year_, group_, line));
      StatementRow& row = Judge(
          AddFigures(RowKind::kLine, ListedLabel(line), figures, +1, &groupSums_, TotalRule::kSum, true),
          section_->towardCash);
      row.taxCode = TaxCode(line);
      Address(row, index, line, 1);
    }
    AddTotal(std::string(section_->total), section_->towardCash);
    AddBlank();
    if (SummaryShown(year_, group_)) AddSummary();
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
    // The rows are shown with the sign they move the cash by.
    for (const TaxRow& taxRow : kTaxRows) {
      if (taxRow.exclusiveOnly && !page_.taxExclusive) continue;
      const Amounts figures = Figures(Actuals::TaxSeriesOf(summary, taxRow.series));
      StatementRow& row = AddFigures(RowKind::kLine, std::string(taxRow.label), figures, taxRow.sign, &groupSums_,
                                     TotalRule::kSum, true);
      Address(Judge(row, +1), 0, line, 0);
    }
    page_.rows[first].hitRows = kTaxBlockRows;
    AddTotal("Total " + *page_.taxName, section_->towardCash);
    AddBlank();
    AddSummary();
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
    StatementRow& limit =
        AddFigures(RowKind::kLine, std::string(kOdLimitLabel), bank.odLimit, +1, nullptr, TotalRule::kAtLast, false);
    Address(limit, 0, line, 0);
    AddBlank();
  }

  // Groups 9 and 10: a balance block per shown investment or loan, then the sum of their balances.
  void BalanceGroup() {
    const std::vector<int> shown = ShownRows();
    if (shown.empty()) return;
    Add(RowKind::kGroupHeader, std::string(section_->heading));
    groupSums_ = {};
    for (int index : shown) BalanceBlock(index);
    Judge(AddFigures(RowKind::kTotal, std::string(section_->total), groupSums_, +1, nullptr, TotalRule::kAtLast,
                     false),
          section_->towardCash)
        .ruled = true;
    AddBlank();
  }

  void BalanceBlock(int index) {
    const LineRef line{OwnLineType(group_), index};
    const auto& balance = LineAt<Item::CLoan>(line);
    Address(Add(RowKind::kName, balance.GetName()), index, line, kBalanceBlockRows);
    lineBalance_ = {};
    for (const BalanceRow& balanceRow : kBalanceRows) {
      const Amounts figures = Figures(Actuals::BalanceSeriesOf(balance, balanceRow.series));
      const TotalRule rule = balanceRow.opening ? TotalRule::kAtStart : TotalRule::kSum;
      StatementRow& row = AddFigures(RowKind::kSubRow, std::string(balanceRow.label), figures, balanceRow.sign,
                                     &lineBalance_, rule, false);
      Address(Judge(row, section_->towardCash), index, line, 0);
    }
    StatementRow& closing = Judge(
        AddFigures(RowKind::kSubRow, "   Closing Balance", lineBalance_, +1, &groupSums_, TotalRule::kAtLast, false),
        section_->towardCash);
    Address(closing, index, line, 0);
    closing.ruled = true;
    AddBlank();
  }

  const CYear& year_;
  const CTaxSetup* tax_;
  FigureSet figures_;
  StatementPage page_;
  const Section* section_ = nullptr;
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
