#pragma once
// CItem: an ordinary forecast line (income, cost, expense, capital) and the engine's total lines.
#include <cstdint>
#include <memory>

#include "model/line_fields.h"
#include "model/tax_choices.h"

namespace Database {
class TaxRateTable;
}

namespace Item {

class CTaxSum;

// Month modes of an ordinary line: how a month's expected amount arises.
enum MonthMode : std::int32_t {
  kModeEntered = 0,              // entered directly
  kModeOfIncome = 1,             // a percentage of the year's Income total
  kModeOfPreviousExpected = 2,   // a percentage of the same line's expected amount last year
  kModeOfPreviousActual = 3,     // a percentage of the same line's actual amount last year
};

class CItem : public CTabledLine<CItem> {
 public:
  const char* ClassName() const override { return "CItem"; }
  // Every field of the class with what the line operations do with it.
  static const FieldTable<CItem>& Fields();
  static constexpr bool kHiddenLinesCount = false;

  // The tax choices always follow the source; the figures follow the table.
  int CopyLineFrom(const CBaseItem& source, Database::CopyMode copyMode, bool copyActuals, bool full) override;

  Money AddExpectedTo(Months<Money>& sums) const override;
  Money ActualTotal() const override;
  void ConvertTaxMode(bool toExclusive, const Database::CCompany& company, const Database::CYear& year) override;
  bool MoveTaxChoice(int from, int after) override;
  bool AppendTaxChoice() override;
  bool RemoveTaxChoice(int taxIndex) override;
  bool ClearTaxChoiceIf(int taxIndex, int rate) override;
  bool SetTaxChoice(int taxIndex, int rate) override;

  // The value of a figure to a fraction of a cent, as the last switch of the tax mode made it: the
  // exact value while the figure's cents are still that value rounded, else the cents themselves.
  double ExactExpected(int month) const;
  double ExactActual(int month) const;
  // Takes figures a file stored to a fraction of a cent (a switch of the tax mode made them) as their
  // exact values; the figures' cents are those values rounded.
  void KeepExactFigures(const Months<double>& expectedCents, const Months<double>& actualCents);

  // Sets one calendar month's figures, as the line editor does.
  void SetMonth(int month, Money expectedAmount, Money actualAmount, Rate percent, std::int32_t monthMode);
  // Negates direction and every month's expected, actual and percentage (a move across the income side).
  void FlipSign();
  // Adds another ordinary line's expected, actual and percentage into this one; the modes stay.
  void MergeFrom(const CItem& other);

  // The tax factor of the line for one month: 1 plus each chosen rate, compounded where the tax type
  // says so. Tax types without a valid choice do not enter it.
  double TaxFactor(const Database::CCompany& company, int calendarYear, int calendarMonth) const;

  // Inputs of one evaluation of an ordinary line by the engine.
  struct Evaluation {
    bool taxExclusive = true;
    const Database::CCompany* company = nullptr;
    Database::CYear* year = nullptr;
    CItem* incomeTotal = nullptr;   // the year's Income total line, or none
    CItem* sectionTotal = nullptr;  // the total line this line feeds
    const CItem* previous = nullptr;  // the same line in the previous year, or none
    // The company's rates for the year, when the caller has them at hand; otherwise they are looked up.
    const Database::TaxRateTable* taxRates = nullptr;
  };
  // Fills the percentage months, adds the figures into the section total and the tax into the tax
  // summary lines. A hidden line is skipped altogether.
  void Evaluate(const Evaluation& in);

  std::int32_t direction = 1;  // +1 money in, -1 money out, 0 neither
  Months<Money> expected{};
  Months<Money> actual{};
  Months<Rate> percentage{};
  Months<std::int32_t> mode{};
  TaxChoices taxChoices;  // per tax type: a rate index, or -1 for none

  // The exact values, in cents, of the figures a switch of the tax mode converted, so that switching
  // back gives the figures as they were typed; none while every figure is whole cents. Kept apart
  // from the field table: a copied or merged figure is a new figure, converted from its cents.
  struct ExactFigures {
    Months<double> expected{};
    Months<double> actual{};
  };
  std::shared_ptr<const ExactFigures> exactFigures;  // replaced whole, never changed, so copies may share it

 private:
  void FillPercentageMonths(const Evaluation& in);
  void RaiseTax(const Evaluation& in) const;
  void RaiseTax(bool taxExclusive, const Database::TaxRateTable& rates) const;
};

// The direction a new line of a line type gets.
std::int32_t DirectionOf(int lineType);

}  // namespace Item
