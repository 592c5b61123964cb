// The workbook tree: how a new workbook looks, lookups, and the structural operations keeping every
// copy in the same shape.
#include <gtest/gtest.h>

#include <optional>

#include "model/bank.h"
#include "model/errors.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/note.h"
#include "tests/support/shape_check.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using TestSupport::ExpectAllCopiesAgree;
using TestSupport::LineOf;
using TestSupport::NewWorkbook;
using TestSupport::YearOf;

namespace {

// Only the two line fields are filled and view, scenario, company and year stay not given.
// RemoveObject takes such an address as meaning the line in every year of every copy.
CObjectAddress LineAddress(int lineType, int position) {
  CObjectAddress a;
  a.lineType = lineType;
  a.linePosition = position;
  return a;
}

// The index in the result equals the line position, so comparing the whole vector checks names,
// count and order in one go.
std::vector<std::string> NamesOf(const CYear& year, int lineType) {
  std::vector<std::string> names;
  for (int p = 0; p < year.LineCount(lineType); ++p) names.push_back(year.GetLine(lineType, p).name);
  return names;
}

// Runs the action at once, so lambdas may capture locals by reference. Only ModelError is caught:
// any other exception escapes and fails the test by itself.
void ExpectModelError(const std::function<void()>& action, const char* text) {
  try {
    action();
    // ADD_FAILURE records the failure without throwing, so it cannot end up in the catch below and
    // the calling test goes on to its next check.
    ADD_FAILURE() << "expected \"" << text << "\"";
  } catch (const ModelError& e) {
    // Compares the characters, not the pointers, because what() need not return the very constant
    // the test names.
    EXPECT_STREQ(e.what(), text);
  }
}

}  // namespace

TEST(NewWorkbook, HasOneViewScenarioCompanyAndYearWithHiddenCopies) {
  CPERT pert = NewWorkbook();
  EXPECT_EQ(pert.ViewCount(), 1);
  EXPECT_EQ(pert.ScenarioCount(), 1);
  EXPECT_EQ(pert.CompanyCount(), 1);
  EXPECT_EQ(pert.YearCount(), 1);
  const CTabView& view = pert.GetView(0);
  EXPECT_EQ(view.name, "Default");
  // A lone view is hidden, as are the copies at index -1, while the real scenario and company at
  // index 0 are visible.
  EXPECT_TRUE(view.GetHidden());
  EXPECT_EQ(view.taxExclusive, 1);
  EXPECT_EQ(view.GetScenario(-1).name, "Consolidated");
  EXPECT_TRUE(view.GetScenario(-1).GetHidden());
  EXPECT_EQ(view.GetScenario(0).name, "Scenario 1");
  EXPECT_EQ(view.GetScenario(0).weight, 1);
  EXPECT_FALSE(view.GetScenario(0).GetHidden());
  EXPECT_TRUE(view.GetScenario(0).GetCompany(-1).GetHidden());
  EXPECT_EQ(view.GetScenario(0).GetCompany(0).name, "Company 1");
  EXPECT_FALSE(view.GetScenario(0).GetCompany(0).GetHidden());
  EXPECT_EQ(view.GetScenario(0).GetCompany(0).ledgerSource, "QuickBooks");
  ExpectAllCopiesAgree(pert);
}

TEST(NewWorkbook, YearHoldsBankLineAndEighteenNamedTotals) {
  CPERT pert = NewWorkbook();
  const CYear& year = YearOf(pert, 0);
  EXPECT_EQ(year.GetName(), "2010");
  EXPECT_EQ(NamesOf(year, kBankAccount), std::vector<std::string>{"Bank A/C"});
  // The position in this list is the position of the total line, so inserting or reordering an
  // entry shifts each later total.
  const std::vector<std::string> totals = {"Income", "Direct Costs", "Gross Surplus", "Expenses",
                                           "Net Surplus Before Interest", "Interest",
                                           "Net Surplus Before Other Income", "Other Income", "Net Surplus",
                                           "Capital Receipts", "Capital Expenses", "Capital Payments",
                                           "Net Movement Before ", "", "Net Cash Movement", "Bank A/C",
                                           "Investments", "Loans"};
  EXPECT_EQ(NamesOf(year, kTotal), totals);
  // Walks all the line types so that a type added later is checked for emptiness too. Only the
  // bank account and the totals may hold lines at the start.
  for (int t = 0; t < kLineTypeCount; ++t) {
    if (t != kBankAccount && t != kTotal) {
      EXPECT_EQ(year.LineCount(t), 0) << t;
    }
  }
  EXPECT_EQ(year.totalLabels[4].text, "NET MOVEMENT BEFORE ");
  EXPECT_TRUE(year.totalLabels[4].appendTaxName);
  EXPECT_FALSE(year.totalLabels[5].appendTaxName);
  for (int32_t flag : year.flags) EXPECT_EQ(flag, 1);
  const CDisplaySettings& d = year.displaySettings;
  for (int m = 0; m < 12; ++m) EXPECT_TRUE(d.actualFlags[m] && d.expectedFlags[m] && d.thirdFlags[m]) << m;
  EXPECT_EQ(d.switches, (std::array<bool, 8>{true, true, true, true, true, true, false, false}));
}

