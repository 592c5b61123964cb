// Tax types and rates: the dated rate lookup, the tax factor over dated and compound rates, and the
// tax operations of the workbook, which must leave every company of every scenario alike and every
// line on the tax type and rate it chose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/item.h"
#include "model/pert.h"
#include "model/tax_sum.h"
#include "tests/support/shape_check.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using Item::CItem;
using TestSupport::ExpectAllCopiesAgree;
using TestSupport::NewWorkbook;

namespace {

// Entries go into the history in the order given and are not sorted here. Lookup depends on that
// order, so a test can pass dates out of order on purpose.
CTaxRate RateWithHistory(std::initializer_list<CTaxSubRate> entries) {
  CTaxRate rate;
  for (const CTaxSubRate& entry : entries) rate.AddDatedPercentage(entry.fromYear, entry.fromMonth, entry.percentage);
  return rate;
}

// Months count from 0, so 6 is July, and percentages are in hundredths of a percent, so 1250 means
// 12.5 %. TaxFactor turns a rate of 600 into the factor 1.06 on the same scale.
CTaxSubRate Dated(int fromYear, int fromMonth, Rate percentage) {
  CTaxSubRate entry;
  entry.fromYear = fromYear;
  entry.fromMonth = fromMonth;
  entry.percentage = percentage;
  return entry;
}

// Two real scenarios of two real companies, two years from April, two income lines and an expense.
struct TaxWorkbook {
  // The member initialiser of pert has already built the year from April 2010 when this body runs.
  // The lines come after the second year, and the helpers below check them by position: income 0
  // is Sales, income 1 is Fees and expense 0 is Rent.
  TaxWorkbook() {
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
    pert.AddLine("Sales", kIncome);
    pert.AddLine("Fees", kIncome);
    pert.AddLine("Rent", kExpense);
  }
  // Adds the tax types GST, PST and Tax, each with the codes R0, R1, R2.
  void AddThreeTaxTypes() {
    // After the name come period start, period length, payment delay and the compound flag. The
    // three types differ in these values so that a mix-up of types or copies shows. The third is
    // given an empty name, and ExpectTaxNames expects it to be called "Tax".
    pert.AddTaxType("GST", 3, 2, 1, false);
    pert.AddTaxType("PST", 0, 1, 0, true);
    pert.AddTaxType("", 6, 3, 2, false);
    for (int t = 0; t < 3; ++t)
      for (const char* code : {"R0", "R1", "R2"}) pert.AddRate(t, code);
  }
  // Every company of every scenario, the weighted and consolidated ones included.
  std::vector<CCompany*> Companies() const {
    // Two real scenarios and the weighted one, each with two real companies and the consolidated
    // one, give 3 × 3 = 9 pointers. They point into pert, so they hold only while no company is
    // added or removed.
    std::vector<CCompany*> all;
    pert.ForEachCompany([&](CCompany& company) { all.push_back(&company); });
    return all;
  }
  // The tax choices of a line (found by type and position) in every year of every company.
  void ExpectChoices(int lineType, int position, const Item::TaxChoices& choices) const {
    // The cast is to a reference, so a line of another class throws std::bad_cast and fails the
    // test instead of comparing unrelated memory. The choices hold one entry per tax type, in the
    // order of the tax types: the index of the chosen rate, or -1 for none.
    for (CCompany* company : Companies())
      for (auto& year : company->years)
        EXPECT_EQ(dynamic_cast<const CItem&>(year->GetLine(lineType, position)).taxChoices, choices)
            << year->GetLine(lineType, position).name << " of " << company->name << " in " << year->yearNumber;
  }
  // The names of the tax lines of every year and of the tax types of every company.
  void ExpectTaxNames(const std::vector<std::string>& names) const {
    // The counts are asserted before the loops index by them. A failed ASSERT returns from this
    // helper only, so the calling test goes on with its next statement.
    for (CCompany* company : Companies()) {
      ASSERT_EQ(company->TaxTypeCount(), static_cast<int>(names.size()));
      for (int t = 0; t < company->TaxTypeCount(); ++t) EXPECT_EQ(company->taxTypes[t]->name, names[t]);
      for (auto& year : company->years) {
        ASSERT_EQ(year->LineCount(kTax), static_cast<int>(names.size()));
        for (int t = 0; t < year->LineCount(kTax); ++t) EXPECT_EQ(year->TaxLine(t)->name, names[t]);
      }
    }
  }
  void ExpectTotalName(int totalLine, const std::string& name) const {
    for (CCompany* company : Companies())
      for (auto& year : company->years) EXPECT_EQ(year->Total(totalLine).name, name);
  }

  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
};

}  // namespace

