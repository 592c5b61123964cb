/*
 * Books bank statements into a workbook's actual figures and checks the result, from raw CSV bytes
 * to the recalculated copies. The fixture holds a small forecast, and its Run imports a statement
 * with a callback that plays the user, answering by description and noting the question in asked_.
 * Tests then look at the outcome, the lines and the company's matchings, or compare saved bytes
 * from before and after to show that a refused import left nothing behind. Row reading is also
 * tested alone, without a workbook. Amounts are whole cents; month indexes start at 0, file lines
 * at 1.
 */
#include "model/bank_statement_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/line_types.h"
#include "model/sha256.h"
#include "model/workbook_file.h"
#include "tests/support/workbook_builder.h"

namespace {

using Database::kExpense;
using Database::kIncome;
using Import::ImportStatus;
using Import::LineRef;
using Import::MatchAnswer;
using TestSupport::LineOf;

// The braces pick the vector's range constructor, since string iterators cannot be bytes. Each
// char becomes its unsigned value, so "\xE9" arrives as the byte 0xE9.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Saves with default document settings, so two results can differ only through the workbook. Equal
// bytes therefore mean that no stored figure, matching or import record changed.
std::vector<std::uint8_t> Saved(const Database::CPERT& workbook) {
  return Database::WriteWorkbook(Database::DocumentSettings{}, workbook);
}

// Two real scenarios, calendar years 2024 and 2025, and three lines: Income "Sales", Expenses
// "Power" and "Rent". "ACME SALES" and "Rent" are matched already.
class BankStatementImport : public testing::Test {
 protected:
  void SetUp() override {
    workbook_ = TestSupport::NewWorkbook(2024, 0, 12, 2);
    workbook_.AddYear(2025, 0, 12, Database::kCopyExpected);
    workbook_.AddLine("Sales", kIncome);
    workbook_.AddLine("Power", kExpense);
    workbook_.AddLine("Rent", kExpense);
    // Positions count from 0 within a line type: Sales is Income 0, Power Expense 0 and Rent
    // Expense 1. The entries go to the companies of both scenarios, because the tests read
    // matchings from either one.
    workbook_.ForEachCompany([](Database::CCompany& company) {
      company.matchings.entries = {{"ACME SALES", "", kIncome, 0, 0}, {"Rent", "", kExpense, 1, 0}};
    });
    // One unit of money already stands in Rent's January, so a test can tell adding to a figure
    // from overwriting it.
    for (int s = 0; s < 2; ++s) LineOf(workbook_, 0, kExpense, 1, s).actual[0] = 100;  // entered by hand
  }

  // Answers as a user would: City Power is the Power line, Coffee is skipped.
  Import::ImportOutcome Run(const std::string& csv, Import::ImportSettings settings = {}) {
    // The description is noted before it is answered, so asked_ keeps the order of the questions,
    // and a repeated question would show up as a second entry.
    return Import::ImportBankStatement(workbook_, 0, Bytes(csv), settings, [this](const std::string& description) {
      asked_.push_back(description);
      if (description == "City Power") return MatchAnswer::Line({kExpense, 0});
      if (description == "Cancel me") return MatchAnswer::Cancel();
      return MatchAnswer::Skip();
    });
  }