TEST(Lookups, IndexMinusOneIsTheCopyAndTheCountIsOutOfRange) {
  // The arguments are year number, zero-based start month (3 is April), month count, number of
  // scenarios and number of companies.
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  const CTabView& view = pert.GetView(0);
  // The stored vector is one slot ahead of the public index: -1 is slot 0, scenario 0 is slot 1.
  // Comparing addresses proves that the lookup returns the stored object itself and not an equal
  // copy.
  EXPECT_EQ(&view.GetScenario(-1), view.scenarios[0].get());
  EXPECT_EQ(&view.GetScenario(0).GetCompany(-1), view.scenarios[1]->companies[0].get());
  // With two scenarios the valid indices are -1, 0 and 1, so 2 and -2 are the nearest misses on
  // either side.
  ExpectModelError([&] { view.GetScenario(2); }, kNotFound);
  ExpectModelError([&] { view.GetScenario(-2); }, kNotFound);
  ExpectModelError([&] { view.GetScenario(0).GetCompany(2); }, kNotFound);
  ExpectModelError([&] { pert.GetView(1); }, kNotFound);
  ExpectModelError([&] { YearOf(pert, 1); }, kNotFound);
  ExpectModelError([&] { YearOf(pert, 0).GetLine(kIncome, 0); }, kNotFound);
  ExpectModelError([&] { YearOf(pert, 0).GetLine(13, 0); }, kNotFound);
  // Unlike the lookups above, a missing tax type is reported by a null pointer and not by an
  // exception, so callers have to test the result.
  EXPECT_EQ(view.GetScenario(0).GetCompany(0).GetTaxType(0), nullptr);
}

TEST(Lookups, AnAddressStopsAtTheFirstIndexNotGiven) {
  CPERT pert = NewWorkbook();
  pert.AddLine("Sales", kIncome);
  CObjectAddress a;
  a.view = 0;
  EXPECT_EQ(&pert.Resolve(a), &pert.GetView(0));
  a.scenario = 0;
  a.company = 0;
  // The year has not been given yet, so resolving ends at the company. The levels are filled from
  // the outside in, and each one given goes a step deeper.
  EXPECT_EQ(&pert.Resolve(a), &pert.GetView(0).GetScenario(0).GetCompany(0));
  a.year = 0;
  a.lineType = kIncome;
  a.linePosition = 0;
  EXPECT_EQ(&pert.Resolve(a), &LineOf(pert, 0, kIncome, 0));
  // The single income line sits at position 0, so position 1 is given but names nothing. That is
  // an error and does not fall back to the year.
  a.linePosition = 1;
  ExpectModelError([&] { pert.Resolve(a); }, kNotFound);
}