TEST(RateLookup, NewZealandHistoryGivesTheRateInForceInTheMonth) {
  // An entry counts from its own month onwards. July 1989 (month 6) therefore gives 1250 while
  // June (5) still gives 1000, and December 1985 lies before the first entry and gives 0. January
  // 2011 checks that the year is compared before the month: month 0 is below 9, yet the entry of
  // October 2010 applies.
  const CTaxRate rate =
      RateWithHistory({Dated(1986, 0, 0), Dated(1986, 9, 1000), Dated(1989, 6, 1250), Dated(2010, 9, 1500)});
  struct Case {
    int year, month;
    Rate expected;
  };
  const Case cases[] = {
      {1989, 6, 1250}, {1989, 5, 1000}, {1985, 11, 0},    {1986, 8, 0},    {1986, 9, 1000},
      {2010, 8, 1250}, {2010, 9, 1500}, {2010, 11, 1500}, {2011, 0, 1500}, {1990, 0, 1250},
  };
  for (const Case& c : cases) EXPECT_EQ(rate.Lookup(c.year, c.month), c.expected) << c.year << "-" << c.month;
}

TEST(RateLookup, TakesTheLastCandidateInListOrderNotTheLatestDate) {
  // For January 2011 both entries have started, and the later one in the list wins: 1250 from
  // 1989, not 1500 from 2010. In June 1989 neither has started, so the result is 0. Sorting the
  // history on insertion would change the first result.
  const CTaxRate outOfOrder = RateWithHistory({Dated(2010, 9, 1500), Dated(1989, 6, 1250)});
  EXPECT_EQ(outOfOrder.Lookup(2011, 0), 1250);
  EXPECT_EQ(outOfOrder.Lookup(2000, 0), 1250);
  EXPECT_EQ(outOfOrder.Lookup(1989, 5), 0);
  EXPECT_EQ(CTaxRate().Lookup(2011, 0), 0) << "an empty history";
}

TEST(TaxFactor, FollowsEachRatesHistoryAndCompoundsWhereTheTaxTypeSays) {
  // Both types have a rate, but the second starts in July 2010, so June has 6 % alone. From July
  // the compound flag of PST multiplies the factors: 1.06 × 1.075 = 1.1395, where plain addition
  // would give 1.135.
  TaxWorkbook w;
  w.pert.AddTaxType("GST", 3, 3, 1, false);
  w.pert.AddRate(0, "S");
  w.pert.AddDatedPercentage(0, 0, 2000, 0, 600);
  w.pert.AddTaxType("PST", 3, 3, 1, true);
  w.pert.AddRate(1, "P");
  w.pert.AddDatedPercentage(1, 0, 2010, 6, 750);  // from July 2010
  const CCompany& company = w.pert.GetView(0).GetScenario(0).GetCompany(0);
  CItem line;
  // The line stands outside the workbook, so its choices are set by hand: rate 0 of tax type 0 and
  // rate 0 of tax type 1. TaxFactor looks the rates up in the company passed to it.
  line.taxChoices = {0, 0};
  EXPECT_NEAR(line.TaxFactor(company, 2010, 5), 1.06, 1e-12);
  EXPECT_NEAR(line.TaxFactor(company, 2010, 6), 1.06 * 1.075, 1e-12);
  EXPECT_NEAR(line.TaxFactor(company, 2010, 6), 1.1395, 1e-12);
  line.taxChoices = {-1, 0};
  EXPECT_NEAR(line.TaxFactor(company, 2010, 6), 1.075, 1e-12) << "a type without a choice does not enter";
}

