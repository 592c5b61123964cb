// A switch of the tax mode and a switch back give every figure as it was typed, directly and with the
// workbook saved and read again between the two.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/workbook_generator.h"
#include "model/item.h"
#include "model/pert.h"
#include "model/tax_rate.h"
#include "model/tax_setup.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"

namespace {

using namespace Database;
using Item::CItem;
using Bytes = std::vector<std::uint8_t>;

// Every expected and actual figure of every ordinary line of every copy, in tree order.
std::vector<Money> FiguresOf(const CPERT& pert) {
  std::vector<Money> figures;
  for (const auto& view : pert.views)
    for (const auto& scenario : view->scenarios)
      for (const auto& company : scenario->companies)
        for (const auto& year : company->years)
          for (int t = kIncome; t <= kCapitalPayment; ++t)
            for (const auto& line : year->lines[t]) {
              const auto& item = static_cast<const CItem&>(*line);
              figures.insert(figures.end(), item.expected.begin(), item.expected.end());
              figures.insert(figures.end(), item.actual.begin(), item.actual.end());
            }
  return figures;
}

// The workbook as a save and an open give it back.
CPERT Reopened(const CPERT& pert) {
  DocumentSettings settings;
  CPERT reopened;
  EXPECT_EQ(ReadWorkbook(WriteWorkbook(settings, pert), settings, reopened).status, ReadStatus::Ok);
  return reopened;
}

bool Exclusive(const CPERT& pert) { return pert.GetView(0).taxExclusive != 0; }

// Switches away from the workbook's mode and back, reopening it at each step asked for, and expects
// every figure as it was.
void ExpectRoundTrip(CPERT pert, const std::string& what) {
  const std::vector<Money> typed = FiguresOf(pert);
  const bool mode = Exclusive(pert);
  for (const bool reopenBetween : {false, true}) {
    CPERT switched = Reopened(pert);
    switched.SetTaxExclusive(!mode);
    if (reopenBetween) switched = Reopened(switched);
    ASSERT_EQ(Exclusive(switched), !mode) << what;
    switched.SetTaxExclusive(mode);
    EXPECT_EQ(FiguresOf(switched), typed) << what << (reopenBetween ? ", reopened between" : "");
    EXPECT_EQ(FiguresOf(Reopened(switched)), typed) << what << ", reopened after";
  }
}

Bytes ReadSample(const std::string& name) {
  std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/samples/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

TEST(TaxModeSwitch, GivesBackEveryFigureOfEverySampleInBothDirections) {
  for (const char* name : {"sample-1.cfb", "sample-2.cfb", "sample-3.cfb", "sample-4.cfb"}) {
    DocumentSettings settings;
    CPERT pert;
    ASSERT_EQ(ReadWorkbook(ReadSample(name), settings, pert).status, ReadStatus::Ok) << name;
    ExpectRoundTrip(Reopened(pert), name);
    // The same figures taken as typed in the other mode.
    pert.GetView(0).taxExclusive = Exclusive(pert) ? 0 : 1;
    pert.ForEachCompany([&](CCompany& company) {
      for (auto& year : company.years) year->displaySettings.taxExclusiveRecord = Exclusive(pert);
    });
    ExpectRoundTrip(std::move(pert), std::string(name) + ", typed in the other mode");
  }
}

TEST(TaxModeSwitch, GivesBackEveryFigureOfGeneratedWorkbooksInBothDirections) {
  for (const bool exclusive : {true, false}) {
    Bench::WorkbookShape shape{2, 2, 3, 60, exclusive, 0, true, true};
    CPERT pert = Bench::GenerateWorkbook(shape);
    pert.ForEachCompany([&](CCompany& company) {
      for (auto& year : company.years) year->displaySettings.taxExclusiveRecord = exclusive;
    });
    ExpectRoundTrip(std::move(pert), exclusive ? "typed exclusive" : "typed inclusive");
  }
}

// One Sales line with the tax choice of one tax type at `percent` hundredths.
CPERT SalesAt(Rate percent, bool compoundSecond = false) {
  CPERT pert = TestSupport::NewWorkbook(2010, 3, 12, 1, 1);
  pert.AddLine("GST", kTax);
  if (compoundSecond) pert.AddLine("PST", kTax);
  pert.AddLine("Sales", kIncome);
  pert.ForEachCompany([&](CCompany& company) {
    for (auto& taxType : company.taxTypes) {
      taxType->rates.push_back(std::make_unique<CTaxRate>());
      taxType->rates[0]->AddDatedPercentage(1950, 0, percent);
    }
    if (compoundSecond) company.taxTypes[1]->compound = true;
    for (auto& year : company.years) {
      auto& line = static_cast<CItem&>(year->GetLine(kIncome, 0));
      for (int i = 0; i < static_cast<int>(company.taxTypes.size()); ++i) line.taxChoices[i] = 0;
    }
  });
  return pert;
}

CItem& Sales(CPERT& pert) { return TestSupport::LineOf(pert, 0, kIncome, 0, 0, 0); }

TEST(TaxModeSwitch, RoundsEachConversionToTheNearestCent) {
  struct Case {
    const char* what;
    Rate percent;
    bool compoundSecond;
    bool toExclusive;
    Money typed;
    Money converted;
  };
  const Case cases[] = {
      {"2,000.00 less 15 %", 1500, false, true, 200000, 173913},       // 1,739.1304
      {"14,500.00 less 15 %", 1500, false, true, 1450000, 1260870},    // 12,608.6957
      {"10.00 less 15 %", 1500, false, true, 1000, 870},               // 8.6957
      {"a refund less 15 %", 1500, false, true, -1000, -870},
      {"8.71 with 15 %", 1500, false, false, 871, 1002},               // 10.0165
      {"10.00 with 12.5 % and 12.5 % on it", 1250, true, false, 1000, 1266},  // 12.65625
      {"9,999,999,999.99 with 15 %", 1500, false, false, kMaxEnteredAmount, 1'149'999'999'999},
  };
  for (const Case& c : cases) {
    CPERT pert = SalesAt(c.percent, c.compoundSecond);
    pert.GetView(0).taxExclusive = c.toExclusive ? 0 : 1;
    Sales(pert).SetMonth(5, c.typed, c.typed, 0, Item::kModeEntered);
    pert.SetTaxExclusive(c.toExclusive);
    EXPECT_EQ(Sales(pert).expected[5], c.converted) << c.what;
    EXPECT_EQ(Sales(pert).actual[5], c.converted) << c.what;
    CPERT reopened = Reopened(pert);
    EXPECT_EQ(Sales(reopened).expected[5], c.converted) << c.what << ", reopened";
    reopened.SetTaxExclusive(!c.toExclusive);
    EXPECT_EQ(Sales(reopened).expected[5], c.typed) << c.what << ", switched back";
  }
}

// A figure edited after a switch is the user's new figure: the switch back converts it as it stands.
TEST(TaxModeSwitch, ConvertsAFigureEditedBetweenTheSwitchesAsItStands) {
  CPERT pert = SalesAt(1500);
  pert.GetView(0).taxExclusive = 0;
  Sales(pert).SetMonth(4, 200000, 200000, 0, Item::kModeEntered);
  pert.SetTaxExclusive(true);
  Sales(pert).SetMonth(4, 173913, 100000, 0, Item::kModeEntered);  // the same expected, a new actual
  pert.SetTaxExclusive(false);
  EXPECT_EQ(Sales(pert).expected[4], 200000) << "an unchanged figure comes back as typed";
  EXPECT_EQ(Sales(pert).actual[4], 115000);

  // A save after the edit stores whole cents for the edited figure.
  pert.SetTaxExclusive(true);
  Sales(pert).SetMonth(4, 50000, 50000, 0, Item::kModeEntered);
  CPERT reopened = Reopened(pert);
  reopened.SetTaxExclusive(false);
  EXPECT_EQ(Sales(reopened).expected[4], 57500);
}

}  // namespace
