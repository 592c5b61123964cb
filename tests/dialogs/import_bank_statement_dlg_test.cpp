// The Import Bank Statement dialog's plain state: the start of the file it previews, and what keeps
// an import from starting.
#include "dialogs/import_bank_statement_dlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Dialog::ImportStatementStateOf;
using Dialog::PreviewOf;

// The iterator range copies every byte, embedded NULs included, which the UTF-16 case below relies
// on.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The title line counts as a preview row: rows[0] holds the titles, so "Row 1" is found at rows[1]
// and the size limit covers both kinds of line.
TEST(ImportStatementPreview, NamesTheColumnsByTheirTitlesAndShowsTheFirstRows) {
  std::string text = "Date,Description,Amount\n";
  // row % 9 + 1 stays between 1 and 9, so the "0" in front gives a two-digit day: row 1 becomes
  // 02/04/2009 and row 9 becomes 01/04/2009.
  for (int row = 1; row <= 20; ++row)
    text += "0" + std::to_string(row % 9 + 1) + "/04/2009,Row " + std::to_string(row) + ",1.00\n";
  const auto state = ImportStatementStateOf("april.csv", Bytes(text), {});
  const Dialog::ImportPreview preview = PreviewOf(state);
  ASSERT_EQ(preview.rows.size(), static_cast<std::size_t>(Dialog::kPreviewRows));
  EXPECT_EQ(preview.rows[1], (QStringList{"02/04/2009", "Row 1", "1.00"}));
  // Names run to six although the file has three columns; those past the last title are bare
  // numbers.
  EXPECT_EQ(preview.columnNames, (QStringList{"1: Date", "2: Description", "3: Amount", "4", "5", "6"}));
  EXPECT_EQ(preview.problem, "");

  Import::ImportSettings untitled;
  untitled.headerRow = false;
  EXPECT_EQ(PreviewOf(ImportStatementStateOf("april.csv", Bytes(text), untitled)).columnNames[0], "1");
}

TEST(ImportStatementPreview, SaysWhatKeepsTheImportFromStarting) {
  Import::ImportSettings noAmount;
  // Columns count from 1, as the names in the preview do, so 0 stands for no column chosen.
  noAmount.amountColumn = 0;
  const struct {
    const char* name;
    std::string text;
    Import::ImportSettings settings;
    bool problem;
  } cases[] = {
      {"a quote never closed", "Date,Description,Amount\n05/04/2009,\"Rent,1.00\n", {}, true},
      {"no amount column", "Date,Description,Amount\n05/04/2009,Rent,1.00\n", noAmount, true},
      {"an empty file", "", {}, true},
      {"a sound file", "Date,Description,Amount\n05/04/2009,Rent,1.00\n", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(!PreviewOf(ImportStatementStateOf("x.csv", Bytes(c.text), c.settings)).problem.isEmpty(), c.problem);
  }
  EXPECT_EQ(PreviewOf(ImportStatementStateOf("x.csv", Bytes(cases[0].text), {})).problem.left(7), "Line 2:");
}

// A large file is previewed from its start, cut at a line end; a fault beyond the cut is the
// import's to find, not the preview's.
TEST(ImportStatementPreview, ALargeFileIsPreviewedFromItsStartCutAtALineEnd) {
  // The loop ends at least 100 bytes past kPreviewBytes, so the broken row appended after it
  // starts beyond anything the preview may read.
  std::string text = "Date,Description,Amount\n";
  while (text.size() < Dialog::kPreviewBytes + 100) text += "05/04/2009,A payee with a long description,12.34\n";
  text += "05/04/2009,\"never closed,1.00\n";
  const auto state = ImportStatementStateOf("big.csv", Bytes(text), {});
  EXPECT_FALSE(state.whole);
  EXPECT_LE(state.head.size(), Dialog::kPreviewBytes);
  EXPECT_EQ(state.head.back(), '\n');
  EXPECT_EQ(PreviewOf(state).problem, "");
}

// A QIF whose dates read only one way sets the date format itself; one whose dates read either way
// leaves it to the user, and the preview follows the choice.
TEST(ImportStatementPreview, AQifAsksTheOrderOfDayAndMonthOnlyWhereItsDatesLeaveItOpen) {
  // 01/02/2024 is a valid date in both orders, so the day-first reading shown first is a default
  // that the user may change.
  const std::string open = "!Type:Bank\nD01/02/2024\nT-5.00\nPShop\n^\n";
  auto state = ImportStatementStateOf("open.qif", Bytes(open), {});
  EXPECT_EQ(state.settings.format, Import::StatementFormat::kQif);
  EXPECT_TRUE(state.dateFormatOpen);
  EXPECT_EQ(PreviewOf(state).rows.at(0), (QStringList{"01/02/2024", "Shop", "-5.00"}));
  // Only the setting changes here; PreviewOf must read the dates again from the same state, which
  // turns 01/02 into 02/01.
  state.settings.dateFormat = Import::DateFormat::kMonthDayYear;
  EXPECT_EQ(PreviewOf(state).rows.at(0).at(0), "02/01/2024");
  EXPECT_EQ(PreviewOf(state).about, "QIF statement");

  // 31 cannot be a month, so this one date settles month-first for the whole file, the ambiguous
  // first entry included.
  const auto decided = ImportStatementStateOf("us.qif", Bytes(open + "D1/31'24\nT1.00\nPShop\n^\n"), {});
  EXPECT_FALSE(decided.dateFormatOpen);
  EXPECT_EQ(decided.settings.dateFormat, Import::DateFormat::kMonthDayYear);
}

TEST(ImportStatementPreview, AFileOfTitlesOnlyOrInUtf16CannotStart) {
  EXPECT_EQ(PreviewOf(ImportStatementStateOf("x.csv", Bytes("Date,Description,Amount\r"), {})).problem,
            "The file holds no rows.");
  // The length 10 is needed because the text holds NULs and would otherwise end after "D". The
  // literal is split because D is a hex digit and would be taken into the \xFE escape.
  const std::string utf16("\xFF\xFE" "D\0,\0x\0\n\0", 10);
  EXPECT_EQ(PreviewOf(ImportStatementStateOf("x.csv", Bytes(utf16), {})).problem,
            "the file is UTF-16; save it as UTF-8 or CSV");
  const std::string notCamt = "<?xml version=\"1.0\"?>\n<Document><BkToCstmrDbtCdtNtfctn/></Document>\n";
  EXPECT_EQ(PreviewOf(ImportStatementStateOf("x.xml", Bytes(notCamt), {})).problem,
            "Line 2: the XML is no CAMT.053 statement: it holds <BkToCstmrDbtCdtNtfctn>, not <BkToCstmrStmt>");
}

}  // namespace