TEST(Names, EmptyScenarioAndCompanyNamesBecomeOneBlankButLineNamesStay) {
  CPERT pert = NewWorkbook();
  ASSERT_EQ(pert.AddScenario("", 2, Database::CopyOf{0}), 0);
  ASSERT_EQ(pert.AddCompany("", 0.5, Database::CopyOf{0}), 0);
  ASSERT_EQ(pert.AddLine("", kExpense), 0);
  // The new scenario is appended behind the existing one, which puts it at index 1. The blank is
  // stored in place of the name.
  EXPECT_EQ(pert.GetView(0).GetScenario(1).name, " ");
  EXPECT_EQ(pert.GetView(0).GetScenario(1).weight, 2);
  EXPECT_EQ(pert.GetView(0).GetScenario(0).GetCompany(1).name, " ");
  EXPECT_EQ(pert.GetView(0).GetScenario(0).GetCompany(1).consolidationFactor, 0.5);
  EXPECT_EQ(LineOf(pert, 0, kExpense, 0).name, "");
  // Renaming applies the same blank as adding does, so a scenario cannot lose its name this way
  // later on.
  EXPECT_EQ(pert.Rename(ObjectKind::Scenario, 0, ""), 0);
  EXPECT_EQ(pert.GetView(0).GetScenario(0).name, " ");
  // An index out of range makes Rename return 1, where the lookups would throw.
  EXPECT_EQ(pert.Rename(ObjectKind::Company, 5, "x"), 1);
  ExpectAllCopiesAgree(pert);
}

// A new scenario or company starts as a copy of the one at the source index: the weighted scenario or
// the consolidated company (-1) gives its lines without figures, a real one its expected figures, and
// a scenario its actual ones too; an index that names nothing gives an empty one.
TEST(AddScenarioAndCompany, CopyTheOneAtTheSourceIndex) {
  // One table serves both kinds of object. The two May amounts are what the copied line must show,
  // and they are read only when copied is true.
  struct Case {
    const char* what;
    bool scenario;
    std::optional<CopyOf> source;
    bool copied;
    Money expectedMay;
    Money actualMay;
  };
  for (const Case& c : {Case{"scenario from the weighted one", true, CopyOf{-1}, true, 0, 0},
                        Case{"scenario from a real one", true, CopyOf{0}, true, 10000, 5000},
                        Case{"scenario from nothing", true, CopyOf{1}, false, 0, 0},
                        Case{"scenario without a source", true, std::nullopt, false, 0, 0},
                        Case{"company from the consolidated one", false, CopyOf{-1}, true, 0, 0},
                        Case{"company from a real one", false, CopyOf{0}, true, 10000, 0},
                        Case{"company without a source", false, std::nullopt, false, 0, 0}}) {
    CPERT pert = NewWorkbook();
    ASSERT_EQ(pert.AddLine("Sales", kIncome), 0);
    // Month 4 is May, since months count from January as 0. Expected and actual get different
    // amounts, so a copy that mixes them up or drops one of them shows.
    LineOf(pert, 0, kIncome, 0).SetMonth(4, 10000, 5000, 0, Item::kModeEntered);
    // A source index that names nothing is not an error: the call still returns 0 and the new
    // object is simply empty.
    ASSERT_EQ(c.scenario ? pert.AddScenario("New", 1, c.source) : pert.AddCompany("New", 1.0, c.source), 0);
    const CScenario& scenario = pert.GetView(0).GetScenario(c.scenario ? 1 : 0);
    // The cast gives both branches of the conditional the common type CBase. The reference then
    // binds to the object in the workbook, with no temporary copy.
    const CBase& added = c.scenario ? static_cast<const CBase&>(scenario) : scenario.GetCompany(1);
    EXPECT_EQ(added.name, "New") << c.what;
    // An empty scenario has no companies at all, not even the one at -1, while an empty company
    // exists but has no years. Hence the two different tests.
    const bool copied = c.scenario ? !scenario.companies.empty() : scenario.GetCompany(1).YearCount() > 0;
    EXPECT_EQ(copied, c.copied) << c.what;
    // Without a copied structure there is no line to look up, so the figure checks below apply
    // only to the copied cases.
    if (!copied) continue;
    const Item::CItem& line = LineOf(pert, 0, kIncome, 0, c.scenario ? 1 : 0, c.scenario ? 0 : 1);
    EXPECT_EQ(line.expected[4], c.expectedMay) << c.what;
    EXPECT_EQ(line.actual[4], c.actualMay) << c.what;
  }
}

