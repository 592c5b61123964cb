/*
 * Checks how import text becomes values: dates, money amounts and the saved column settings, and
 * also the SHA-256 digest of a run of bytes. Dates and amounts are tables of input and expected
 * result, where an empty optional means the text must be refused rather than guessed at. Settings
 * are encoded, decoded and compared as a whole, then altered one choice at a time to see which
 * combinations are reported. The tests share no state, so they can run in any order.
 */
#include "model/import_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/import_settings.h"
#include "model/sha256.h"

namespace {

using Import::Date;
using Import::DateFormat;

struct DateCase {
  std::string text;
  DateFormat format;
  // The month counts from zero and the day from one: 5 March 2024 is {2024, 2, 5}, and December is
  // month 11.
  std::optional<Date> date;
};

TEST(ImportValues, DatesInEachFormatAndTheCalendar) {
  const std::vector<DateCase> cases = {
      {"05/03/2024", DateFormat::kDayMonthYear, Date{2024, 2, 5}},
      {"5.3.2024", DateFormat::kDayMonthYear, Date{2024, 2, 5}},
      {"03/05/2024", DateFormat::kMonthDayYear, Date{2024, 2, 5}},
      {"2024-03-05", DateFormat::kYearMonthDay, Date{2024, 2, 5}},
      {" 2024/12/31 ", DateFormat::kYearMonthDay, Date{2024, 11, 31}},
      {"29/02/2024", DateFormat::kDayMonthYear, Date{2024, 1, 29}},  // leap year
      {"29/02/2023", DateFormat::kDayMonthYear, std::nullopt},
      {"29/02/1900", DateFormat::kDayMonthYear, std::nullopt},  // a century is no leap year...
      {"29/02/2000", DateFormat::kDayMonthYear, Date{2000, 1, 29}},  // ...unless it divides by 400
      {"31/04/2024", DateFormat::kDayMonthYear, std::nullopt},
      {"13/13/2024", DateFormat::kDayMonthYear, std::nullopt},
      {"00/01/2024", DateFormat::kDayMonthYear, std::nullopt},
      {"05/03/24", DateFormat::kDayMonthYear, std::nullopt},       // two-digit years are ambiguous
      {"2024-03-05", DateFormat::kDayMonthYear, std::nullopt},     // the wrong format
      {"05/03-2024", DateFormat::kDayMonthYear, std::nullopt},     // mixed separators
      {"05/03/2024 10:00", DateFormat::kDayMonthYear, std::nullopt},
      {"", DateFormat::kDayMonthYear, std::nullopt},
  };
  // The message names the format too, because the same text can be right in one and wrong in
  // another, as 2024-03-05 is.
  for (const DateCase& c : cases)
    EXPECT_EQ(Import::ParseDate(c.text, c.format), c.date) << c.text << " as " << Import::DateFormatName(c.format);
}

struct AmountCase {
  std::string text;
  char decimal;
  // Whole cents, so "5.1" is 510: a single decimal digit counts tenths.
  std::optional<Database::Money> cents;
};

TEST(ImportValues, AmountsToTheExactCent) {
  // Parentheses and a trailing minus both mean a negative amount. With '.' as the decimal sign,
  // "(1,234.56)" loses its grouping comma and becomes -(1234 * 100 + 56) = -123456.
  const std::vector<AmountCase> cases = {
      {"12.34", '.', 1234},
      {"0.29", '.', 29},  // no binary rounding on the way
      {"-0.07", '.', -7},
      {"+5", '.', 500},
      {"5.1", '.', 510},
      {"(1,234.56)", '.', -123456},
      {"1,234,567.89", '.', 123456789},
      {"45.00-", '.', -4500},
      {"1.234,56", ',', 123456},
      {"-12,3", ',', -1230},
      {"9999999999.99", '.', 999999999999},
      {"10000000000.00", '.', std::nullopt},  // beyond what a money field holds
      {"1.005", '.', std::nullopt},           // cents only: a third decimal is not dropped silently
      {"12.", '.', std::nullopt},
      {".5", '.', std::nullopt},
      {"1,23.00", '.', std::nullopt},  // thousands come in threes
      {"1234,567", '.', std::nullopt},
      {"12.34", ',', std::nullopt},  // with decimal commas this is no amount
      {"$12.00", '.', std::nullopt},
      {"1e3", '.', std::nullopt},
      {"--5", '.', std::nullopt},
      {"", '.', std::nullopt},
  };
  for (const AmountCase& c : cases) EXPECT_EQ(Import::ParseAmount(c.text, c.decimal), c.cents) << c.text;
}

TEST(ImportSettings, RoundTripThroughTheirTextAndSurviveDamage) {
  Import::ImportSettings settings;
  settings.delimiter = '\t';
  settings.dateFormat = DateFormat::kYearMonthDay;
  settings.decimalSeparator = ',';
  settings.headerRow = false;
  // Zero means that no column is chosen; real columns count from 1. Here debit and credit columns
  // take the place of the single amount column.
  settings.amountColumn = 0;
  settings.debitColumn = 4;
  settings.creditColumn = 5;
  // The text is spelled out because a round trip alone would not notice a key or word changed in
  // Encode and Decode alike.
  EXPECT_EQ(Import::Encode(settings),
            "delimiter=tab date-format=YYYY-MM-DD decimal=comma header=no date-column=1 description-column=2 "
            "amount-column=0 debit-column=4 credit-column=5");
  EXPECT_EQ(Import::Decode(Import::Encode(settings)), settings);

  // An unknown word, a negative column, an entry without a value and an unknown key are each
  // passed over and leave the defaults, while the valid entry among them still counts.
  const Import::ImportSettings damaged = Import::Decode("delimiter=pipe date-column=-3 junk decimal=comma x=y");
  Import::ImportSettings expected;
  expected.decimalSeparator = ',';
  EXPECT_EQ(damaged, expected);
}

TEST(ImportSettings, ColumnChoicesThatCannotWork) {
  // Each call starts from fresh defaults, so a case shows the effect of its own change alone.
  auto with = [](auto change) {
    Import::ImportSettings s;
    change(s);
    return Import::ColumnProblem(s);
  };
  EXPECT_EQ(with([](auto&) {}), std::nullopt);
  // A debit column without a credit column is enough once the amount column is cleared.
  EXPECT_EQ(with([](auto& s) { s.amountColumn = 0, s.debitColumn = 3; }), std::nullopt);
  EXPECT_EQ(with([](auto& s) { s.dateColumn = 0; }), "no date column is chosen");
  EXPECT_EQ(with([](auto& s) { s.amountColumn = 0; }), "no amount column is chosen");
  // The default amount column is still set here, so adding a credit column makes the two ways of
  // giving amounts clash.
  EXPECT_EQ(with([](auto& s) { s.creditColumn = 4; }), "an amount column and debit or credit columns are both chosen");
  // The date column is 1 by default, so the description now claims the same one.
  EXPECT_EQ(with([](auto& s) { s.descriptionColumn = 1; }), "column 1 is chosen for two roles");
}

TEST(Sha256, KnownDigestsAcrossBlockBoundaries) {
  auto digest = [](const std::string& text) {
    return Files::Sha256Hex({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  };
  EXPECT_EQ(digest(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(digest("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length no longer fits the first padded block.
  EXPECT_EQ(digest("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million bytes are exactly 15625 blocks of 64, so the padding has to fill a block of its own.
  EXPECT_EQ(digest(std::string(1000000, 'a')), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
