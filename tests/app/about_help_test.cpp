/*
 * Drives the about box, the help window and a file drop with real widgets and simulated input.
 * Tests of the help window build a frame over the fixture's document, trigger a help command or
 * press F1, and then examine the browser that Help() hands out. That browser is created by the
 * first help request, so its pointer is checked before use.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include "app/about_box.h"
#include "app/command_ids.h"
#include "app/dialog_help.h"
#include "app/vantrell_bas_frame.h"
#include "tests/app/document_fixture.h"

namespace {

TEST(AboutBox, AnyClickOrKeyClosesIt) {
  for (int way = 0; way < 2; ++way) {
    // Each round needs a box of its own, because the input closes it. Round 0 clicks and round 1
    // presses a key; a failure prints the round.
    CAboutDlg about;
    about.show();
    if (way == 0)
      QTest::mouseClick(&about, Qt::LeftButton, {}, QPoint(300, 40));
    else
      QTest::keyClick(&about, Qt::Key_Q);
    EXPECT_EQ(about.result(), QDialog::Accepted) << way;
    EXPECT_FALSE(about.isVisible());
  }
}

TEST(AboutBox, ShowsTheVersionOnItsPicture) {
  CAboutDlg about;
  EXPECT_TRUE(about.windowTitle().isEmpty());
  QImage picture = about.grab().toImage();
  EXPECT_EQ(picture.size(), QSize(520, 252));
  // The version text stands on its own background colour at (85, 163).
  EXPECT_EQ(picture.pixelColor(86, 166), QColor(176, 222, 176));
}

class FrameHelpTest : public DocumentTest {};

TEST_F(FrameHelpTest, HelpTopicsOpensTheContentsPage) {
  CVantrellBasFrame mainFrame(*document, *recent);
  mainFrame.Action(Command::HelpTopics)->trigger();
  QTextBrowser* browser = mainFrame.Help().Browser();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isVisible());
  EXPECT_TRUE(browser->toPlainText().contains("Auto-recovery"));
  // Help goes to an anchor where Help Topics shows the contents. The pointer fetched earlier is
  // still used, so the same window must have moved on to the new page.
  mainFrame.Action(Command::Help)->trigger();
  EXPECT_EQ(browser->source().fragment(), "statement");
  browser->close();
}

// However it was left, the help window comes back whole inside the screen's free area.
TEST_F(FrameHelpTest, TheHelpWindowOpensInsideTheScreen) {
  CVantrellBasFrame mainFrame(*document, *recent);
  mainFrame.Action(Command::HelpTopics)->trigger();
  QTextBrowser* browser = mainFrame.Help().Browser();
  ASSERT_NE(browser, nullptr);
  const QRect area = browser->screen()->availableGeometry();
  EXPECT_TRUE(area.contains(browser->frameGeometry())) << "first opened";
  // The first place leaves a corner of 21 by 21 pixels on the screen, the second lies far off to
  // the upper left, so both edges of the clamping are tried.
  for (const QPoint away : {QPoint(area.right() - 20, area.bottom() - 20), QPoint(-5000, -300)}) {
    browser->close();
    browser->move(away);
    mainFrame.Action(Command::Help)->trigger();
    EXPECT_TRUE(area.contains(browser->frameGeometry())) << away.x() << "," << away.y();
  }
  // Here the window is still open and too large to fit wherever it is moved, so it has to be
  // shrunk as well.
  browser->resize(area.size() * 2);
  mainFrame.Action(Command::Help)->trigger();
  EXPECT_TRUE(area.contains(browser->frameGeometry())) << "larger than the screen";
  browser->close();
}

// Every dialog's page is one of the help pages, and holds the anchor it is opened at.
TEST(DialogHelp, EveryDialogHasAPageWithItsPlace) {
  for (const char* dialog :
       {"regionalSettingsDialog", "editItemDialog", "addItemDialog", "mergeItemDialog", "hideItemDialog",
        "unhideItemDialog", "taxSetupDialog", "taxRateDialog", "displayOptionsDialog", "yearDialog",
        "importBankStatementDialog", "matchLineDialog", "actualsUpToDialog", "printOptionsDialog",
        "pageSetupDialog", "excelExportDlg", "scenariosDialog", "companiesDialog", "copyEntryDialog",
        "adjustFiguresDialog"}) {
    // A topic is a relative address such as sales-tax.html#setup: the path names the page in the
    // resources, the fragment an anchor that must stand in its HTML as name="setup".
    const QUrl topic(DialogHelpKey::TopicOf(dialog));
    ASSERT_FALSE(topic.isEmpty()) << dialog;
    QFile page(":/help/" + topic.path());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << dialog << " " << topic.path().toStdString();
    if (topic.hasFragment()) {
      EXPECT_TRUE(page.readAll().contains("name=\"" + topic.fragment().toUtf8() + "\"")) << dialog;
    }
  }
  EXPECT_TRUE(DialogHelpKey::TopicOf("aboutBox").isEmpty());
}

TEST_F(FrameHelpTest, F1InADialogOpensItsPageOverIt) {
  CVantrellBasFrame mainFrame(*document, *recent);
  QDialog dialog(&mainFrame);
  dialog.setObjectName("taxSetupDialog");
  auto* field = new QLineEdit(&dialog);
  dialog.show();
  // The key goes to the field, not to the dialog, so the topic has to be found from the dialog
  // around the focused widget, by its object name.
  field->setFocus();
  QTest::keyClick(field, Qt::Key_F1);
  QTextBrowser* browser = mainFrame.Help().Browser();
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->isVisible());
  EXPECT_TRUE(browser->isWindow());
  // The dialog is declared after the frame and so destroyed before it, taking the browser along.
  EXPECT_EQ(browser->parentWidget(), &dialog) << "readable while the dialog is modal";
  EXPECT_EQ(browser->source().fileName(), "sales-tax.html");
  EXPECT_EQ(browser->source().fragment(), "setup");
  EXPECT_TRUE(browser->toPlainText().contains("Payment Delay"));
}

TEST_F(FrameHelpTest, EscapeClosesTheHelpWindow) {
  CVantrellBasFrame mainFrame(*document, *recent);
  mainFrame.Action(Command::HelpTopics)->trigger();
  QTextBrowser* browser = mainFrame.Help().Browser();
  ASSERT_NE(browser, nullptr);
  // A shortcut fires in the active window alone, so the key press has to wait until the browser
  // has become active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(browser));
  QTest::keyClick(browser, Qt::Key_Escape);
  EXPECT_FALSE(browser->isVisible());
}

TEST_F(FrameHelpTest, DroppedFileIsOpenedLikeFileOpen) {
  NewAndSave(Scratch("A.cfb"));
  regions = {0};
  // Puts a new document in place of A.cfb, so that the title checked at the end can come from the
  // drop alone.
  ASSERT_TRUE(document->OnNewDocument());
  CVantrellBasFrame mainFrame(*document, *recent);
  mainFrame.setAcceptDrops(true);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(Scratch("A.cfb"))});
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // QApplication delivers only the drops of a drag it runs itself, so the event goes straight in.
  static_cast<QObject&>(mainFrame).event(&drop);
  EXPECT_EQ(document->Title(), "A.cfb");
}

}  // namespace
