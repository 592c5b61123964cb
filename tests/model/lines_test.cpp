// Ordinary lines: evaluation of percentage months and tax, tax-mode conversion, copying, retyping
// across the income side, merging, and the weighted accumulation's arithmetic at the cent.
#include <gtest/gtest.h>

#include "model/company.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/tax_sum.h"
#include "tests/support/shape_check.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using Item::CItem;
using TestSupport::LineOf;
using TestSupport::NewWorkbook;
using TestSupport::YearOf;

namespace {

// A company with one year from April and one tax type per given percentage (applying from 1950).
struct TaxedYear {
  // Percentages are in hundredths of a percent, so {1500, true} is a compound 15 %. The tax types
  // go in before Sales and Rent and get a single rate apiece, so a test has a line taxed by type i
  // by setting taxChoices[i] to 0, the index of that rate.
  explicit TaxedYear(std::initializer_list<std::pair<Rate, bool>> taxes) {
    company.AddYear(2010, 3, 12, Database::kCopyExpected);
    for (auto [percent, compound] : taxes) {
      company.AddLine("T" + std::to_string(company.TaxTypeCount()), kTax);
      CTaxSetup& type = *company.taxTypes.back();
      type.compound = compound;
      type.rates.push_back(std::make_unique<CTaxRate>());
      type.rates.back()->AddDatedPercentage(1950, 0, percent);
    }
    company.AddLine("Sales", kIncome);
    company.AddLine("Rent", kExpense);
  }
  CYear& year() { return company.GetYear(0); }
  // The cast is to a reference, so a line of another class throws std::bad_cast here rather than
  // being misread.
  CItem& line(int lineType) { return dynamic_cast<CItem&>(year().GetLine(lineType, 0)); }
  CItem& total(int position) { return year().Total(position); }
  // Evaluates one line by itself: a percentage of income reads the income total as it stands, and
  // the line's figures go into the total of the given section. Nothing here works out the income
  // total first, so a test that needs a base writes it there by hand.
  void Evaluate(CItem& item, int section, bool exclusive = true, const CItem* previous = nullptr) {
    item.Evaluate({exclusive, &company, &year(), &total(kTotalIncome), &total(section), previous});
  }
  CCompany company;
};

}  // namespace

TEST(Evaluate, PercentageOfIncomeTruncatesAtTheCent) {
  TaxedYear y({});
  y.total(kTotalIncome).expected[5] = 333;
  CItem& rent = y.line(kExpense);
  // The arguments are month, expected, actual, percentage and mode. The expected 0 given here is
  // replaced by the computed figure.
  rent.SetMonth(5, 0, 0, 5000, Item::kModeOfIncome);
  rent.SetMonth(6, 0, 0, -3333, Item::kModeOfIncome);
  y.total(kTotalIncome).expected[6] = 1001;
  y.Evaluate(rent, kTotalExpenses);
  EXPECT_EQ(rent.expected[5], 166);  // 333 × 50 % = 166.5
  EXPECT_EQ(rent.expected[6], -333);  // -333.6333 truncates toward zero
  EXPECT_EQ(y.total(kTotalExpenses).expected[5], 166);
}

TEST(Evaluate, PreviousYearModesReadTheSameLineOrGiveZero) {
  TaxedYear y({});
  CItem previous;
  previous.expected[4] = 1000;
  previous.actual[4] = 3000;
  CItem& sales = y.line(kIncome);
  sales.SetMonth(4, 77, 0, 1000, Item::kModeOfPreviousExpected);
  sales.SetMonth(5, 77, 0, 1000, Item::kModeOfPreviousActual);
  // With no previous line to read, the 77 is not kept: both months become 0.
  y.Evaluate(sales, kTotalIncome, true, nullptr);
  EXPECT_EQ(sales.expected[4], 0) << "no previous year";
  EXPECT_EQ(sales.expected[5], 0);
  // Month 4 is not entered again and still gives 100 below, so its percentage and mode have to
  // outlast an evaluation that came to 0.
  sales.SetMonth(5, 77, 0, 1000, Item::kModeOfPreviousActual);
  previous.actual[5] = 3000;
  // 10 % of last year's expected 1000 and of its actual 3000; both modes write their result into
  // expected.
  y.Evaluate(sales, kTotalIncome, true, &previous);
  EXPECT_EQ(sales.expected[4], 100);
  EXPECT_EQ(sales.expected[5], 300);
}

