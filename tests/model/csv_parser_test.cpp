/*
 * Feeds short texts to the CSV parser and compares the records, their line numbers and the errors
 * it returns. One table holds texts that must parse and another those that must be refused, with
 * separate tests for the field limit and for empty text. A result converts to true on success;
 * otherwise it carries an error and a line, and no records.
 */
#include "model/csv_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// The line of a record is the one it starts on, counted from 1 in the text.
struct Good {
  const char* name;
  std::string text;
  char delimiter;
  std::vector<Fields> records;
  std::vector<int> lines;
};

TEST(CsvParser, ReadsQuotedFieldsLineEndsAndDelimiters) {
  const std::vector<Good> cases = {
      {"plain LF", "a,b,c\n1,2,3\n", ',', {{"a", "b", "c"}, {"1", "2", "3"}}, {1, 2}},
      {"CRLF, no final line end", "a,b\r\n1,2", ',', {{"a", "b"}, {"1", "2"}}, {1, 2}},
      {"byte order mark", "\xEF\xBB\xBF" "a,b\n", ',', {{"a", "b"}}, {1}},
      {"empty fields", ",x,\n", ',', {{"", "x", ""}}, {1}},
      {"quoted delimiter and doubled quote", "\"a,b\",\"say \"\"hi\"\"\"\n", ',', {{"a,b", "say \"hi\""}}, {1}},
      {"line break inside quotes counts lines", "\"two\nlines\",x\r\nnext,y\n", ',',
       {{"two\nlines", "x"}, {"next", "y"}}, {1, 3}},
      {"empty lines are skipped", "a\n\n\r\nb\n", ',', {{"a"}, {"b"}}, {1, 4}},
      {"semicolon", "1,50;x\n", ';', {{"1,50", "x"}}, {1}},
      {"tab", "a b\tc\n", '\t', {{"a b", "c"}}, {1}},
      {"empty quoted field", "\"\",\"\"\n", ',', {{"", ""}}, {1}},
      {"CR line ends", "a,b\r1,2\r\r3,4", ',', {{"a", "b"}, {"1", "2"}, {"3", "4"}}, {1, 2, 4}},
      {"CR, LF and CRLF mixed", "a\rb\nc\r\nd\n", ',', {{"a"}, {"b"}, {"c"}, {"d"}}, {1, 2, 3, 4}},
      {"CR inside quotes counts lines", "\"x\ry\r\nz\",1\rnext,2\r", ',', {{"x\ry\r\nz", "1"}, {"next", "2"}}, {1, 4}},
  };
  for (const Good& c : cases) {
    const Csv::ParseResult result = Csv::Parse(std::string_view(c.text), c.delimiter);
    ASSERT_TRUE(result) << c.name << ": " << result.error;
    ASSERT_EQ(result.records.size(), c.records.size()) << c.name;
    for (std::size_t i = 0; i < c.records.size(); ++i) {
      EXPECT_EQ(result.records[i].fields, c.records[i]) << c.name << " record " << i;
      EXPECT_EQ(result.records[i].line, c.lines[i]) << c.name << " record " << i;
    }
  }
}

struct Bad {
  const char* name;
  std::string text;
  int line;
  std::string error;
};

TEST(CsvParser, RefusesMalformedTextNamingTheLine) {
  const std::vector<Bad> cases = {
      {"quote never closed", "a,b\nc,\"open\nmore\n", 2, "a quoted field that is never closed"},
      {"quote inside unquoted field", "a,b\nx\"y,z\n", 2, "a quote inside an unquoted field"},
      {"text after closing quote", "a\n\n\"q\"x,1\n", 3, "text after the closing quote of a field"},
      {"too many fields", std::string(Csv::kMaxFieldsPerRecord, ',') + "\n", 1,
       "more than 256 fields in a record"},
  };
  for (const Bad& c : cases) {
    const Csv::ParseResult result = Csv::Parse(std::string_view(c.text), ',');
    EXPECT_FALSE(result) << c.name;
    EXPECT_EQ(result.error, c.error) << c.name;
    EXPECT_EQ(result.errorLine, c.line) << c.name;
    // Good records ahead of the fault, such as "a,b" in the first case, are not handed out.
    EXPECT_TRUE(result.records.empty()) << c.name;
  }
}

TEST(CsvParser, TakesTheLargestRecordAllowed) {
  // 255 delimiters separate exactly 256 empty fields, the most a record may have.
  const std::string text = std::string(Csv::kMaxFieldsPerRecord - 1, ',') + "\n";
  const Csv::ParseResult result = Csv::Parse(std::string_view(text), ',');
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.records.at(0).fields.size(), Csv::kMaxFieldsPerRecord);
}

// Empty text is a success without records, not an error.
TEST(CsvParser, EmptyTextHasNoRecords) {
  const Csv::ParseResult result = Csv::Parse(std::string_view(""), ',');
  EXPECT_TRUE(result);
  EXPECT_TRUE(result.records.empty());
}

}  // namespace
