#include <gtest/gtest.h>

#include "export/memory_workbook.h"

namespace {

using namespace Automation;

class MemorySheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application.AddWorkbook();
    application.SetReferenceStyle(xlR1C1);
  }
  MemorySheet& Sheet() { return *application.sheets()[0]; }
  void Put(int row, int column, const std::string& text) { Sheet().Call({row, column}, SetText{text}); }

  MemoryApplication application;
};

// A formula's value is kept once computed, so a write anywhere must let every formula see it.
TEST_F(MemorySheetTest, AValueKeptFollowsTheCellsItReads) {
  Put(0, 0, "100");
  Put(1, 0, "23.5");
  Put(2, 0, "=sum(R[-2]C[0]:R[-1]C[0])");
  Put(3, 0, "=R[-1]C[0]*2");
  EXPECT_EQ(Sheet().ValueAt(3, 0), 247.0);
  Put(0, 0, "200");
  EXPECT_EQ(Sheet().ValueAt(2, 0), 223.5);
  EXPECT_EQ(Sheet().ValueAt(3, 0), 447.0);
  Put(1, 0, "a label");  // counts as zero
  EXPECT_EQ(Sheet().ValueAt(3, 0), 400.0);
}

// Cells that read each other have no value, wherever their evaluation begins, and neither has a cell
// that reads them.
TEST_F(MemorySheetTest, ACircleHasNoValueFromEitherSide) {
  Put(0, 0, "=R[1]C[0]");
  Put(1, 0, "=R[-1]C[0]+1");
  Put(2, 0, "=R[-1]C[0]");
  for (int first : {0, 1, 2}) {
    SCOPED_TRACE(first);
    Put(5, 5, "1");  // a write forgets what was kept
    EXPECT_EQ(Sheet().ValueAt(first, 0), std::nullopt);
    for (int row : {0, 1, 2}) EXPECT_EQ(Sheet().ValueAt(row, 0), std::nullopt) << row;
  }
}

// Auto-fitted widths are measured once for every column, and again after a write or a style.
TEST_F(MemorySheetTest, FittedWidthsFollowWritesAndStyles) {
  Sheet().Call({0, 0, kEntire, 2}, AutoFit{});
  Put(0, 0, "Sales");
  Put(0, 1, "Rent and rates");
  EXPECT_EQ(Sheet().ColumnWidth(0), 6.0);
  EXPECT_EQ(Sheet().ColumnWidth(1), 15.0);
  EXPECT_EQ(Sheet().ColumnWidth(2), std::nullopt);
  Put(1, 0, "Sales of goods");
  EXPECT_EQ(Sheet().ColumnWidth(0), 15.0);
  Sheet().Call({1, 0}, SetFontBold{true});
  EXPECT_EQ(Sheet().ColumnWidth(0), 16.0);
  EXPECT_EQ(Sheet().ColumnWidth(1), 15.0);
}

}  // namespace