TEST(Evaluate, AHiddenLineKeepsItsFiguresAndAddsNothing) {
  TaxedYear y({{1500, false}});
  CItem& sales = y.line(kIncome);
  sales.taxChoices[0] = 0;
  // Were the line shown, this month would become 50 % of 1000 = 500, raise the total to 1500 and
  // bear 15 % tax, so each check below would fail.
  sales.SetMonth(3, 555, 600, 5000, Item::kModeOfIncome);
  y.total(kTotalIncome).expected[3] = 1000;
  sales.SetHidden(true);
  y.Evaluate(sales, kTotalIncome);
  EXPECT_EQ(sales.expected[3], 555);
  EXPECT_EQ(y.total(kTotalIncome).expected[3], 1000);
  EXPECT_EQ(y.year().TaxLine(0)->expectedTaxOnSales[3], 0);
}

TEST(Evaluate, RaisesTaxOnSalesAndExpensesByDirection) {
  TaxedYear y({{1500, false}});
  CItem& sales = y.line(kIncome);
  CItem& rent = y.line(kExpense);
  sales.taxChoices[0] = 0;
  rent.taxChoices[0] = 0;
  sales.SetMonth(3, 1000, 2001, 0, 0);
  rent.SetMonth(3, 333, 0, 0, 0);
  y.Evaluate(sales, kTotalIncome);
  y.Evaluate(rent, kTotalExpenses);
  // Both lines post to the same tax line, which keeps tax on sales apart from tax on expenses and
  // expected apart from actual. Fractions of a cent are dropped, not rounded: 49.95 gives 49.
  const Item::CTaxSum& tax = *y.year().TaxLine(0);
  EXPECT_EQ(tax.expectedTaxOnSales[3], 150);
  EXPECT_EQ(tax.actualTaxOnSales[3], 300);  // 300.15
  EXPECT_EQ(tax.expectedTaxOnExpenses[3], 49);  // 49.95
  EXPECT_EQ(tax.actualTaxOnExpenses[3], 0);
}

TEST(Evaluate, InclusiveFiguresAreTaxedOnTheirExclusiveAmounts) {
  TaxedYear y({{1000, false}, {500, true}});
  CItem& sales = y.line(kIncome);
  // The order of the types matters: the plain 10 % comes first, so the compound 5 % is charged on
  // an amount that already holds it.
  sales.taxChoices = {0, 0};
  sales.SetMonth(3, 11550, 0, 0, 0);  // 10000 × 1.1 × 1.05
  y.Evaluate(sales, kTotalIncome, false);
  // The factor 1.1 × 1.05 is a shade over 1.155 in floating point, so the exclusive amount truncates
  // to 9999, and each tax truncates again.
  EXPECT_EQ(y.year().TaxLine(0)->expectedTaxOnSales[3], 999);
  EXPECT_EQ(y.year().TaxLine(1)->expectedTaxOnSales[3], 549) << "compound: 5 % of 9999 + 999";
  EXPECT_EQ(y.total(kTotalIncome).expected[3], 11550) << "the line's own figures enter the total";
}

TEST(TaxFactor, AddsPlainRatesAndMultipliesCompoundOnes) {
  struct Case {
    const char* what;
    std::vector<std::pair<Rate, bool>> taxes;
    Item::TaxChoices choices;
    double factor;
  };
  // Plain rates are summed, 1 + 0.10 + 0.05 = 1.15, while a compound rate multiplies what has
  // gathered before it: 1.1 × 1.05 = 1.155 and 1.06 × 1.075 = 1.1395. A choice of -1 takes no
  // rate, and choice 3 points past the type's single rate; both leave the factor at 1.
  const Case cases[] = {
      {"two plain", {{1000, false}, {500, false}}, {0, 0}, 1.15},
      {"compound second", {{1000, false}, {500, true}}, {0, 0}, 1.155},
      {"compound 7.5 on 6", {{600, false}, {750, true}}, {0, 0}, 1.1395},
      {"no choice", {{1000, false}, {500, false}}, {-1, -1}, 1.0},
      {"missing rate", {{1000, false}}, {3}, 1.0},
  };
  for (const Case& c : cases) {
    CCompany company;
    company.AddYear(2010, 3, 12, Database::kCopyExpected);
    for (auto [percent, compound] : c.taxes) {
      company.AddLine("T", kTax);
      company.taxTypes.back()->compound = compound;
      company.taxTypes.back()->rates.push_back(std::make_unique<CTaxRate>());
      company.taxTypes.back()->rates.back()->AddDatedPercentage(1950, 0, percent);
    }
    // The line belongs to no year: the factor comes from its choices, the company's tax types and
    // the date passed in.
    CItem line;
    line.taxChoices = c.choices;
    EXPECT_NEAR(line.TaxFactor(company, 2010, 5), c.factor, 1e-12) << c.what;
  }
}