TEST(TaxTypes, AddingGivesEveryCopyTheTypeItsSummaryLinesAndANoneChoice) {
  TaxWorkbook w;
  EXPECT_EQ(w.pert.AddTaxType("GST", 3, 2, 1, false), 0);
  EXPECT_EQ(w.pert.AddTaxType("PST", 0, 1, 0, true), 0);
  EXPECT_EQ(w.pert.AddTaxType("", 6, 3, 2, false), 0);
  // Wages is added after the tax types, unlike Sales and Rent. It checks that a new line starts
  // with one -1 for each tax type that already exists, just as older lines gain a -1 when a type
  // is added.
  w.pert.AddLine("Wages", kExpense);

  ASSERT_EQ(w.Companies().size(), 9u);
  w.ExpectTaxNames({"GST", "PST", "Tax"});
  for (CCompany* company : w.Companies()) {
    ASSERT_EQ(company->TaxTypeCount(), 3);
    const CTaxSetup& pst = *company->GetTaxType(1);
    EXPECT_EQ(pst.periodStart, 0);
    EXPECT_EQ(pst.periodLength, 1);
    EXPECT_EQ(pst.paymentDelay, 0);
    EXPECT_TRUE(pst.compound);
    const CTaxSetup& third = *company->GetTaxType(2);
    EXPECT_EQ(third.periodStart, 6);
    EXPECT_EQ(third.periodLength, 3);
    EXPECT_EQ(third.paymentDelay, 2);
    EXPECT_FALSE(third.compound);
    EXPECT_EQ(third.RateCount(), 0);
  }
  w.ExpectChoices(kIncome, 0, {-1, -1, -1});
  w.ExpectChoices(kExpense, 0, {-1, -1, -1});
  w.ExpectChoices(kExpense, 1, {-1, -1, -1});
  // This total's name is built from the tax type names joined by slashes, so adding, renaming,
  // moving or removing a type has to rebuild it in every year. GROSS SURPLUS is checked as a name
  // that must stay as it is.
  w.ExpectTotalName(kTotalNetMovementBeforeTax, "NET MOVEMENT BEFORE GST/PST/Tax");
  w.ExpectTotalName(kTotalGrossSurplus, "GROSS SURPLUS");
  ExpectAllCopiesAgree(w.pert);
}

TEST(TaxTypes, SettingChangesOnlyTheGivenFieldsAndNamesTheSummaryLines) {
  TaxWorkbook w;
  w.AddThreeTaxTypes();
  // An empty name and a -1 leave their field alone, while the compound flag has no such value and
  // is set on every call. The first call thus changes the name, the period length and the flag,
  // and keeps start 0 and delay 0.
  EXPECT_EQ(w.pert.SetTaxType(1, "HST", -1, 3, -1, false), 0);
  EXPECT_EQ(w.pert.SetTaxType(0, "", 5, -1, 2, true), 0);
  w.ExpectTaxNames({"GST", "HST", "Tax"});
  w.ExpectTotalName(kTotalNetMovementBeforeTax, "NET MOVEMENT BEFORE GST/HST/Tax");
  for (CCompany* company : w.Companies()) {
    const CTaxSetup& hst = *company->GetTaxType(1);
    EXPECT_EQ(hst.periodStart, 0);
    EXPECT_EQ(hst.periodLength, 3);
    EXPECT_EQ(hst.paymentDelay, 0);
    EXPECT_FALSE(hst.compound);
    const CTaxSetup& gst = *company->GetTaxType(0);
    EXPECT_EQ(gst.periodStart, 5);
    EXPECT_EQ(gst.periodLength, 2);
    EXPECT_EQ(gst.paymentDelay, 2);
    EXPECT_TRUE(gst.compound);
  }
  // With three types, 3 is one past the last index. A bad index gives 1 and changes nothing, which
  // the names checked afterwards confirm.
  EXPECT_EQ(w.pert.SetTaxType(3, "VAT", 1, 1, 1, false), 1);
  EXPECT_EQ(w.pert.SetTaxType(-1, "VAT", 1, 1, 1, false), 1);
  w.ExpectTaxNames({"GST", "HST", "Tax"});
}

