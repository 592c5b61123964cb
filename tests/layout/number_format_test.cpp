// The statement's number format at the cent: separators, decimals, signs, brackets and zero.
#include <gtest/gtest.h>

#include "view/layout/number_format.h"

using Layout::FormatAmount;
using Layout::FormatPercentage;
using Layout::NumberStyle;

namespace {

// Checks the text of amounts held in cents, and of percentages held in hundredths, down to the
// trailing spaces. A table drives the amounts: each row sets the two style switches and becomes a
// test named by its first field, so a failure points at its row. Percentages are checked apart
// because they have brackets to switch but no cents.
struct AmountCase {
  const char* name;
  Database::Money amount;
  bool brackets;
  bool cents;
  const char* text;
};

// The dash is for an amount of exactly 0. The sign is settled before rounding, so -1 without cents
// rounds to 0 units but still reads -0 or (0). Separators follow the rounded figure: 99950 is
// 999.50, an exact half that rounds away from zero to 1000 and so gains a comma.
const AmountCase kAmountCases[] = {
    {"ZeroIsADashWithCentsAndBrackets", 0, true, true, "-  "},
    {"ZeroIsADashWithNeither", 0, false, false, "-  "},
    {"OneCent", 1, false, true, "0.01"},
    {"MinusOneCentInBrackets", -1, true, true, "(0.01)"},
    {"MinusOneCentWithoutCentsKeepsItsSign", -1, false, false, "-0"},
    {"MinusOneCentWithoutCentsInBracketsIsABracketedZero", -1, true, false, "(0)"},
    {"PositiveGetsATrailingSpaceWithBrackets", 123456789, true, true, "1,234,567.89 "},
    {"NegativeInBrackets", -123456789, true, true, "(1,234,567.89)"},
    {"NegativeRoundedToUnitsWithMinus", -123456789, false, false, "-1,234,568"},
    {"ThreeIntegerDigitsTakeNoSeparator", 99999, false, true, "999.99"},
    {"FourIntegerDigitsTakeOne", 100000, false, true, "1,000.00"},
    {"NegativeThreeDigitsTakeNoSeparator", -12345, false, true, "-123.45"},
    {"NegativeFourDigitsTakeOne", -123456, false, true, "-1,234.56"},
    {"SevenDigitsTakeTwo", 100000000, false, true, "1,000,000.00"},
    {"RoundingUpToFourDigitsGainsASeparator", 99950, false, false, "1,000"},
    {"NegativeRoundingUpToFourDigitsGainsASeparator", -99950, false, false, "-1,000"},
    {"UnitsRoundDown", 149, false, false, "1"},
    {"UnitsRoundUp", 151, false, false, "2"},
    {"WidestColumnText", -9999999999, true, true, "(99,999,999.99)"},
    {"WidestColumnTextInUnits", -9999999999, true, false, "(100,000,000)"},
    {"LargeAmountKeepsItsCents", -2957795736665, false, true, "-29,577,957,366.65"},
};

class AmountFormat : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountFormat, GivesTheStatementText) {
  const AmountCase& c = GetParam();
  EXPECT_EQ(FormatAmount(c.amount, NumberStyle{c.brackets, c.cents}), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, AmountFormat, ::testing::ValuesIn(kAmountCases),
                         [](const auto& test) { return std::string(test.param.name); });

// With brackets on, a positive figure ends in a space, the place where a negative has its closing
// bracket.
TEST(PercentageFormat, AlwaysTwoDecimalsAndBracketsAsAsked) {
  EXPECT_EQ(FormatPercentage(1250, false), "12.50");
  EXPECT_EQ(FormatPercentage(10000, true), "100.00 ");
  EXPECT_EQ(FormatPercentage(-133, true), "(1.33)");
  EXPECT_EQ(FormatPercentage(-133, false), "-1.33");
  EXPECT_EQ(FormatPercentage(-123456, false), "-1,234.56");
  EXPECT_EQ(FormatPercentage(0, true), "-  ");
}

}  // namespace
