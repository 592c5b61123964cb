// The graph page's edits of the document: switching a series marks the workbook modified and reaches
// its recovery copy; a colour alone does not, and travels with the next save.
#include "app/graph_commands.h"

#include "tests/app/document_fixture.h"
#include "view/layout/graph_layout.h"

namespace {

class GraphCommandsTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    InstallGraphCommands(*document, commands);
  }
  View::StatementCommands commands;
};

TEST_F(GraphCommandsTest, SwitchingASeriesFlipsItsFlagAndMarksTheDocument) {
  const QString path = Scratch("graph.cfb");
  NewAndSave(path);
  commands.switchGraphSeries(Layout::kGraphIncome);
  EXPECT_TRUE(document->Settings().graphSeriesFlags[Layout::kGraphIncome]);
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(RecoveryFiles().isEmpty()) << "the recovery copy holds the change";
  commands.switchGraphSeries(Layout::kGraphIncome);
  EXPECT_FALSE(document->Settings().graphSeriesFlags[Layout::kGraphIncome]);
  for (int outside : {-1, Layout::kGraphSeriesCount}) commands.switchGraphSeries(outside);  // ignored, no crash
}

TEST_F(GraphCommandsTest, AColourAloneDoesNotMarkTheDocumentButIsSavedWithIt) {
  const QString path = Scratch("colours.cfb");
  NewAndSave(path);
  commands.setGraphSeriesColour(Layout::kGraphLoans, Layout::Colour{10, 20, 30});
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->Settings().graphSeriesColours[Layout::kGraphLoans], 0x1E140Au);
  commands.setOffsetYear(true);
  EXPECT_TRUE(document->IsModified());
  ASSERT_TRUE(document->DoFileSave());
  Database::DocumentSettings saved;
  ASSERT_EQ(ReadBack(path, saved).status, Database::ReadStatus::Ok);
  EXPECT_EQ(saved.graphSeriesColours[Layout::kGraphLoans], 0x1E140Au);
  EXPECT_EQ(saved.offsetYear, 1);
}

}  // namespace
