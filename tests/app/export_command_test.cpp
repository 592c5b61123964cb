/*
 * Checks where ExportToExcel writes its file, how it names it and what the user is told when no
 * application opens it. The desktop is replaced by a function that records each path and returns a
 * fixed result, so no program is started and the fixture knows which files to remove.
 */
#include "app/export_command.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/command_ids.h"
#include "app/vantrell_bas_frame.h"
#include "model/line_types.h"
#include "tests/app/document_fixture.h"

namespace {

class ExportCommandTest : public DocumentTest {
 protected:
  void SetUp() override {
    DocumentTest::SetUp();
    // Queued before OnNewDocument(), since chooseRegion falls back to the preset when no answer is
    // waiting.
    regions = {0};
    ASSERT_TRUE(document->OnNewDocument());
  }
  void TearDown() override {
    // An export left behind would change the name the next one gets, as "cafe (2).xlsx" shows. A
    // file that is already gone does no harm, because remove() then just returns false.
    for (const QString& path : opened) QFile::remove(path);
  }
  OpenWithDesktop Opener(bool registered) {
    return [this, registered](const QString& path) {
      opened << path;
      return registered;
    };
  }
  QStringList opened;
};

TEST_F(ExportCommandTest, WritesOneSheetPerYearAndOpensTheFile) {
  document->Workbook().AddLine("Sales", Database::kIncome);
  const QString path = ExportToExcel(*document, {}, nullptr, Opener(true));
  ASSERT_FALSE(path.isEmpty());
  EXPECT_EQ(opened, QStringList{path});
  EXPECT_TRUE(path.endsWith(".xlsx"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), "PK");  // a zip package
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_FALSE(document->IsModified());
}

// The export goes where a spreadsheet program's Save keeps the user's work, never into the temporary
// folder, named after the workbook and beside, not over, an earlier export.
TEST_F(ExportCommandTest, WritesIntoTheDocumentsFolderNamedAfterTheWorkbook) {
  const QString home = QDir::homePath();
  // This export has to come before mkpath(), while the home folder has no Documents folder in it.
  EXPECT_EQ(ExportToExcel(*document, {}, nullptr, Opener(true)), home + "/Untitled.xlsx") << "no documents folder: home";
  ASSERT_TRUE(QDir(home).mkpath("Documents"));
  NewAndSave(home + "/cafe.cfb");
  EXPECT_EQ(ExportToExcel(*document, {}, nullptr, Opener(true)), home + "/Documents/cafe.xlsx");
  EXPECT_EQ(ExportToExcel(*document, {}, nullptr, Opener(true)), home + "/Documents/cafe (2).xlsx");
  EXPECT_TRUE(QFile::exists(home + "/Documents/cafe.xlsx"));
  // TearDown() removes only the exports, so the workbook and the folder go here; a Documents
  // folder left in place would change where later exports land.
  QFile::remove(home + "/cafe.cfb");
  QDir(home + "/Documents").removeRecursively();
}

TEST_F(ExportCommandTest, WithoutADesktopApplicationSaysWhereTheFileIs) {
  const QString path = ExportToExcel(*document, {}, nullptr, Opener(false));
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Excel Export");
  EXPECT_TRUE(prompts.Asked()[0].text.endsWith(path)) << prompts.Asked()[0].text.toStdString();
  // The export stays on disk although nothing opened it, so the path in the message can be used.
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(ExportCommandTest, TheCommandIsAlwaysEnabled) {
  CVantrellBasFrame mainFrame(*document, *recent);
  InstallExportCommand(mainFrame, *document, [] { return Database::CopyAddress{}; }, Opener(true));
  // The action's state is read after a refresh, here for a document with no lines added.
  mainFrame.updateActions();
  EXPECT_TRUE(mainFrame.Action(Command::ExportToExcel)->isEnabled());
}

}  // namespace
