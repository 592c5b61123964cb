// The readers of OFX, QIF and CAMT.053 statements beside CSV: the same rows from each, the days the
// bank wrote in every time zone, and one clear problem for a file that cannot be imported.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "model/ofx_reader.h"
#include "model/qif_reader.h"
#include "model/statement_reader.h"
#include "tests/support/statement_files.h"

namespace {

using Import::Date;
using Import::DateFormat;
using Import::StatementFormat;
using TestSupport::BytesOf;
using TestSupport::Transaction;

// The rows are chosen for their edges: the first and last day of a month show a date that slips by
// a day, and -0.29 shows an amount cut off instead of rounded, as 0.29 * 100 in doubles lies just
// below 29.
const std::vector<Transaction> kJanuary = {
    {"20240101", "ACME SALES", "1000.00", "T1"},
    {"20240115", "City Power", "-120.50", "T2"},
    {"20240131", "Rent", "-0.29", "T3"},
};

// With default settings no format is named, so the reader has to tell it from the bytes; a test
// passes settings only to force a format or to choose the order of day and month.
Import::StatementRows Read(const std::string& text, Import::ImportSettings settings = {}) {
  return Import::ReadStatement(BytesOf(text), settings);
}

// QFX is OFX with the elements of one vendor's programs beside the standard ones.
std::string QfxOf(const std::vector<Transaction>& transactions) {
  // Starts from the OFX 1 text because the elements put in, such as <ORG> and <FID>, have no end
  // tags, which SGML allows and XML does not.
  std::string text = TestSupport::OfxOf(transactions);
  const std::string signOn = "<LANGUAGE>ENG";
  // The text must contain the sign-on string: find's result is used unchecked, and the elements
  // belong directly behind that string.
  return text.insert(text.find(signOn) + signOn.size(), "<FI><ORG>Bank<FID>3000</FI><INTU.BID>3000<INTU.USERID>me");
}

// Writes the same three transactions in each format and holds every reading to one set of expected
// rows; only the id, the currency and the period differ by format.
TEST(StatementReaders, EveryFormatGivesTheSameRowsAndIsToldByItsContent) {
  const struct {
    const char* name;
    std::string text;
    StatementFormat format;
    // Compared as the end of the id, so the expected text may leave out what the reader puts
    // before it.
    std::string idOfFirst;  // empty: the format has no ids
    std::string currency;
  } cases[] = {
      {"CSV", TestSupport::CsvOf(kJanuary), StatementFormat::kCsv, "", ""},
      {"OFX 1", TestSupport::OfxOf(kJanuary), StatementFormat::kOfx, "3456/T1", "NZD"},
      {"OFX 2", TestSupport::Ofx2Of(kJanuary), StatementFormat::kOfx, "3456/T1", "NZD"},
      {"QFX", QfxOf(kJanuary), StatementFormat::kOfx, "3456/T1", "NZD"},
      {"QIF", TestSupport::QifOf(kJanuary), StatementFormat::kQif, "", ""},
      {"CAMT.053", TestSupport::CamtOf(kJanuary), StatementFormat::kCamt, "NZ0012345600/T1", "NZD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Detection gets nothing but the bytes, so no file name or extension can help it; QFX has to
    // come out as plain OFX.
    EXPECT_EQ(Import::DetectFormat(BytesOf(c.text)), c.format);
    const Import::StatementRows read = Read(c.text);
    // Stops the case here because the rows are indexed below. The message reads problems[0] only
    // when the check fails, and then there is one.
    ASSERT_TRUE(read.problems.empty()) << read.problems[0].message;
    ASSERT_EQ(read.rows.size(), 3u);
    // Months count from 0 and days from 1, so {2024, 0, 1} is 1 January 2024.
    EXPECT_EQ(read.rows[0].date, (Date{2024, 0, 1}));
    EXPECT_EQ(read.rows[0].description, "ACME SALES");
    // Amounts are whole cents: "1000.00" becomes 100000 and "-120.50" becomes -12050.
    EXPECT_EQ(read.rows[0].amount, 100000);
    EXPECT_EQ(read.rows[1].amount, -12050);
    EXPECT_EQ(read.rows[2].date, (Date{2024, 0, 31}));
    EXPECT_EQ(read.rows[2].amount, -29);  // a double near 0.29 still gives 29 cents
    EXPECT_TRUE(read.rows[0].id.ends_with(c.idOfFirst)) << read.rows[0].id;
    // Needed beside the check above, since every string ends with an empty one: a format without
    // ids must give an id that is really empty.
    EXPECT_EQ(read.rows[0].id.empty(), c.idOfFirst.empty());
    EXPECT_EQ(read.currency, c.currency);
    // The period is checked for these two formats only; it runs from the day of the first row to
    // that of the last.
    if (c.format == StatementFormat::kOfx || c.format == StatementFormat::kCamt) {
      EXPECT_EQ(read.firstDay, (Date{2024, 0, 1}));
      EXPECT_EQ(read.lastDay, (Date{2024, 0, 31}));
    }
  }
  // A format given outright is read as that format.
  Import::ImportSettings asCsv;
  // QIF text forced through the CSV reader must end in problems, which shows that the setting
  // overrides detection.
  asCsv.format = StatementFormat::kCsv;
  EXPECT_FALSE(Read(TestSupport::QifOf(kJanuary), asCsv).problems.empty());
}

// LibOFX turns a date into an instant; read back in the local zone it can fall on the day before or
// after, and a transaction of the 1st into the month before.
TEST(StatementReaders, OfxDatesAreTheDaysTheBankWroteInEveryTimeZone) {
  // The four dates are a bare day, two with a zone and one with a time but no zone. Midnight at
  // +13 is 11:00 on 31 December in UTC, and 23:30 at -5 is 04:30 on 1 February, so converting
  // either to UTC would move it into another month.
  const std::string text = TestSupport::OfxOf({{"20240101", "A", "1.00", "1"},
                                               {"20240101000000[+13:NZDT]", "B", "1.00", "2"},
                                               {"20240131230000.000[-5:EST]", "C", "1.00", "3"},
                                               {"20240201120000", "D", "1.00", "4"}});
  const char* const was = getenv("TZ");
  // Copied before the loop because setenv may invalidate the pointer getenv gave; the optional
  // keeps "not set" apart from any value.
  const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
  // The zones reach from UTC+14 in Kiritimati to UTC-11 in Pago Pago, so an instant read in local
  // time would be pushed both ways across midnight.
  for (const char* zone : {"UTC", "Pacific/Kiritimati", "Pacific/Auckland", "America/Los_Angeles", "Pacific/Pago_Pago"}) {
    SCOPED_TRACE(zone);
    setenv("TZ", zone, 1);
    // Makes the C library take up the new TZ, as not every conversion to local time rereads it.
    tzset();
    const Import::StatementRows read = Import::ReadOfx(BytesOf(text));
    ASSERT_EQ(read.rows.size(), 4u);
    EXPECT_EQ(read.rows[0].date, (Date{2024, 0, 1}));
    EXPECT_EQ(read.rows[1].date, (Date{2024, 0, 1}));
    EXPECT_EQ(read.rows[2].date, (Date{2024, 0, 31}));
    EXPECT_EQ(read.rows[3].date, (Date{2024, 1, 1}));
    EXPECT_EQ(read.firstDay, (Date{2024, 0, 1}));
  }
  // TZ belongs to the whole process, so later tests would inherit the last zone; a variable that
  // was not set is removed again, not given a value.
  if (saved)
    setenv("TZ", saved->c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(StatementReaders, AFileThatCannotBeImportedGetsOneProblemWithItsLine) {
  std::string ofx = TestSupport::OfxOf(kJanuary);
  // Holds a complete <STMTTRN>, so the refusal must come from the kind of statement and not from a
  // lack of transactions.
  const std::string creditCard =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0"
      "<SEVERITY>INFO</STATUS><CCSTMTRS><CURDEF>NZD<CCACCTFROM><ACCTID>4111</CCACCTFROM><BANKTRANLIST><DTSTART>20240101"
      "<DTEND>20240131<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20240105<TRNAMT>-5.00<FITID>C1<NAME>Fuel</STMTTRN>"
      "</BANKTRANLIST></CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";
  const std::string investment =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX><INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0"
      "<SEVERITY>INFO</STATUS><INVSTMTRS><DTASOF>20240131<CURDEF>USD<INVACCTFROM><BROKERID>broker.example<ACCTID>777"
      "</INVACCTFROM><INVTRANLIST><DTSTART>20240101<DTEND>20240131<INVBANKTRAN><STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20240105"
      "<TRNAMT>5.00<FITID>I1<NAME>Dividend</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN></INVTRANLIST></INVSTMTRS>"
      "</INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>\n";
  // Takes its own copy, so one base text serves many cases. Only the first occurrence changes, and
  // it must exist: replace throws when find has found nothing.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
  };
  const std::string camt = TestSupport::CamtOf(kJanuary);
  const std::string qif = TestSupport::QifOf(kJanuary);
  // The length is given because the text holds NUL bytes, at which a plain C string would end. The
  // literal is split after \xFE, or the D would be read as a further hex digit.
  const std::string utf16("\xFF\xFE" "D\0a\0t\0e\0", 10);
  const std::string utf16WithoutMark("D\0a\0t\0e\0,\0D\0e\0s\0c\0\n\0", 20);
  const struct {
    const char* name;
    std::string text;
    // 0 stands for a problem tied to no line. A QIF record is reported where it begins: the one
    // without an amount gives 2, its D line, not 4, where ^ closes it.
    int line;
    std::string message;
  } cases[] = {
      {"OFX past the bound", "OFXHEADER:100\n" + std::string(Import::kMaxMarkupBytes, ' ') + "</OFX>", 0,
       "larger than 32 MB"},
      {"OFX cut short", ofx.substr(0, ofx.size() / 2), 0, "the file ends before </OFX>: it is cut short"},
      {"OFX of a credit card", creditCard, 0, "the file is a credit card statement, not a bank statement"},
      {"OFX of an investment account", investment, 0, "the file is an investment statement, not a bank statement"},
      {"OFX amount", replaced(ofx, "-120.50", "-120.5O"), 26, "<TRNAMT> \"-120.5O\" is no amount"},
      {"OFX amount of three decimals", replaced(ofx, "-120.50", "-120.505"), 26, "<TRNAMT> \"-120.505\" is no amount"},
      {"OFX date", replaced(ofx, "20240115", "20240230"), 25, "<DTPOSTED> \"20240230\" is no date"},
      {"QIF of an investment account", "!Type:Invst\nD1/5'24\nNBuy\n^\n", 1,
       "the file is a QIF of an investment account, not a bank account"},
      {"QIF of a loan beside a bank account", qif + "!Type:Oth L\nD1/5'24\nT-5.00\n^\n", 17,
       "the file is a QIF of a liability account, not a bank account"},
      {"QIF date", replaced(qif, "D1/15'24", "D13/15'24"), 7, "\"13/15'24\" is no date of the form MM/DD/YYYY"},
      {"QIF amount", replaced(qif, "T-120.50", "T-12O.50"), 7, "\"-12O.50\" is no amount"},
      {"QIF without an amount", "!Type:Bank\nD1/5'24\nPShop\n^\n", 2,
       "a transaction without a date (D) or an amount (T)"},
      {"QIF of lists only", "!Type:Cat\nNFood\n^\n", 0, "the file holds no transactions of a bank account"},
      {"XML that is no CAMT.053", "<?xml version=\"1.0\"?>\n<Document>\n<BkToCstmrAcctRpt/></Document>", 2,
       "the XML is no CAMT.053 statement: it holds <BkToCstmrAcctRpt>, not <BkToCstmrStmt>"},
      {"CAMT amount", replaced(camt, "120.50", "12,050"), 17, "<Amt> \"12,050\" is no amount"},
      {"CAMT mark", replaced(camt, "<CdtDbtInd>DBIT", "<CdtDbtInd>DEBIT"), 16,
       "<CdtDbtInd> \"DEBIT\" is neither CRDT nor DBIT"},
      {"CAMT date", replaced(camt, "2024-01-15", "2024-01-32"), 20, "<BookgDt> holds no date"},
      {"XML cut short", camt.substr(0, camt.size() - 30), 32, "the XML cannot be read: Start-end tags mismatch"},
      {"UTF-16 with a byte order mark", utf16, 0, "the file is UTF-16; save it as UTF-8 or CSV"},
      {"UTF-16 without one", utf16WithoutMark, 0, "the file is UTF-16; save it as UTF-8 or CSV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Import::StatementRows read = Read(c.text);
    // One bad transaction rejects the whole file: the altered amounts and dates sit in one of
    // three transactions, yet the two good ones are not returned either.
    EXPECT_TRUE(read.rows.empty());
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_EQ(read.problems[0].line, c.line);
    EXPECT_EQ(read.problems[0].message, c.message);
  }
}

TEST(QifDates, TheOrderOfDayAndMonthIsTheFilesWhereItAllowsOnlyOne) {
  // Parsing is strict about the order given: "1/31'24" read day first would need a month 31 and
  // gives nothing. A missing year, a year of three digits and 29 February 2023 give nothing too,
  // while years of two digits land in either century: 99 is 1999 and 05 is 2005.
  const struct {
    const char* text;
    DateFormat format;
    std::optional<Date> date;
  } dates[] = {
      {"1/31'24", DateFormat::kMonthDayYear, Date{2024, 0, 31}},
      {" 1/ 5'24", DateFormat::kMonthDayYear, Date{2024, 0, 5}},
      {"12/31/99", DateFormat::kMonthDayYear, Date{1999, 11, 31}},
      {"12/31/05", DateFormat::kMonthDayYear, Date{2005, 11, 31}},
      {"31/01/2024", DateFormat::kDayMonthYear, Date{2024, 0, 31}},
      {"31.01.24", DateFormat::kDayMonthYear, Date{2024, 0, 31}},
      {"2024-01-31", DateFormat::kYearMonthDay, Date{2024, 0, 31}},
      {"29/02/2023", DateFormat::kDayMonthYear, std::nullopt},
      {"1/31'24", DateFormat::kDayMonthYear, std::nullopt},
      {"1/31", DateFormat::kMonthDayYear, std::nullopt},
      {"1/31/024", DateFormat::kMonthDayYear, std::nullopt},
  };
  for (const auto& d : dates) EXPECT_EQ(Import::ParseQifDate(d.text, d.format), d.date) << d.text;

  auto formatOf = [](const std::string& records) { return Import::QifDateFormat(BytesOf("!Type:Bank\n" + records)); };
  // 31 cannot be a month, so the second record settles the order for the whole file, including the
  // ambiguous 01/02 before it.
  EXPECT_EQ(formatOf("D01/02/2024\nT1\n^\nD31/01/2024\nT1\n^\n"), DateFormat::kDayMonthYear);
  EXPECT_EQ(formatOf("D01/02/2024\nT1\n^\nD1/31'24\nT1\n^\n"), DateFormat::kMonthDayYear);
  EXPECT_EQ(formatOf("D2024-01-02\nT1\n^\n"), DateFormat::kYearMonthDay);
  EXPECT_EQ(formatOf("D01/02/2024\nT1\n^\n"), std::nullopt);  // 1 February or 2 January: asked

  // Left open, the date format chosen reads the file; decided, the file's order wins.
  Import::ImportSettings monthFirst;
  monthFirst.dateFormat = DateFormat::kMonthDayYear;
  EXPECT_EQ(Read("!Type:Bank\nD01/02/2024\nT1\n^\n", monthFirst).rows.at(0).date, (Date{2024, 0, 2}));
  // The 31/01 record makes the file day first, so 01/02 is 1 February, {2024, 1, 1}, although the
  // settings ask for month first; the file above, without that record, gave 2 January.
  EXPECT_EQ(Read("!Type:Bank\nD01/02/2024\nT1\n^\nD31/01/2024\nT1\n^\n", monthFirst).rows.at(0).date,
            (Date{2024, 1, 1}));
}

}  // namespace