TEST(AddLine, AppendsToEveryYearOfEveryCopyWithTheDirectionOfItsType) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  struct Case {
    int lineType;
    int direction;
  };
  for (Case c : {Case{kIncome, 1}, Case{kDirectCost, -1}, Case{kExpense, -1}, Case{kOtherIncome, 1},
                 Case{kCapitalReceipt, 1}, Case{kCapitalExpense, -1}, Case{kCapitalPayment, -1}}) {
    ASSERT_EQ(pert.AddLine("line", c.lineType), 0);
    // Looks in the second year of the last scenario and company, the place farthest from index 0,
    // so a line added only to the first copy would be missed here. The position is 0 because each
    // type starts out empty.
    EXPECT_EQ(LineOf(pert, 1, c.lineType, 0, 1, 1).direction, c.direction) << c.lineType;
  }
  ASSERT_EQ(pert.AddLine("Term deposit", kInvestment), 0);
  ASSERT_EQ(pert.AddLine("Mortgage", kLoan), 0);
  // Investments and loans are both held as CLoan and differ in direction: 1 for an investment, -1
  // for a loan. The cast to a reference throws if the line has another type.
  EXPECT_EQ(dynamic_cast<Item::CLoan&>(YearOf(pert, 0).GetLine(kInvestment, 0)).direction, 1);
  EXPECT_EQ(dynamic_cast<Item::CLoan&>(YearOf(pert, 0).GetLine(kLoan, 0)).direction, -1);
  EXPECT_EQ(pert.AddLine("bad", 13), 1);
  ExpectAllCopiesAgree(pert);
}

// Both positions are those before the move. Taking C at 2 and placing it after A at 0 gives A C B
// D, so the line lands at 1 and not at 0; only an "after" that names no line puts it first.
TEST(MoveLine, MovesAfterTheLineThatStoodThereOrToTheFront) {
  struct Case {
    const char* what;
    int from;
    int after;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {"down one", 1, 2, {"A", "C", "B", "D"}},
      {"up one", 2, 0, {"A", "C", "B", "D"}},
      {"to the end", 0, 3, {"B", "C", "D", "A"}},
      {"after a missing line goes first", 3, -1, {"D", "A", "B", "C"}},
      {"after a position past the end goes first", 2, 9, {"C", "A", "B", "D"}},
      {"after itself stays", 1, 1, {"A", "B", "C", "D"}},
  };
  for (const Case& c : cases) {
    // A new workbook for each case keeps the starting order A B C D. The second year and second
    // scenario are there to show that the move reaches them.
    CPERT pert = NewWorkbook(2010, 3, 12, 2, 1);
    pert.AddYear(2011, 3, 12, Database::kCopyExpected);
    for (const char* n : {"A", "B", "C", "D"}) pert.AddLine(n, kExpense);
    ASSERT_EQ(pert.MoveLine(kExpense, c.from, c.after), 0) << c.what;
    EXPECT_EQ(NamesOf(YearOf(pert, 1, 1, 0), kExpense), c.order) << c.what;
    ExpectAllCopiesAgree(pert);
  }
  // Totals have a fixed order and cannot be moved, and in a new workbook there is no expense line
  // to move. Both calls return 1.
  CPERT pert = NewWorkbook();
  EXPECT_EQ(pert.MoveLine(kTotal, 0, 1), 1);
  EXPECT_EQ(pert.MoveLine(kExpense, 0, 1), 1);
}

TEST(RemoveObject, RemovesALineEverywhereAndRefusesTotalsAndMissingLines) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  for (const char* n : {"A", "B", "C"}) pert.AddLine(n, kIncome);
  pert.RemoveObject(LineAddress(kIncome, 1));
  EXPECT_EQ(NamesOf(YearOf(pert, 1, 1, 1), kIncome), (std::vector<std::string>{"A", "C"}));
  ExpectAllCopiesAgree(pert);
  ExpectModelError([&] { pert.RemoveObject(LineAddress(kTotal, 0)); }, kRemoveFailed);
  // Position 2 was valid until B was removed. Now A and C occupy 0 and 1, so the same address
  // names nothing.
  ExpectModelError([&] { pert.RemoveObject(LineAddress(kIncome, 2)); }, kRemoveFailed);
  EXPECT_EQ(YearOf(pert, 0).LineCount(kTotal), kTotalLineCount);
}