  Database::CPERT workbook_;
  std::vector<std::string> asked_;
};

const std::string kStatement =
    "Date,Description,Amount\r\n"
    "03/01/2024,ACME Sales,\"1,000.00\"\r\n"
    "15/01/2024,City Power,-120.50\r\n"
    "20/01/2024,Rent,-800.00\r\n"
    "02/02/2024, acme sales ,250.25\r\n"
    "10/02/2024,Coffee,-4.50\r\n"
    "11/02/2024,Coffee,-3.00\r\n"
    "15/02/2024,City Power,-99.99\r\n"
    "05/03/2023,Rent,-800.00\r\n"
    "28/02/2025,Rent,-810.00\r\n";

TEST_F(BankStatementImport, AddsMatchedRowsIntoTheActualsOfTheirMonthAndYear) {
  const Import::ImportOutcome outcome = Run(kStatement);
  ASSERT_EQ(outcome.status, ImportStatus::kImported) << outcome.message;

  // Each unmatched description was asked about once; matched ones never.
  EXPECT_EQ(asked_, (std::vector<std::string>{"City Power", "Coffee"}));
  // Nine rows less the two skipped and the one outside the workbook's years leave six.
  EXPECT_EQ(outcome.imported.size(), 6u);
  ASSERT_EQ(outcome.skipped.size(), 2u);
  EXPECT_EQ(outcome.skipped[0].line, 6);
  EXPECT_EQ(outcome.skipped[1].line, 7);
  ASSERT_EQ(outcome.outsideYears.size(), 1u);
  EXPECT_EQ(outcome.outsideYears[0].line, 9);
  // City Power occurs in two rows but gives one new matching; the skipped Coffee gives none.
  EXPECT_EQ(outcome.newMatchings, (std::vector<std::pair<std::string, LineRef>>{{"City Power", {kExpense, 0}}}));

  for (int s = 0; s < 2; ++s) {  // actuals do not depend on the scenario
    EXPECT_EQ(LineOf(workbook_, 0, kIncome, 0, s).actual[0], 100000) << s;
    EXPECT_EQ(LineOf(workbook_, 0, kIncome, 0, s).actual[1], 25025) << s;
    EXPECT_EQ(LineOf(workbook_, 0, kExpense, 0, s).actual[0], 12050) << s;  // money out raises an expense
    EXPECT_EQ(LineOf(workbook_, 0, kExpense, 0, s).actual[1], 9999) << s;
    // 100 entered by hand plus 80000 from the statement.
    EXPECT_EQ(LineOf(workbook_, 0, kExpense, 1, s).actual[0], 80100) << s;  // added to what was there
    // Year index 1 is 2025, so the row of 28/02/2025 lands in its month 1.
    EXPECT_EQ(LineOf(workbook_, 1, kExpense, 1, s).actual[1], 81000) << s;
    EXPECT_EQ(LineOf(workbook_, 0, kExpense, 1, s).actual[2], 0) << s;     // March 2023 went nowhere
    // An import writes actuals only, so the expected months of every income and expense line in
    // 2024 must still be zero.
    for (int t : {kIncome, kExpense})
      for (int p = 0; p < workbook_.GetView(0).GetScenario(s).GetCompany(0).GetYear(0).LineCount(t); ++p)
        EXPECT_EQ(LineOf(workbook_, 0, t, p, s).expected, (Database::Months<Database::Money>{})) << s;
  }

  // The engine's copies carry them: consolidated, weighted and weighted consolidated.
  workbook_.Recalculate();
  const Database::CTabView& view = workbook_.GetView(0);
  // An index of -1 selects the combined copy. Both scenarios hold the same actuals, so weighting
  // them must give the same figure again.
  for (auto [scenario, company] : {std::pair{0, -1}, {-1, 0}, {-1, -1}, {1, 0}}) {
    const Database::CYear& year = view.GetScenario(scenario).GetCompany(company).GetYear(0);
    // The figures are members of the item type, not of the base line. A cast to a reference throws
    // if the line is of another type, so the test cannot read a wrong object.
    const auto& rent = dynamic_cast<const Item::CItem&>(year.GetLine(kExpense, 1));
    EXPECT_EQ(rent.actual[0], 80100) << scenario << "/" << company;
    // January's expenses are Power's 12050 plus Rent's 80100.
    EXPECT_EQ(year.Total(Database::kTotalExpenses).actual[0], 92150) << scenario << "/" << company;
    EXPECT_EQ(year.Total(Database::kTotalIncome).actual[1], 25025) << scenario << "/" << company;
  }
}

TEST_F(BankStatementImport, StoresMatchingsFingerprintAndSettingsThatSurviveSaveAndReload) {
  Import::ImportSettings settings;
  settings.decimalSeparator = '.';
  settings.dateFormat = Import::DateFormat::kDayMonthYear;
  ASSERT_EQ(Run(kStatement, settings).status, ImportStatus::kImported);

  Database::CPERT reloaded;
  Database::DocumentSettings document;
  ASSERT_EQ(Database::ReadWorkbook(Saved(workbook_), document, reloaded).status, Database::ReadStatus::Ok);
  for (int s = 0; s < 2; ++s) {
    const Database::CCompany& company = reloaded.GetView(0).GetScenario(s).GetCompany(0);
    // Asked for in capitals although the statement wrote "City Power": the lookup ignores case
    // after a reload too.
    EXPECT_EQ(Import::MatchedLine(company, "CITY POWER"), (LineRef{kExpense, 0})) << s;
    EXPECT_EQ(Import::MatchedLine(company, "Coffee"), std::nullopt) << s;  // skipped is not remembered
    // The fingerprint is the SHA-256 of the statement's raw bytes, in hex, so it depends on
    // neither the settings nor the answers.
    EXPECT_TRUE(Import::WasImported(company, Files::Sha256Hex(Bytes(kStatement)))) << s;
    EXPECT_EQ(Import::RememberedSettings(company), settings) << s;
  }
  // From here the reloaded workbook takes the fixture's place, so the refusal below can rest only
  // on what was saved. asked_ is emptied because it still holds the questions of the first run.
  workbook_ = std::move(reloaded);
  asked_.clear();
  const auto before = Saved(workbook_);
  EXPECT_EQ(Run(kStatement).status, ImportStatus::kAlreadyImported);
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Saved(workbook_), before);
}