TEST(SetTaxExclusive, ConvertsEveryOrdinaryLineOfTheSpanAndRecordsTheMode) {
  // Figures are indexed by calendar month from 0, so nine months from April run from 3 to 11:
  // index 4 is inside the span, index 1 is not.
  CPERT pert = NewWorkbook(2010, 3, 9, 2, 1);
  pert.AddLine("GST", kTax);
  pert.ForEachCompany([](CCompany& company) {
    company.taxTypes[0]->rates.push_back(std::make_unique<CTaxRate>());
    company.taxTypes[0]->rates[0]->AddDatedPercentage(1950, 0, 1500);
  });
  pert.AddLine("Sales", kIncome);
  pert.ForEachCompany([](CCompany& company) {
    auto& line = dynamic_cast<CItem&>(company.GetYear(0).GetLine(kIncome, 0));
    line.taxChoices[0] = 0;
    line.SetMonth(4, 1000, 2300, 1234, 0);
    line.SetMonth(1, 1000, 1000, 0, 0);  // outside the nine months from April
  });
  // The workbook starts out tax exclusive, so this call does convert: 1000 × 1.15 = 1150 and 2300
  // × 1.15 = 2645.
  pert.SetTaxExclusive(false);
  CItem& line = LineOf(pert, 0, kIncome, 0, 1, 0);
  EXPECT_EQ(line.expected[4], 1150);
  EXPECT_EQ(line.actual[4], 2645);
  EXPECT_EQ(line.expected[1], 1000) << "months outside the span are left alone";
  EXPECT_EQ(pert.GetView(0).taxExclusive, 0);
  EXPECT_FALSE(YearOf(pert, 0).displaySettings.taxExclusiveRecord);
  // A second conversion would take 1150 on to 1322.5, so asking for the mode already in force must
  // do nothing.
  pert.SetTaxExclusive(false);
  EXPECT_EQ(line.expected[4], 1150) << "no change when the mode is already set";

  // Overwritten while the mode is inclusive, so that the next switch has to divide and leaves a
  // fraction of a cent.
  line.expected[4] = 1000;
  pert.SetTaxExclusive(true);
  EXPECT_EQ(line.expected[4], 870);  // 1000 / 1.15 = 869.57
  EXPECT_EQ(line.percentage[4], 1234);
  // The rounded 870 would give 870 × 1.15 = 1000.5, so the line has to remember more than the
  // cents it shows.
  pert.SetTaxExclusive(false);
  EXPECT_EQ(line.expected[4], 1000) << "the switch back starts from the exact 869.57";
}