TEST(RemoveObject, RemovingCopiesDownToOneHidesTheWeightedAndConsolidatedOnes) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  // The copies at -1 and the view are shown on purpose first, so the hidden state checked at the
  // end comes from the removal and not from the starting state.
  pert.SetHidden(ObjectKind::Scenario, -1, false);
  pert.SetHidden(ObjectKind::Company, -1, false);
  pert.AddView("Second", 0);
  pert.SetHidden(ObjectKind::View, 0, false);
  // One address names a view, a scenario and a company together, and a single call removes all
  // three. Year and line are left out, so no line is removed on its own.
  CObjectAddress address;
  address.view = 1;
  address.scenario = 1;
  address.company = 0;
  pert.RemoveObject(address);
  EXPECT_EQ(pert.ViewCount(), 1);
  EXPECT_TRUE(pert.GetView(0).GetHidden());
  EXPECT_EQ(pert.ScenarioCount(), 1);
  EXPECT_TRUE(pert.GetView(0).GetScenario(-1).GetHidden());
  EXPECT_EQ(pert.GetView(0).GetScenario(0).name, "Scenario 1");
  EXPECT_EQ(pert.CompanyCount(), 1);
  // Company 1 stood at index 0 and was removed, so Company 2 moves down into its place. In the
  // scenarios the last one went, which leaves Scenario 1 where it was.
  EXPECT_EQ(pert.GetView(0).GetScenario(0).GetCompany(0).name, "Company 2");
  EXPECT_TRUE(pert.GetView(0).GetScenario(0).GetCompany(-1).GetHidden());
  ExpectAllCopiesAgree(pert);
}

TEST(RemoveObject, RefusesTheWeightedScenarioAndTheConsolidatedCompany) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  // Each round gives one index as -1 and leaves the other out. The two values differ in meaning:
  // -1 names the copy that stands first, kNotGiven leaves the level out of the address.
  for (auto [scenario, company] : {std::pair{-1, CObjectAddress::kNotGiven}, std::pair{CObjectAddress::kNotGiven, -1}}) {
    CObjectAddress address;
    address.scenario = scenario;
    address.company = company;
    ExpectModelError([&] { pert.RemoveObject(address); }, kRemoveFailed);
  }
  EXPECT_EQ(pert.ScenarioCount(), 2);
  EXPECT_EQ(pert.CompanyCount(), 2);
  EXPECT_EQ(pert.GetView(0).GetScenario(-1).name, "Consolidated");
  ExpectAllCopiesAgree(pert);
}

TEST(RemoveObject, KeepsNotesAndLedgerMatchingsNamingTheSameLines) {
  CPERT pert = NewWorkbook();
  for (const char* n : {"A", "B", "C"}) pert.AddLine(n, kExpense);
  pert.AddLine("1", kNote);
  pert.AddLine("2", kNote);
  // A reference into the workbook, not a copy, so the checks after the removal see what
  // RemoveObject did to the note.
  auto& note = dynamic_cast<Item::CNote&>(YearOf(pert, 0).GetLine(kNote, 0));
  note.references = {Item::CNoteItem{}, Item::CNoteItem{}, Item::CNoteItem{}};
  note.references[0].lineType = kExpense;
  note.references[0].linePosition = 0;
  note.references[1].lineType = kExpense;
  note.references[1].linePosition = 1;
  note.references[2].lineType = kExpense;
  note.references[2].linePosition = 2;
  CCompany& company = pert.GetView(0).GetScenario(0).GetCompany(0);
  company.matchings.entries = {{"400", "Sales", kExpense, 1, 0}, {"410", "Fees", kExpense, 2, 0},
                               {"200", "Bank", kIncome, 1, 0}};

  // Removes B at position 1. The note's reference to A keeps 0, the one to B is reset to -1 and
  // -1, and the one to C goes from 2 to 1.
  pert.RemoveObject(LineAddress(kExpense, 1));
  EXPECT_EQ(note.references[0].linePosition, 0);
  EXPECT_EQ(note.references[1].lineType, -1);
  EXPECT_EQ(note.references[1].linePosition, -1);
  EXPECT_EQ(note.references[2].linePosition, 1);
  // A matching of the removed line is deleted, whereas a note keeps the emptied reference in its
  // place. So account 410 is now the first entry.
  ASSERT_EQ(company.matchings.entries.size(), 2u);
  EXPECT_EQ(company.matchings.entries[0].account, "410");
  EXPECT_EQ(company.matchings.entries[0].linePosition, 1);
  EXPECT_EQ(company.matchings.entries[1].linePosition, 1);  // another line type is untouched

  // Notes are named by their position: the former "2" moves up and becomes "1". The reference
  // taken above names the removed note, so it must not be used after this.
  pert.RemoveObject(LineAddress(kNote, 0));
  EXPECT_EQ(NamesOf(YearOf(pert, 0), kNote), std::vector<std::string>{"1"});
}