TEST_F(BankStatementImport, AFaultyStatementImportsNothingAndNamesEveryBadLine) {
  const std::string faulty =
      "Date,Description,Amount\n"
      "03/01/2024,ACME Sales,10.00\n"
      "31/02/2024,City Power,-1.00\n"
      "04/01/2024,Rent,12.345\n"
      "05/01/2024,Rent\n"
      "06/01/2024,Rent,-1.00\n";
  const auto before = Saved(workbook_);
  const Import::ImportOutcome outcome = Run(faulty);
  EXPECT_EQ(outcome.status, ImportStatus::kMalformed);
  ASSERT_EQ(outcome.problems.size(), 3u);
  EXPECT_EQ(outcome.problems[0].line, 3);
  EXPECT_EQ(outcome.problems[0].message, "\"31/02/2024\" is no date of the form DD/MM/YYYY");
  EXPECT_EQ(outcome.problems[1].line, 4);
  EXPECT_EQ(outcome.problems[1].message, "\"12.345\" is no amount");
  EXPECT_EQ(outcome.problems[2].line, 5);
  EXPECT_EQ(outcome.problems[2].message, "2 fields where the file has 3");
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(Saved(workbook_), before);

  // Once mended, the same statement imports: a refused file is not recorded as imported.
  const std::string mended = "Date,Description,Amount\n03/01/2024,ACME Sales,10.00\n";
  EXPECT_EQ(Run(mended).status, ImportStatus::kImported);
}

// In both statements the first row could be booked by itself, and the trouble comes with the
// second. The unchanged bytes show that an import is all or nothing, even when it stops late.
TEST_F(BankStatementImport, ACancelOrAFigureOutOfBoundsChangesNothing) {
  const auto before = Saved(workbook_);
  EXPECT_EQ(Run("Date,Description,Amount\n03/01/2024,ACME Sales,10.00\n04/01/2024,Cancel me,1.00\n").status,
            ImportStatus::kCancelled);
  EXPECT_EQ(Saved(workbook_), before);

  // Room for 50 cents is left in June, index 5, so the 1.00 of 04/06/2024 would pass the limit by
  // 50. The message counts months from 1 and says 6/2024.
  for (int s = 0; s < 2; ++s) LineOf(workbook_, 0, kIncome, 0, s).actual[5] = Database::kMaxEnteredAmount - 50;
  // A new snapshot is needed, as the line above changed the workbook itself.
  const auto nearlyFull = Saved(workbook_);
  const Import::ImportOutcome outcome =
      Run("Date,Description,Amount\n03/01/2024,ACME Sales,10.00\n04/06/2024,ACME Sales,1.00\n");
  EXPECT_EQ(outcome.status, ImportStatus::kFailed);
  EXPECT_EQ(outcome.message, "the actual figure of \"Sales\" in 6/2024 would be larger than a money field holds");
  EXPECT_EQ(Saved(workbook_), nearlyFull);
}

TEST_F(BankStatementImport, AnAnswerNamingNoLineIsRefused) {
  const auto before = Saved(workbook_);
  // Expenses end at position 1, so 2 is just past the last; a bank account is neither income nor
  // expense; and -1 names no type or position at all. A callback's answer is thus checked before
  // anything is written.
  for (LineRef wrong : {LineRef{kExpense, 2}, LineRef{Database::kBankAccount, 0}, LineRef{-1, -1}}) {
    const Import::ImportOutcome outcome = Import::ImportBankStatement(
        workbook_, 0, Bytes("Date,Description,Amount\n03/01/2024,Gym,-10.00\n"), {},
        [&](const std::string&) { return MatchAnswer::Line(wrong); });
    EXPECT_EQ(outcome.status, ImportStatus::kFailed) << wrong.lineType;
    EXPECT_EQ(Saved(workbook_), before) << wrong.lineType;
  }
}