TEST(CopyLineFrom, TakesTaxChoicesAlwaysAndFiguresByTheSwitches) {
  CItem source;
  source.name = "Fees";
  source.hidden = true;
  source.taxChoices = {1, -1};
  source.SetMonth(2, 10, 20, 30, 2);
  CItem target;
  target.SetMonth(2, 1, 2, 3, 0);
  // With the figures and both switches off, the copy still succeeds (0) but brings over nothing
  // except the tax choices; the name stays the blank a new line has.
  ASSERT_EQ(target.CopyLineFrom(source, Database::kCopyNoFigures, false, false), 0);
  EXPECT_EQ(target.taxChoices, source.taxChoices);
  EXPECT_EQ(target.name, " ");
  EXPECT_EQ(target.expected[2], 1);
  EXPECT_EQ(target.actual[2], 2);
  ASSERT_EQ(target.CopyLineFrom(source, Database::kCopyActualAsExpected, true, true), 0);
  EXPECT_EQ(target.name, "Fees");
  EXPECT_TRUE(target.hidden);
  EXPECT_EQ(target.expected[2], 20) << "actual becomes expected";
  EXPECT_EQ(target.actual[2], 20);
  EXPECT_EQ(target.percentage[2], 30);
  // The source month was in mode 2, a percentage of last year. Mode 0 marks the copied 20 as
  // entered, so an evaluation will not compute over it.
  EXPECT_EQ(target.mode[2], 0);
  Item::CLoan loan;
  EXPECT_EQ(target.CopyLineFrom(loan, Database::kCopyExpected, true, true), 1) << "a line of another class";
}

TEST(SetLineProperties, CrossingTheIncomeSideFlipsSignsAndLeavingIncomeResetsModes) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 1);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  pert.AddLine("Sales", kIncome);
  pert.AddLine("Rent", kExpense);
  pert.ForEachCompany([](CCompany& company) {
    for (auto& year : company.years) {
      auto& line = dynamic_cast<CItem&>(year->GetLine(kIncome, 0));
      line.SetMonth(6, 500, 400, 2500, Item::kModeOfIncome);
    }
  });
  // The last argument is the new line type, with -1 to keep the old one. Rent already has index 0
  // among the expenses, so the moved line is found at index 1.
  ASSERT_EQ(pert.SetLineProperties(kIncome, 0, "Refunds", -1, 0, kExpense), 0);
  CItem& moved = LineOf(pert, 1, kExpense, 1, 1, 0);
  EXPECT_EQ(moved.name, "Refunds");
  EXPECT_EQ(moved.direction, -1);
  EXPECT_EQ(moved.expected[6], -500);
  EXPECT_EQ(moved.actual[6], -400);
  EXPECT_EQ(moved.percentage[6], -2500);
  // Left in the of-income mode, the month would have its -500 replaced by a percentage of income
  // at the next evaluation.
  EXPECT_EQ(moved.mode[6], 0);
  EXPECT_EQ(YearOf(pert, 0).LineCount(kIncome), 0);

  // Expenses and direct costs both lie off the income side, so a second flip back to 500 would be
  // wrong.
  ASSERT_EQ(pert.SetLineProperties(kExpense, 1, "", -1, 0, kDirectCost), 0);
  EXPECT_EQ(LineOf(pert, 0, kDirectCost, 0).expected[6], -500) << "same side: no flip";
  // A total row and an index past the last line are refused with 1.
  EXPECT_EQ(pert.SetLineProperties(kTotal, 0, "x", -1, 0, -1), 1);
  EXPECT_EQ(pert.SetLineProperties(kExpense, 5, "x", -1, 0, -1), 1);
  TestSupport::ExpectAllCopiesAgree(pert);
}

TEST(SetLineProperties, NamingTheBankLineNamesItsTotalToo) {
  CPERT pert = NewWorkbook();
  // The bank line comes with a new workbook, and its total row bears the same name, so a rename
  // has to reach both.
  ASSERT_EQ(pert.SetLineProperties(kBankAccount, 0, "Cheque A/C", -1, 0, -1), 0);
  EXPECT_EQ(YearOf(pert, 0).GetLine(kBankAccount, 0).name, "Cheque A/C");
  EXPECT_EQ(YearOf(pert, 0).Total(kTotalBank).name, "Cheque A/C");
}