TEST(TaxTypes, RemovingKeepsEveryOtherChoiceOnItsLine) {
  TaxWorkbook w;
  w.AddThreeTaxTypes();
  // Each call sets the choice for one tax type, given as type and then rate. Sales ends up with
  // {0, 1, 2} and Rent with {2, -1, 1}; these differ in each place, so a removal at the wrong
  // index would show.
  w.pert.SetLineProperties(kIncome, 0, "", 0, 0, -1);
  w.pert.SetLineProperties(kIncome, 0, "", 1, 1, -1);
  w.pert.SetLineProperties(kIncome, 0, "", 2, 2, -1);
  w.pert.SetLineProperties(kExpense, 0, "", 0, 2, -1);
  w.pert.SetLineProperties(kExpense, 0, "", 2, 1, -1);
  // Mark the summary line of the third tax type so that it can be told apart after the removal.
  for (CCompany* company : w.Companies())
    for (auto& year : company->years) year->TaxLine(2)->expectedAdjustments[5] = 77;

  // Removing type 1 takes the middle entry out of each line's choices: {0, 1, 2} becomes {0, 2}
  // and {2, -1, 1} becomes {2, 1}. The values that stay are not renumbered, because they index
  // rates and not tax types.
  EXPECT_EQ(w.pert.RemoveTaxType(1), 0);
  w.ExpectTaxNames({"GST", "Tax"});
  w.ExpectChoices(kIncome, 0, {0, 2});
  w.ExpectChoices(kIncome, 1, {-1, -1});
  w.ExpectChoices(kExpense, 0, {2, 1});
  w.ExpectTotalName(kTotalNetMovementBeforeTax, "NET MOVEMENT BEFORE GST/Tax");
  for (CCompany* company : w.Companies()) {
    EXPECT_EQ(company->GetTaxType(1)->periodStart, 6);
    for (auto& year : company->years) EXPECT_EQ(year->TaxLine(1)->expectedAdjustments[5], 77);
  }
  ExpectAllCopiesAgree(w.pert);

  EXPECT_EQ(w.pert.RemoveTaxType(2), 1);
  EXPECT_EQ(w.pert.RemoveTaxType(-1), 1);
  w.ExpectTaxNames({"GST", "Tax"});

  // The same index is removed twice because the second type moves up to 0 after the first removal.
  // With no types left the choices are empty and the total's name ends after its fixed text,
  // trailing space included.
  EXPECT_EQ(w.pert.RemoveTaxType(0), 0);
  EXPECT_EQ(w.pert.RemoveTaxType(0), 0);
  w.ExpectTaxNames({});
  w.ExpectChoices(kExpense, 0, {});
  w.ExpectTotalName(kTotalNetMovementBeforeTax, "NET MOVEMENT BEFORE ");
}

TEST(TaxTypes, MovingCarriesTheSummaryLinesAndChoicesAlong) {
  TaxWorkbook w;
  w.AddThreeTaxTypes();
  w.pert.SetLineProperties(kIncome, 0, "", 0, 0, -1);
  w.pert.SetLineProperties(kIncome, 0, "", 1, 1, -1);
  w.pert.SetLineProperties(kIncome, 0, "", 2, 2, -1);
  w.pert.SetLineProperties(kExpense, 0, "", 1, 2, -1);

  // After the last one: PST, Tax, GST.
  EXPECT_EQ(w.pert.MoveTaxType(0, 2), 0);
  // The second argument names the type after which the moved one is placed. The choices move with
  // their types, so Rent's {-1, 2, -1} becomes {2, -1, -1}: the 2 belongs to PST, which is now
  // first.
  w.ExpectTaxNames({"PST", "Tax", "GST"});
  w.ExpectChoices(kIncome, 0, {1, 2, 0});
  w.ExpectChoices(kExpense, 0, {2, -1, -1});
  w.ExpectTotalName(kTotalNetMovementBeforeTax, "NET MOVEMENT BEFORE PST/Tax/GST");
  for (CCompany* company : w.Companies()) EXPECT_EQ(company->GetTaxType(2)->periodLength, 2);

  // Moving up as the setup dialog does: after the one two places up, or to the front when there is none.
  EXPECT_EQ(w.pert.MoveTaxType(2, 0), 0);
  w.ExpectTaxNames({"PST", "GST", "Tax"});
  w.ExpectChoices(kIncome, 0, {1, 0, 2});
  // A target of -1 means the front, as no type stands before it. This move undoes the first two
  // together, so the names and choices are back in their starting order.
  EXPECT_EQ(w.pert.MoveTaxType(1, -1), 0);
  w.ExpectTaxNames({"GST", "PST", "Tax"});
  w.ExpectChoices(kIncome, 0, {0, 1, 2});
  w.ExpectChoices(kExpense, 0, {-1, 2, -1});
  ExpectAllCopiesAgree(w.pert);

  EXPECT_EQ(w.pert.MoveTaxType(3, 0), 1);
  w.ExpectTaxNames({"GST", "PST", "Tax"});
}

