// R1C1 formulas as the export writes them, turned into A1 notation and computed.
#include <gtest/gtest.h>

#include "export/r1c1_formula.h"

namespace {

using Automation::R1C1Formula;

// Cells hold row × 100 + column (0-based), so every reference has a value of its own.
std::optional<double> Grid(int row, int column) { return row * 100.0 + column; }

TEST(R1C1Formula, BecomesA1AndComputes) {
  struct Case {
    const char* r1c1;
    int row, column;  // 0-based cell the formula is in
    const char* a1;
    double value;
  };
  const Case cases[] = {
      {"=sum(R[0]C[-13]:R[0]C[-2])", 9, 17, "SUM(E10:P10)", 12 * 900 + (4 + 15) * 12 / 2.0},
      {"=sum(R[-2]C[0]:R[-1]C[0])", 10, 4, "SUM(E9:E10)", 804 + 904},
      {"=R[0]C[-13]", 35, 17, "E36", 3504},
      {"=R[0]C[-1]/R11C[-1]*100", 9, 18, "R10/R$11*100", 917.0 / 1017.0 * 100},
      {"=+R[-6]C[0]-R[-2]C[0]", 16, 4, "E11-E15", 1004 - 1404},
      {"=-R[-1]C[0]+R[-3]C[0]", 16, 4, "-E16+E14", -1504 + 1304},
      {"=0", 5, 5, "0", 0},
      {"=R2C3", 5, 5, "$C$2", 102},
  };
  for (const Case& c : cases) {
    const auto formula = R1C1Formula::Parse(c.r1c1);
    ASSERT_TRUE(formula) << c.r1c1;
    EXPECT_EQ(formula->ToA1(c.row, c.column), c.a1) << c.r1c1;
    EXPECT_DOUBLE_EQ(formula->Evaluate(c.row, c.column, Grid).value_or(-1e99), c.value) << c.r1c1;
  }
}

TEST(R1C1Formula, RefusesWhatItDoesNotKnow) {
  for (const char* text : {"", "sum(R[0]C[0]:R[0]C[1])", "=", "=R[0]", "=average(R[0]C[0]:R[0]C[1])", "=R[0]C[0]+",
                           "=R0C1", "=(R[0]C[0]", "=A1"})
    EXPECT_FALSE(R1C1Formula::Parse(text)) << text;
}

TEST(R1C1Formula, HasNoValueOffTheSheetOrDividingByZero) {
  EXPECT_FALSE(R1C1Formula::Parse("=R[-5]C[0]")->Evaluate(2, 0, Grid));
  EXPECT_FALSE(R1C1Formula::Parse("=R[0]C[1]/R[0]C[-1]")->Evaluate(0, 1, Grid));
}

}  // namespace