TEST(MergeLines, AddsFiguresKeepsTheTargetsModesAndRemovesTheSource) {
  CPERT pert = NewWorkbook(2010, 3, 12, 1, 2);
  for (const char* n : {"A", "B"}) pert.AddLine(n, kExpense);
  pert.ForEachCompany([](CCompany& company) {
    auto& year = company.GetYear(0);
    dynamic_cast<CItem&>(year.GetLine(kExpense, 0)).SetMonth(1, 10, 20, 30, 1);
    dynamic_cast<CItem&>(year.GetLine(kExpense, 1)).SetMonth(1, 1, 2, 3, 0);
  });
  ASSERT_EQ(pert.MergeLines(kExpense, 0, 1), 0);
  const CItem& merged = LineOf(pert, 0, kExpense, 0, 0, 1);
  EXPECT_EQ(merged.name, "B");
  EXPECT_EQ(merged.expected[1], 11);
  EXPECT_EQ(merged.actual[1], 22);
  EXPECT_EQ(merged.percentage[1], 33);
  EXPECT_EQ(merged.mode[1], 0);
  EXPECT_EQ(YearOf(pert, 0).LineCount(kExpense), 1);
  struct Refused {
    int lineType, from, into;
  };
  // Refused with 1 are the line types that cannot merge, a line merged into itself and a target
  // index that does not exist.
  for (Refused r : {Refused{kBankAccount, 0, 0}, Refused{kTotal, 0, 1}, Refused{kTax, 0, 1}, Refused{kNote, 0, 1},
                    Refused{kExpense, 0, 0}, Refused{kExpense, 0, 4}})
    EXPECT_EQ(pert.MergeLines(r.lineType, r.from, r.into), 1) << r.lineType;
}

TEST(MergeLines, LoansAddBalancesAndDeriveTheRateAgain) {
  Item::CLoan a, b;
  a.expectedOpeningBalance = 100000;
  b.expectedOpeningBalance = 50000;
  b.expectedOpening[3] = 100000;
  b.expectedInterest[3] = 1000;
  a.expectedOpening[3] = 200000;
  a.expectedInterest[3] = 2500;
  b.interestRate[3] = 1200;
  b.interestRate[4] = 900;
  // By the same formula a's month 3 alone comes to 2500 / 200000 × 120000 = 1500 and b's to 1200.
  // The merged rate is worked out from the summed interest and balance, neither added nor simply
  // averaged. Month 4 has no opening balance to divide by.
  b.MergeFrom(a);
  EXPECT_EQ(b.expectedOpeningBalance, 150000);
  EXPECT_EQ(b.expectedOpening[3], 300000);
  EXPECT_EQ(b.interestRate[3], 1400);  // 3500 / 300000 × 120000
  EXPECT_EQ(b.interestRate[4], 900) << "a zero opening balance keeps the target's rate";
}

TEST(Weighting, AccumulatesWithTruncationAndScalesWithRounding) {
  CItem source, copy;
  source.expected[0] = 100;
  source.actual[0] = 333;
  // Expected takes both multipliers, 100 × 10 × 0.25 = 250; in this mode actual takes just the
  // first, 333 × 10 = 3330.
  copy.AccumulateWeighted(source, 10, 0.25, Database::kWeightActualByFactor);
  EXPECT_EQ(copy.expected[0], 250);
  EXPECT_EQ(copy.actual[0], 3330);
  // By share, actual takes both multipliers too: 333 × 10 / 3 = 1110. Expected adds 333.33 cut to
  // 333.
  copy.AccumulateWeighted(source, 10, 1.0 / 3.0, Database::kWeightActualByShare);
  EXPECT_EQ(copy.expected[0], 250 + 333);
  EXPECT_EQ(copy.actual[0], 3330 + 1110);
  copy.AccumulateWeighted(source, 10, 1.0, Database::kWeightExpectedOnly);
  EXPECT_EQ(copy.actual[0], 4440) << "mode 0 leaves actual alone";
  // Scaling by 0.1 takes the factor 10 out again. Expected stands at 250 + 333 + 1000 = 1583 by
  // now.
  copy.ScaleRounded(0.1);
  EXPECT_EQ(copy.expected[0], 158);  // 158.3
  EXPECT_EQ(copy.actual[0], 444);
  CItem negative;
  // A half goes up, not away from zero: -158.5 becomes -158, where rounding away from zero would
  // give -159.
  negative.expected[0] = -1585;
  negative.ScaleRounded(0.1);
  EXPECT_EQ(negative.expected[0], -158) << "floor(-158.5 + 0.5)";
  source.SetHidden(true);
  copy.AccumulateWeighted(source, 10, 1.0, Database::kWeightActualByFactor);
  EXPECT_EQ(copy.expected[0], 158) << "a hidden line adds nothing";
}