TEST(Rates, AddedRatesAndDatedPercentagesReachEveryCopy) {
  TaxWorkbook w;
  w.pert.AddTaxType("VAT", 3, 3, 1, false);
  EXPECT_EQ(w.pert.AddRate(0, "S"), 0);
  EXPECT_EQ(w.pert.AddRate(0, "Z"), 0);
  EXPECT_EQ(w.pert.AddDatedPercentage(0, 0, 1973, 3, 1750), 0);
  EXPECT_EQ(w.pert.AddDatedPercentage(0, 0, 2008, 11, 1500), 0);
  // There is one tax type with two rates at this point, so type 1 and rate 2 are both one past the
  // end. The three calls return 1, and the loop below finds two rates and nothing added to "Z".
  EXPECT_EQ(w.pert.AddRate(1, "X"), 1);
  EXPECT_EQ(w.pert.AddDatedPercentage(0, 2, 2000, 0, 100), 1);
  EXPECT_EQ(w.pert.AddDatedPercentage(1, 0, 2000, 0, 100), 1);
  for (CCompany* company : w.Companies()) {
    const CTaxSetup& vat = *company->GetTaxType(0);
    ASSERT_EQ(vat.RateCount(), 2);
    EXPECT_EQ(vat.GetRate(0)->GetName(), "S");
    EXPECT_EQ(vat.GetRate(1)->GetName(), "Z");
    // The second entry starts in December 2008 (month 11). January 2009 therefore gives 1500 and
    // November 2008 still 1750.
    EXPECT_EQ(vat.GetRate(0)->Lookup(2009, 0), 1500);
    EXPECT_EQ(vat.GetRate(0)->Lookup(2008, 10), 1750);
    EXPECT_TRUE(vat.GetRate(1)->history.empty());
  }
}

TEST(Rates, ReplacingAndAppendingCopyTheSourceDeeply) {
  TaxWorkbook w;
  w.pert.AddTaxType("GST", 3, 2, 1, false);
  w.pert.AddRate(0, "E");
  w.pert.AddRate(0, "S");
  w.pert.AddDatedPercentage(0, 1, 1986, 9, 1000);
  CTaxRate source = RateWithHistory({Dated(1989, 6, 1250), Dated(2010, 9, 1500)});
  source.code = "S2";

  // Replacing rate 1 and then appending puts the same source at index 1 and index 2, which the
  // loop below checks together. The type then has three rates, so replacing index 3 is refused.
  EXPECT_EQ(w.pert.ReplaceRate(0, 1, source), 0);
  EXPECT_EQ(w.pert.AppendRateCopy(0, source), 0);
  EXPECT_EQ(w.pert.ReplaceRate(0, 3, source), 1);
  EXPECT_EQ(w.pert.ReplaceRate(1, 0, source), 1);
  EXPECT_EQ(w.pert.AppendRateCopy(1, source), 1);
  // The copies do not share the source's entries.
  source.history[0]->percentage = 9999;
  source.code = "Q";
  for (CCompany* company : w.Companies()) {
    const CTaxSetup& gst = *company->GetTaxType(0);
    ASSERT_EQ(gst.RateCount(), 3);
    EXPECT_EQ(gst.GetRate(0)->code, "E");
    for (int r : {1, 2}) {
      const CTaxRate& rate = *gst.GetRate(r);
      EXPECT_EQ(rate.code, "S2");
      ASSERT_EQ(rate.history.size(), 2u) << "the old history is replaced, not extended";
      EXPECT_EQ(rate.Lookup(1990, 0), 1250);
      EXPECT_EQ(rate.Lookup(2011, 0), 1500);
    }
  }
}