TEST(LedgerMatchings, FollowTheirLinesThroughMovesMergesAndRetyping) {
  CPERT pert = NewWorkbook();
  for (const char* n : {"A", "B", "C", "D"}) pert.AddLine(n, kExpense);
  CCompany& company = pert.GetView(0).GetScenario(0).GetCompany(0);
  // Reads the entries anew on each call and gives pairs of line type and position in entry order,
  // a b c d. In the expected values 2 is kExpense and 1 is kDirectCost.
  auto positions = [&] {
    std::vector<std::pair<int, int>> result;
    for (auto& e : company.matchings.entries) result.emplace_back(e.lineType, e.linePosition);
    return result;
  };
  company.matchings.entries = {{"a", "", kExpense, 0, 0}, {"b", "", kExpense, 1, 0}, {"c", "", kExpense, 2, 0},
                               {"d", "", kExpense, 3, 0}};
  // A goes from 0 to 2, B and C each move up by one and D stays, so the entries become 2, 0, 1 and
  // 3.
  pert.MoveLine(kExpense, 0, 2);  // B C A D
  EXPECT_EQ(positions(), (std::vector<std::pair<int, int>>{{2, 2}, {2, 0}, {2, 1}, {2, 3}}));
  // B at 0 is merged into D at 3 and disappears, which moves D to 2. The entry of B then names D's
  // line, so two accounts may share one line.
  pert.MergeLines(kExpense, 0, 3);  // C A D+B
  EXPECT_EQ(positions(), (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {2, 0}, {2, 2}}));
  // C at 0 leaves the expenses and becomes the first direct cost. Its entry changes type as well
  // as position, and the expense entries behind it each drop by one.
  pert.SetLineProperties(kExpense, 0, "", -1, 0, kDirectCost);  // A D+B | C
  EXPECT_EQ(positions(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {1, 0}, {2, 1}}));
  EXPECT_EQ(NamesOf(YearOf(pert, 0), kExpense), (std::vector<std::string>{"A", "D"}));
  EXPECT_EQ(NamesOf(YearOf(pert, 0), kDirectCost), std::vector<std::string>{"C"});
}

TEST(SetHidden, OneLineByAddressAndCopiesByIndex) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  pert.AddLine("A", kIncome);
  CObjectAddress a = LineAddress(kIncome, 0);
  a.view = 0;
  a.scenario = 0;
  a.company = 0;
  a.year = 0;
  // Resolve returns the single object at the full address, so only this copy of the line is
  // hidden. The same line in scenario 1, company 1 stays visible.
  pert.Resolve(a).SetHidden(true);
  EXPECT_TRUE(LineOf(pert, 0, kIncome, 0).GetHidden());
  EXPECT_FALSE(LineOf(pert, 0, kIncome, 0, 1, 1).GetHidden());
  // Setting by kind and index works on every copy of that company, which is why the change can be
  // read under the weighted scenario as well.
  EXPECT_EQ(pert.SetHidden(ObjectKind::Company, 1, true), 0);
  EXPECT_TRUE(pert.GetView(0).GetScenario(-1).GetCompany(1).GetHidden());
  EXPECT_EQ(pert.SetHidden(ObjectKind::Scenario, 2, true), 1);
  EXPECT_EQ(pert.SetWeight(1, 7), 0);
  EXPECT_EQ(pert.GetView(0).GetScenario(1).weight, 7);
  EXPECT_EQ(pert.SetFactor(0, 0.25), 0);
  EXPECT_EQ(pert.GetView(0).GetScenario(-1).GetCompany(0).consolidationFactor, 0.25);
}