TEST_F(BankStatementImport, ExclusiveFiguresTakeTheTaxOutOfTheStatementsAmounts) {
  ASSERT_EQ(workbook_.AddTaxType("GST", 0, 2, 1, false), 0);
  ASSERT_EQ(workbook_.AddRate(0, "S"), 0);
  // Percentages are in hundredths, so 1500 is 15 %.
  ASSERT_EQ(workbook_.AddDatedPercentage(0, 0, 2000, 0, 1500), 0);
  ASSERT_EQ(workbook_.SetLineProperties(kExpense, 0, "", 0, 0, -1), 0);  // Power carries 15 %
  // Two Power rows in one month show where the rounding happens. Taken row by row, the tax would
  // leave 521 + 347 = 868; taken out of the month's sum of 1000 it leaves 869.
  const std::string statement =
      "Date,Description,Amount\n"
      "15/01/2024,City Power,-6.00\n"
      "16/01/2024,City Power,-4.00\n"
      "20/01/2024,Rent,-10.00\n";
  ASSERT_EQ(Run(statement).status, ImportStatus::kImported);
  // The month's 10.00 with tax is trunc(1000 / 1.15) = 869 cents without; Rent carries no tax.
  EXPECT_EQ(LineOf(workbook_, 0, kExpense, 0).actual[0], 869);
  EXPECT_EQ(LineOf(workbook_, 0, kExpense, 1).actual[0], 100 + 1000);
}

// One statement with its settings, the signed cents expected from its rows in file order, and the
// problems expected with their lines.
struct ColumnsCase {
  const char* name;
  std::string csv;
  Import::ImportSettings settings;
  std::vector<Database::Money> amounts;
  std::vector<Import::RowProblem> problems;
};

Import::ImportSettings DebitCredit() {
  Import::ImportSettings s;
  s.delimiter = ';';
  s.decimalSeparator = ',';
  s.dateFormat = Import::DateFormat::kYearMonthDay;
  s.headerRow = false;
  s.dateColumn = 2;
  s.descriptionColumn = 1;
  s.amountColumn = 0;
  s.debitColumn = 3;
  s.creditColumn = 4;
  return s;
}

TEST(StatementRows, ColumnsFormatsAndFaults) {
  const std::vector<ColumnsCase> cases = {
      {"debit and credit", "Rent;2024-01-20;800,00;\nSales;2024-01-21;;1.000,50\n", DebitCredit(), {-80000, 100050}, {}},
      {"neither given", "Rent;2024-01-20;;\n", DebitCredit(), {}, {{1, "neither a debit nor a credit is given"}}},
      {"bad debit", "Rent;2024-01-20;x;\n", DebitCredit(), {}, {{1, "the debit or credit is no amount"}}},
      {"column beyond the file", "Date,Description\n01/01/2024,x\n", {}, {}, {{1, "the file has 2 columns; column 3 is chosen"}}},
      {"one column only", "Statement of account\n", {}, {}, {{1, "the file has 1 column; column 3 is chosen"}}},
      {"broken quoting", "Date,Description,Amount\n01/01/2024,\"x,1.00\n", {}, {},
       {{2, "a quoted field that is never closed"}}},
      {"header only", "Date,Description,Amount\n", {}, {}, {}},
      {"empty file", "", {}, {}, {}},
  };
  for (const ColumnsCase& c : cases) {
    const Import::StatementRows rows = Import::ReadStatementRows(Bytes(c.csv), c.settings);
    std::vector<Database::Money> amounts;
    for (const auto& row : rows.rows) amounts.push_back(row.amount);
    EXPECT_EQ(amounts, c.amounts) << c.name;
    // Stops the test on a different count, since the loop below indexes both lists.
    ASSERT_EQ(rows.problems.size(), c.problems.size()) << c.name;
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      EXPECT_EQ(rows.problems[i].line, c.problems[i].line) << c.name;
      EXPECT_EQ(rows.problems[i].message, c.problems[i].message) << c.name;
    }
  }
}

