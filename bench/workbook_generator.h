#pragma once
// Builds large workbooks through the model's own operations, with figures in every line of every real
// company: ordinary lines with percentage months and tax choices, two tax types (the second compound),
// investments, loans and an interest-bearing bank account. A shape may also ask for figures that include
// tax, hidden lines, months left out of the year's figures and companies that count in part.
#include <cstdint>
#include <iterator>
#include <string>

#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/pert.h"
#include "model/tax_sum.h"

namespace Bench {

struct WorkbookShape {
  int scenarios = 3;
  int companies = 4;
  int years = 10;
  int linesPerYear = 400;  // every line of a year: bank, totals and tax lines included
  bool taxExclusive = true;
  int hiddenEvery = 0;          // when above 0, every such line of each list is hidden, from the second year on
  bool monthsLeftOut = false;   // when set, some months of every year move no balance and count in no total
  bool partialFactors = false;  // when set, company c consolidates with the factor 1 - 0.15 c, else 1
};

namespace Detail {

// Deterministic figures: the same shape always gives the same workbook.
class Figures {
 public:
  explicit Figures(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::int64_t Next(std::int64_t low, std::int64_t high) {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return low + static_cast<std::int64_t>((state_ >> 33) % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_;
};

// The types of the lines after the bank, totals and tax lines, repeated in this order.
constexpr int kLinePattern[] = {Database::kIncome,         Database::kIncome,         Database::kIncome,
                                Database::kDirectCost,     Database::kDirectCost,     Database::kExpense,
                                Database::kExpense,        Database::kExpense,        Database::kExpense,
                                Database::kExpense,        Database::kExpense,        Database::kExpense,
                                Database::kOtherIncome,    Database::kCapitalReceipt, Database::kCapitalExpense,
                                Database::kCapitalPayment, Database::kInvestment,     Database::kLoan,
                                Database::kLoan,           Database::kExpense};
constexpr int kFixedLines = 1 + Database::kTotalLineCount + 2;  // bank, totals, two tax lines

// One view, the weighted scenario, the consolidated company, the first year, two tax types and the
// lines; every year, company and scenario added afterwards copies this shape.
inline void BuildShape(Database::CPERT& pert, const WorkbookShape& shape) {
  pert.AddView("Default", -1);
  pert.AddScenario("Consolidated", 0, std::nullopt);
  pert.AddCompany("Consolidated", 1.0, std::nullopt);
  pert.AddYear(2010, 3, 12, Database::kCopyExpected);
  pert.AddTaxType("GST", 0, 2, 1, false);
  pert.AddRate(0, "S");
  pert.AddDatedPercentage(0, 0, 2000, 0, 1250);
  pert.AddDatedPercentage(0, 0, 2013, 9, 1500);
  pert.AddRate(0, "Z");
  pert.AddTaxType("PST", 3, 3, 2, true);
  pert.AddRate(1, "S");
  pert.AddDatedPercentage(1, 0, 2000, 0, 700);
  for (int i = 0; i < shape.linesPerYear - kFixedLines; ++i) {
    const int lineType = kLinePattern[i % std::size(kLinePattern)];
    pert.AddLine("Line " + std::to_string(i), lineType);
  }
  // Tax choices are properties of the line, the same in every copy.
  const Database::CYear& year = pert.GetView(0).GetScenario(-1).GetCompany(-1).GetYear(0);
  for (int t = Database::kIncome; t <= Database::kCapitalPayment; ++t)
    for (int p = 0; p < year.LineCount(t); ++p) {
      if (p % 3 != 2) pert.SetLineProperties(t, p, "", 0, p % 2, -1);
      if (p % 4 == 0) pert.SetLineProperties(t, p, "", 1, 0, -1);
    }
  for (int y = 1; y < shape.years; ++y) pert.AddYear(2010 + y, 3, 12, Database::kCopyExpected);
  for (int c = 0; c < shape.companies; ++c)
    pert.AddCompany("Company " + std::to_string(c + 1), shape.partialFactors ? 1.0 - 0.15 * c : 1.0,
                    Database::CopyOf{-1});
  for (int s = 0; s < shape.scenarios; ++s)
    pert.AddScenario("Scenario " + std::to_string(s + 1), s + 1, Database::CopyOf{-1});
}

inline void FillItem(Item::CItem& line, int lineType, int position, bool firstYear, Figures& figures) {
  for (int m = 0; m < 12; ++m) {
    const std::int64_t amount = figures.Next(0, 500000);
    std::int32_t mode = Item::kModeEntered;
    if (lineType != Database::kIncome && position % 5 == 1) mode = Item::kModeOfIncome;
    if (lineType == Database::kIncome && position % 7 == 3) mode = Item::kModeOfIncome;
    if (!firstYear && position % 5 == 2) mode = m % 2 ? Item::kModeOfPreviousExpected : Item::kModeOfPreviousActual;
    line.SetMonth(m, amount, amount + figures.Next(-20000, 20000), figures.Next(100, 4000), mode);
  }
}

inline void FillBank(Item::CBank& bank, Figures& figures) {
  bank.expectedOpeningBalance = figures.Next(-5000000, 5000000);
  bank.actualOpeningBalance = bank.expectedOpeningBalance;
  for (int m = 0; m < 12; ++m) {
    bank.odLimit[m] = 2000000;
    bank.odRate[m] = 950;
    bank.excessOdRate[m] = 1900;
    bank.creditRate[m] = 250;
    bank.expectedAdjustments[m] = figures.Next(-10000, 10000);
    bank.actualAdjustments[m] = bank.expectedAdjustments[m];
    bank.actualCreditInterest[m] = figures.Next(0, 3000);
    bank.actualOdInterest[m] = figures.Next(0, 3000);
    bank.resetToActual[m] = m == 6;
  }
}

inline void FillLoan(Item::CLoan& line, Figures& figures) {
  line.expectedOpeningBalance = figures.Next(0, 20000000);
  line.actualOpeningBalance = line.expectedOpeningBalance;
  for (int m = 0; m < 12; ++m) {
    line.interestRate[m] = figures.Next(300, 1500);
    line.expectedAdvances[m] = m == 0 ? figures.Next(0, 1000000) : 0;
    line.expectedPayments[m] = figures.Next(0, 300000);
    line.actualAdvances[m] = line.expectedAdvances[m];
    line.actualPayments[m] = line.expectedPayments[m];
    line.actualInterest[m] = figures.Next(0, 20000);
  }
}

inline void FillTaxLine(Item::CTaxSum& line, Figures& figures) {
  for (int m = 0; m < 12; ++m) {
    line.expectedAdjustments[m] = figures.Next(-500, 500);
    line.actualAdjustments[m] = line.expectedAdjustments[m];
    line.useActuals[m] = m == 11;
  }
}

inline void FillCompany(Database::CCompany& company, std::uint64_t seed) {
  for (int y = 0; y < company.YearCount(); ++y) {
    Database::CYear& year = company.GetYear(y);
    Figures figures(seed * 131 + static_cast<std::uint64_t>(y));
    for (int t = Database::kIncome; t <= Database::kLoan; ++t)
      for (int p = 0; p < year.LineCount(t); ++p) {
        Item::CBaseItem& line = year.GetLine(t, p);
        if (auto* item = dynamic_cast<Item::CItem*>(&line)) FillItem(*item, t, p, y == 0, figures);
        if (auto* bank = dynamic_cast<Item::CBank*>(&line)) FillBank(*bank, figures);
        if (auto* loan = dynamic_cast<Item::CLoan*>(&line)) FillLoan(*loan, figures);
        if (auto* tax = dynamic_cast<Item::CTaxSum*>(&line)) FillTaxLine(*tax, figures);
      }
  }
}

// Hides the lines and leaves out the months a shape asks for, in every real company alike.
inline void ApplyShapeOptions(Database::CPERT& pert, const WorkbookShape& shape) {
  pert.GetView(0).taxExclusive = shape.taxExclusive ? 1 : 0;
  pert.ForEachCompany([&](Database::CCompany& company) {
    for (int y = 0; y < company.YearCount(); ++y) {
      Database::CYear& year = company.GetYear(y);
      if (shape.monthsLeftOut) {
        Database::CDisplaySettings& flags = year.displaySettings;
        flags.allMonths = false;
        for (int m = 0; m < 12; ++m) {
          flags.expectedFlags[m] = (m + y) % 5 != 0;
          flags.actualFlags[m] = (m + y) % 4 != 1;
        }
      }
      if (shape.hiddenEvery <= 0 || y == 0) continue;
      for (int t = Database::kIncome; t <= Database::kLoan; ++t)
        for (int p = 0; p < year.LineCount(t); ++p)
          if ((p + y + t) % shape.hiddenEvery == 0) year.GetLine(t, p).SetHidden(true);
    }
  });
}

}  // namespace Detail

// A workbook of the given shape with figures in every real company; scenario j weighs j + 1.
inline Database::CPERT GenerateWorkbook(const WorkbookShape& shape = {}) {
  Database::CPERT pert;
  Detail::BuildShape(pert, shape);
  Database::CTabView& view = pert.GetView(0);
  for (int s = 0; s < view.ScenarioCount(); ++s)
    for (int c = 0; c < view.GetScenario(s).CompanyCount(); ++c)
      Detail::FillCompany(view.GetScenario(s).GetCompany(c), static_cast<std::uint64_t>(s * 64 + c));
  Detail::ApplyShapeOptions(pert, shape);
  return pert;
}

}  // namespace Bench
