// The statement as CSV and as an aligned text grid.
#include <sstream>

#include <gtest/gtest.h>

#include "statement_fixture.h"
#include "view/layout/statement_report.h"

using namespace Database;
using namespace Layout;

namespace {

// Runs one page through both writers. Each call builds the page afresh without recalculating, so
// computed figures that a test sets by hand, such as the income total, reach the output unchanged.
class StatementReport : public LayoutTest::StatementFixture {
 protected:
  StatementReport() : StatementFixture(9, 3) {}  // October to December
  std::string Csv() {
    std::ostringstream out;
    WriteStatementCsv(out, Page());
    return out.str();
  }
  std::string Text() {
    std::ostringstream out;
    WriteStatementText(out, Page());
    return out.str();
  }
};

TEST_F(StatementReport, CsvWritesPlainDecimalsAndEmptyFieldsWhereNothingShows) {
  AddTax();
  Item::CItem& sales = AddLine("Sales", kIncome);
  sales.expected = {};
  sales.expected[9] = -123450;
  sales.expected[10] = 5;
  sales.expected[11] = 99;
  sales.taxChoices[0] = 0;
  // The percentage base, set by hand to the sum of the three months: -123450 + 5 + 99 = -123346.
  // Sales make up all of it, hence 100.00.
  year().expectedIncomeTotal = -123346;
  pert.GetView(0).taxExclusive = 0;
  const std::string csv = Csv();
  const std::string expected =
      "# year 2010\n"
      "Description,GST,Oct,Nov,Dec,Total,%\n"
      "INCOME,,,,,,\n"
      "Sales,S,-1234.50,0.05,0.99,-1233.46,100.00\n"
      "Total Income,,-1234.50,0.05,0.99,-1233.46,100.00\n"
      ",,,,,,\n"
      "GROSS SURPLUS,,-1234.50,0.05,0.99,-1233.46,100.00\n"
      ",,,,,,\n"
      "INTEREST,,,,,,\n"
      "O/D Interest,,0.00,0.00,0.00,0.00,0.00\n";
  // Only the start of the output is compared, so rows further down can change without breaking
  // this check.
  EXPECT_EQ(csv.substr(0, expected.size()), expected);
  EXPECT_NE(csv.find("\nOpening Balance,,0.00,0.00,0.00,0.00,\n"), std::string::npos) << "no base, no percentage";
}

// A field with a comma, a quote or a line break is wrapped in quotes, and quotes inside it are
// doubled. The line break is kept, so one record can span two lines of the output.
TEST_F(StatementReport, CsvQuotesFieldsThatNeedIt) {
  pert.percentageColumn = 0;
  AddLine("Rent, \"head\" office", kExpense);
  AddLine("two\nlines", kExpense);
  const std::string csv = Csv();
  EXPECT_NE(csv.find("\n\"Rent, \"\"head\"\" office\",0.00,0.00,0.00,0.00\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\n\"two\nlines\",0.00,0.00,0.00,0.00\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("Description,Oct,Nov,Dec,Total\n"), std::string::npos) << "no tax, no % column";
}

TEST_F(StatementReport, CsvKeepsTheMostNegativeAmount) {
  // This value has no positive counterpart in its type, so a writer that negates the amount before
  // printing its digits would overflow. The last field is empty because no income total is set to
  // serve as a base.
  AddLine("Sales", kIncome).expected[9] = std::numeric_limits<Money>::min();
  EXPECT_NE(Csv().find("Sales,-92233720368547758.08,0.00,0.00,-92233720368547758.08,\n"), std::string::npos);
}

// Negative amounts stand in parentheses and a zero shows as a dash. A positive amount keeps a
// blank where the closing parenthesis would be, so that the digits line up. The total is -123456 +
// 100000 = -23456, shown as (234.56).
TEST_F(StatementReport, TextAlignsTheGridInTheStatementFormat) {
  AddTax();
  pert.percentageColumn = 0;
  Item::CItem& sales = AddLine("Sales", kIncome);
  sales.expected[9] = -123456;
  sales.expected[10] = 100000;
  sales.taxChoices[0] = 1;
  const std::string text = Text();
  std::istringstream lines(text);
  std::string line;
  std::vector<std::string> head;
  for (int n = 0; n < 7 && std::getline(lines, line); ++n) head.push_back(line);
  // Description is as wide as its widest label, "Closing Bank Balance"; the code centres under GST;
  // each value column is as wide as its own widest cell, so that a year fits a terminal.
  auto label = [](const std::string& cell) { return cell + std::string(20 - cell.size(), ' '); };
  EXPECT_EQ(head, (std::vector<std::string>{
                      "Year 2010",
                      "Figures are GST EXCLUSIVE",
                      "",
                      label("Description") + "  GST         Oct        Nov  Dec     Total",
                      "INCOME",
                      label("Sales") + "   Z   (1,234.56)  1,000.00   -    (234.56)",
                      label("Total Income") + "       (1,234.56)  1,000.00   -    (234.56)",
                  }));
}

TEST_F(StatementReport, TextCutsLongLabelsAtTheDescriptionWidthInCharacters) {
  AddLine(std::string(40, 'x'), kIncome);
  // The cut counts characters, not bytes: the two Japanese characters take six bytes in UTF-8 but
  // leave room for 25 more letters out of 27.
  AddLine("日本" + std::string(30, 'y'), kIncome);
  const std::string text = Text();
  EXPECT_NE(text.find("\n" + std::string(27, 'x') + "  "), std::string::npos);
  EXPECT_EQ(text.find(std::string(28, 'x')), std::string::npos);
  EXPECT_NE(text.find("\n日本" + std::string(25, 'y') + "  "), std::string::npos);
}

}  // namespace
