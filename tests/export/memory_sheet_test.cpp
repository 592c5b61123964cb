#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// With a sink, the export's order of work (each new sheet added after those it has filled) hands every
// sheet before a new one over once, with all it holds; the sheet then keeps only its name, which stays
// taken, and refuses every change, so nothing can be written after the file has the sheet.
TEST(MemoryApplicationSink, HandsOverTheSheetsBeforeANewOneAndRefusesChangesToThem) {
  std::vector<std::string> taken;  // each sheet's name and A1 as the sink saw them
  MemoryApplication application({}, [&](const MemorySheet& sheet) {
    const Cell* cell = sheet.CellAt(0, 0);
    taken.push_back(sheet.name() + ":" + (cell ? cell->text.value_or("") : ""));
  });
  Sheets& sheets = application.AddWorkbook().Worksheets();
  application.SetReferenceStyle(xlR1C1);
  sheets.Item(3).Delete();
  sheets.Item(2).Delete();
  for (const char* name : {"first", "second", "third"}) {
    sheets.Item(sheets.Count()).Select();
    Worksheet& sheet = sheets.Add();
    sheet.SetName(name);
    sheet.Call({0, 0}, SetText{std::string(name) + " label"});
  }
  EXPECT_EQ(taken, (std::vector<std::string>{"first:first label", "second:second label"}));
  const MemorySheet& first = *application.sheets()[0];
  EXPECT_TRUE(first.saved());
  EXPECT_EQ(first.name(), "first");
  EXPECT_TRUE(first.cells().empty());
  EXPECT_FALSE(application.sheets()[2]->saved());
  EXPECT_EQ(application.sheets()[2]->CellAt(0, 0)->text, "third label");

  Worksheet& saved = sheets.Item(1);
  EXPECT_THROW(saved.Call({1, 0}, SetText{"late"}), AutomationError);
  EXPECT_THROW(saved.Call({0, 0, kEntire, 1}, AutoFit{}), AutomationError);
  EXPECT_THROW(saved.SetName("renamed"), AutomationError);
  EXPECT_THROW(saved.Delete(), AutomationError);
  EXPECT_THROW(sheets.Item(3).SetName("FIRST"), AutomationError);
  saved.Select();  // the file opens on it
  EXPECT_EQ(application.activeSheet(), 0);
  EXPECT_THROW(application.ActiveWindow().SetFreezePanes(true), AutomationError);
  EXPECT_THROW(sheets.Add(), AutomationError);  // it would go before a saved sheet
  EXPECT_EQ(taken.size(), 2u);
}

}  // namespace