// Bank exports are often 8-bit text: such a description is kept as the same characters, so that the
// file written with it reads back matching the same payee, whichever encoding the next export has.
TEST_F(BankStatementImport, EightBitDescriptionsAreKeptAsTheirCharacters) {
  // In Windows-1252 the byte E9 is é and 80 is the euro sign. The blank after each escape also
  // ends it; a hex digit there would be read as part of the number.
  const Import::ImportOutcome outcome = Import::ImportBankStatement(
      workbook_, 0, Bytes("Date,Description,Amount\n03/01/2024,Caf\xE9 \x80 Bar,-5.00\n"), {},
      [](const std::string&) { return MatchAnswer::Line({kExpense, 0}); });
  ASSERT_EQ(outcome.status, ImportStatus::kImported);
  ASSERT_EQ(outcome.newMatchings.size(), 1u);
  EXPECT_EQ(outcome.newMatchings[0].first, "Caf\u00e9 \u20ac Bar");

  Database::CPERT reloaded;
  Database::DocumentSettings document;
  ASSERT_EQ(Database::ReadWorkbook(Saved(workbook_), document, reloaded).status, Database::ReadStatus::Ok);
  EXPECT_EQ(Import::MatchedLine(reloaded.GetView(0).GetScenario(0).GetCompany(0), "Caf\u00e9 \u20ac Bar"),
            (LineRef{kExpense, 0}));
  // Text that is UTF-8 already must come through unchanged, not be converted a second time. The
  // header's names differ too, as columns are found by position.
  const Import::StatementRows utf8 =
      Import::ReadStatementRows(Bytes("D,D,A\n03/01/2024,Caf\u00e9 \u20ac Bar,-5.00\n"), {});
  ASSERT_EQ(utf8.rows.size(), 1u);
  EXPECT_EQ(utf8.rows[0].description, "Caf\u00e9 \u20ac Bar");
}

// The import's records share the list with the matchings of lines, and the line operations must keep
// both right: matchings follow their lines, the records stay as they are.
TEST_F(BankStatementImport, MatchingsFollowTheirLinesAndRecordsStayThroughLineOperations) {
  workbook_.AddLine("Phone", kExpense);  // Expense 2
  const Import::ImportOutcome outcome = Import::ImportBankStatement(
      workbook_, 0, Bytes("Date,Description,Amount\n03/01/2024,Telco,-5.00\n04/01/2024,City Power,-1.00\n"), {},
      [](const std::string& d) { return MatchAnswer::Line({kExpense, d == "Telco" ? 2 : 0}); });
  ASSERT_EQ(outcome.status, ImportStatus::kImported);
  // Both helpers read the workbook afresh on each call, and from the second scenario, so they also
  // show that line operations keep its matchings right.
  auto matched = [&](const char* description) {
    return Import::MatchedLine(workbook_.GetView(0).GetScenario(1).GetCompany(0), description);
  };
  auto records = [&] {
    int count = 0;
    // An entry is a record of the import when both its type and its position are kNoLine.
    for (const auto& e : workbook_.GetView(0).GetScenario(1).GetCompany(0).matchings.entries)
      count += e.lineType == Database::CMatchingList::kNoLine && e.linePosition == Database::CMatchingList::kNoLine;
    return count;
  };
  ASSERT_EQ(records(), 4);  // the two rows, the file and the settings

  // A target of -1 puts the line in front of the first, and the lines it passes move down by one.
  ASSERT_EQ(workbook_.MoveLine(kExpense, 2, -1), 0);  // Phone first: Power 1, Rent 2, Phone 0
  EXPECT_EQ(matched("Telco"), (LineRef{kExpense, 0}));
  EXPECT_EQ(matched("City Power"), (LineRef{kExpense, 1}));
  EXPECT_EQ(matched("Rent"), (LineRef{kExpense, 2}));

  // City Power is first redirected to Rent, and then both follow Rent from 2 to 1 as Power's place
  // closes up.
  ASSERT_EQ(workbook_.MergeLines(kExpense, 1, 2), 0);  // Power merged into Rent: Phone 0, Rent 1
  EXPECT_EQ(matched("City Power"), (LineRef{kExpense, 1}));
  EXPECT_EQ(matched("Rent"), (LineRef{kExpense, 1}));

  Database::CObjectAddress rentAddress;
  rentAddress.lineType = kExpense;
  rentAddress.linePosition = 1;
  // Removing a line drops every description matched to it, here Rent's own and the one gained by
  // the merge. Telco stays at 0, ahead of the gap, and the records name no line, so all four
  // remain and the file still counts as imported.
  workbook_.RemoveObject(rentAddress);
  EXPECT_EQ(matched("Rent"), std::nullopt);
  EXPECT_EQ(matched("City Power"), std::nullopt);
  EXPECT_EQ(matched("Telco"), (LineRef{kExpense, 0}));
  EXPECT_EQ(records(), 4);
  EXPECT_TRUE(Import::WasImported(workbook_.GetView(0).GetScenario(1).GetCompany(0), outcome.fingerprint));
}

}  // namespace