TEST(Rates, ReplacingARateWithItselfKeepsItsHistory) {
  TaxWorkbook w;
  w.pert.AddTaxType("GST", 3, 2, 1, false);
  w.pert.AddRate(0, "S");
  w.pert.AddDatedPercentage(0, 0, 1986, 9, 1000);
  // This reference points at a rate inside the workbook, in one of the very copies that
  // ReplaceRate overwrites. A copy that cleared its target before reading the source would lose
  // the entry here, and the copies made after it would be empty too.
  const CTaxRate& own = *w.Companies().front()->GetTaxType(0)->GetRate(0);
  EXPECT_EQ(w.pert.ReplaceRate(0, 0, own), 0);
  for (CCompany* company : w.Companies()) {
    ASSERT_EQ(company->GetTaxType(0)->GetRate(0)->history.size(), 1u);
    EXPECT_EQ(company->GetTaxType(0)->GetRate(0)->Lookup(2000, 0), 1000);
  }
}

TEST(Rates, RemovingARateKeepsEveryLineOnItsOwnRate) {
  TaxWorkbook w;
  w.AddThreeTaxTypes();
  // Sales gets {2, 2, -1}, the same rate index in two tax types. The removal below must lower the
  // 2 of GST and leave the 2 of PST alone.
  w.pert.SetLineProperties(kIncome, 0, "", 0, 2, -1);  // Sales: R2 of GST, R2 of PST
  w.pert.SetLineProperties(kIncome, 0, "", 1, 2, -1);
  w.pert.SetLineProperties(kIncome, 1, "", 0, 0, -1);   // Fees: R0 of GST
  w.pert.SetLineProperties(kExpense, 0, "", 0, 1, -1);  // Rent: R1 of GST

  EXPECT_EQ(w.pert.RemoveRate(0, 1), 0);
  // Rent loses its rate; Sales still names R2, one place up; Fees and the other tax types keep theirs.
  w.ExpectChoices(kIncome, 0, {1, 2, -1});
  w.ExpectChoices(kIncome, 1, {0, -1, -1});
  w.ExpectChoices(kExpense, 0, {-1, -1, -1});
  for (CCompany* company : w.Companies()) {
    ASSERT_EQ(company->GetTaxType(0)->RateCount(), 2);
    EXPECT_EQ(company->GetTaxType(0)->GetRate(1)->code, "R2");
    EXPECT_EQ(company->GetTaxType(1)->RateCount(), 3);
  }

  EXPECT_EQ(w.pert.RemoveRate(0, 2), 1);
  EXPECT_EQ(w.pert.RemoveRate(3, 0), 1);
  w.ExpectChoices(kIncome, 0, {1, 2, -1});

  // The setup dialog removes from the highest index down.
  EXPECT_EQ(w.pert.RemoveRate(0, 1), 0);
  EXPECT_EQ(w.pert.RemoveRate(0, 0), 0);
  // Removing R2 at index 1 turns Sales' choice into -1, and removing R0 at index 0 does the same
  // for Fees. Neither touches Sales' choice of PST.
  w.ExpectChoices(kIncome, 0, {-1, 2, -1});
  w.ExpectChoices(kIncome, 1, {-1, -1, -1});
}

TEST(Rates, DeepCopyOfATaxTypeReplacesItsRatesAndSettings) {
  CTaxSetup source;
  source.name = "VAT";
  source.periodStart = 3;
  source.periodLength = 3;
  source.paymentDelay = 1;
  source.compound = true;
  source.rates.push_back(std::make_unique<CTaxRate>(RateWithHistory({Dated(1973, 3, 1750), Dated(2008, 11, 1500)})));
  source.rates.back()->code = "S";
  CTaxSetup target;
  // The target starts with three rates and the source has one, so a copy that overwrote in place
  // without dropping the surplus would leave B and C behind.
  for (const char* code : {"A", "B", "C"}) {
    target.rates.push_back(std::make_unique<CTaxRate>());
    target.rates.back()->code = code;
  }

  target.DeepCopyFrom(source);
  // January 2009 falls under this entry, so a shared history would make the lookup below give 0
  // instead of 1500.
  source.rates[0]->history[1]->percentage = 0;
  EXPECT_EQ(target.name, "VAT");
  EXPECT_EQ(target.periodStart, 3);
  EXPECT_EQ(target.periodLength, 3);
  EXPECT_EQ(target.paymentDelay, 1);
  EXPECT_TRUE(target.compound);
  ASSERT_EQ(target.RateCount(), 1);
  EXPECT_EQ(target.GetRate(0)->code, "S");
  EXPECT_EQ(target.GetRate(0)->Lookup(2009, 0), 1500) << "the copy keeps its own entries";
  EXPECT_EQ(target.GetRate(1), nullptr);
}