// "Empty" gives a new company the structure of its source (lines, years, tax types) and no figures.
TEST(AddScenarioAndCompany, ACompanyWithoutFiguresTakesTheStructureAlone) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 1);
  pert.AddYear(2011, 3, 12, kCopyExpected);
  ASSERT_EQ(pert.AddTaxType("GST", 0, 2, 1, false), 0);
  ASSERT_EQ(pert.AddLine("Sales", kIncome), 0);
  ASSERT_EQ(pert.AddLine("Mortgage", kLoan), 0);
  // A percentage mode is set along with the figures, so the check that the new line is back at
  // kModeEntered cannot pass by accident.
  for (int s = 0; s < 2; ++s) LineOf(pert, 1, kIncome, 0, s).SetMonth(4, 10000, 5000, 2500, Item::kModeOfIncome);
  auto& bank = dynamic_cast<Item::CBank&>(YearOf(pert, 0).GetLine(kBankAccount, 0));
  bank.expectedOpeningBalance = 77700;
  // The second member of CopyOf decides whether figures come along; false copies the structure
  // alone.
  ASSERT_EQ(pert.AddCompany("Cafe 2", 1.0, CopyOf{0, false}), 0);
  // Starts at -1 because the new company must have the same structure under the weighted scenario
  // too. The ASSERT on the year count stops the test before GetYear(1) could fail.
  for (int s = -1; s < 2; ++s) {
    const CCompany& added = pert.GetView(0).GetScenario(s).GetCompany(1);
    ASSERT_EQ(added.YearCount(), 2) << s;
    EXPECT_EQ(added.TaxTypeCount(), 1) << s;
    EXPECT_EQ(added.GetYear(1).GetLine(kIncome, 0).name, "Sales") << s;
    EXPECT_EQ(added.GetYear(1).LineCount(kLoan), 1) << s;
    const auto& sales = dynamic_cast<const Item::CItem&>(added.GetYear(1).GetLine(kIncome, 0));
    EXPECT_EQ(sales.expected[4], 0) << s;
    EXPECT_EQ(sales.actual[4], 0) << s;
    EXPECT_EQ(sales.mode[4], Item::kModeEntered) << s;
    EXPECT_EQ(dynamic_cast<const Item::CBank&>(added.GetYear(0).GetLine(kBankAccount, 0)).expectedOpeningBalance, 0) << s;
  }
  EXPECT_EQ(LineOf(pert, 1, kIncome, 0, 1).expected[4], 10000) << "the source keeps its figures";
  ExpectAllCopiesAgree(pert);
}

TEST(MoveObject, MovesARealScenarioOrCompanyInEveryCopy) {
  CPERT pert = NewWorkbook(2010, 3, 12, 3, 2);
  // Distinct weights show that a scenario moves with its contents and not just its name: weight 1
  // must arrive at index 2 together with Scenario 1.
  for (int s = 0; s < 3; ++s) pert.GetView(0).GetScenario(s).weight = s + 1;
  ASSERT_EQ(pert.MoveObject(ObjectKind::Scenario, 0, 2), 0);
  EXPECT_EQ(pert.GetView(0).GetScenario(0).name, "Scenario 2");
  EXPECT_EQ(pert.GetView(0).GetScenario(1).name, "Scenario 3");
  EXPECT_EQ(pert.GetView(0).GetScenario(2).name, "Scenario 1");
  EXPECT_EQ(pert.GetView(0).GetScenario(2).weight, 1);
  EXPECT_EQ(pert.GetView(0).GetScenario(-1).name, "Consolidated") << "the weighted one stays first";
  // The last argument is the final index, unlike the "after" of MoveLine: moving company 1 to 0
  // makes it the first real one, in front of the old company 0.
  ASSERT_EQ(pert.MoveObject(ObjectKind::Company, 1, 0), 0);
  for (int s = -1; s < 3; ++s) {
    EXPECT_EQ(pert.GetView(0).GetScenario(s).GetCompany(0).name, "Company 2") << s;
    EXPECT_EQ(pert.GetView(0).GetScenario(s).GetCompany(-1).name, "Consolidated") << s;
  }
  ExpectAllCopiesAgree(pert);
  for (auto [kind, from, to] : {std::tuple{ObjectKind::Scenario, 0, 3}, {ObjectKind::Scenario, -1, 0},
                                {ObjectKind::Company, 2, 0}, {ObjectKind::View, 0, 0}})
    EXPECT_EQ(pert.MoveObject(kind, from, to), 1) << from << " to " << to;
}
