// The status bar's low point: what it names on the samples and after an edit that breaches the
// overdraft limit, and where a click takes the statement. With it, the document's forecast: the
// engine runs once for each change of the workbook, and the view, the low point, printing and the
// export read that one result without running it again.
#include <QPrinter>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/export_command.h"
#include "app/low_point_pane.h"
#include "app/print_commands.h"
#include "app/undo_history.h"
#include "app/vantrell_bas_frame.h"
#include "model/bank.h"
#include "tests/app/document_fixture.h"
#include "view/layout/row_groups.h"
#include "view/vantrell_bas_view.h"

namespace {

// The folder comes from a macro that the build has to define.
QString Sample(const QString& name) { return QString(VANTRELL_TEST_DATA) + "/samples/" + name; }

class LowPointPaneTest : public DocumentTest {
 protected:
  // The view is given the workbook and placed in the frame before the pane is installed, and no
  // document is open yet, which the first test relies on.
  void SetUp() override {
    DocumentTest::SetUp();
    frame = std::make_unique<CVantrellBasFrame>(*document, *recent);
    statementView = new CVantrellBasView;
    statementView->SetDocument(&document->Workbook(), &document->Settings());
    frame->SetView(statementView);
    pane = InstallLowPointPane(*frame, *document, *statementView);
  }
  // A failed assertion returns from this helper only; the test itself carries on.
  void Open(const QString& name) { ASSERT_TRUE(document->OnOpenDocument(Sample(name), false)); }
  Item::CBank& BankOf(int year) const {
    return *document->Workbook().GetView(0).GetScenario(0).GetCompany(0).GetYear(year).Bank();
  }

  // Destroyed before the base fixture's members, among them those it was built on.
  std::unique_ptr<CVantrellBasFrame> frame;
  CVantrellBasView* statementView = nullptr;
  LowPointPane* pane = nullptr;
};

TEST_F(LowPointPaneTest, SitsInTheStatusBarBeforeTheLockKeys) {
  EXPECT_EQ(frame->statusBar()->findChild<LowPointPane*>("lowPointPane"), pane);
  EXPECT_TRUE(pane->isHidden()) << "nothing to show before a workbook is there";
  Open("sample-1.cfb");
  frame->resize(900, 500);
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  // The pane updates after the open has returned, so its state is waited for.
  QTRY_VERIFY(pane->isVisible());
  auto* message = frame->statusBar()->findChild<QWidget*>("statusMessage");
  auto* capsLock = frame->statusBar()->findChild<QWidget*>("indicatorCAP");
  ASSERT_TRUE(message && capsLock);
  QTRY_VERIFY(message->geometry().right() < pane->geometry().left());
  EXPECT_LT(pane->geometry().right(), capsLock->geometry().left());
  EXPECT_TRUE(capsLock->isVisible());
}

TEST_F(LowPointPaneTest, NamesTheLowPointOfEverySample) {
  struct Case {
    const char* file;
    const char* text;
    bool breached;
  };
  // The texts differ from file to file, so waiting for one cannot succeed on what the previous
  // file left. Negative amounts appear in brackets or with a minus sign, and a workbook within its
  // limit has no second part.
  for (const Case& c : {
           Case{"sample-1.cfb", "Low point: (14,863.26) Jul 2018, 4 months over the limit", true},
           Case{"sample-2.cfb", "Low point: -52,611 May 2030, 22 months over the limit", true},
           Case{"sample-3.cfb", "Low point: (16,431) Apr 2015, 14 months over the limit", true},
           Case{"sample-4.cfb", "Low point: (29,577,962,138.13) Jul 2014, 16 months over the limit", true},
           Case{"older-versions.cfb", "Low point: 0.00 Apr 2010", false},
       }) {
    SCOPED_TRACE(c.file);
    Open(c.file);
    QTRY_COMPARE(pane->text(), QString(c.text));
    EXPECT_FALSE(pane->isHidden());
    EXPECT_EQ(pane->LimitBreached(), c.breached);
    EXPECT_EQ(pane->styleSheet().contains("color: rgb(200, 0, 0)"), c.breached);
  }
}

TEST_F(LowPointPaneTest, FollowsAnEditThatBreachesTheOverdraft) {
  // The last year of sample-3 (April 2018 to March 2019) keeps its balance all year, well within
  // its limit; ten million goes out in June and the limit is taken away.
  Open("sample-3.cfb");
  QTRY_COMPARE(pane->text(), QString("Low point: (16,431) Apr 2015, 14 months over the limit"));
  EXPECT_EQ(pane->LowPointYear(), 0);
  // The index counts calendar months from January as 0, so 5 is June even though the year starts
  // in April. The amount is in cents.
  BankOf(3).expectedAdjustments[5] = -10'000'000'00;
  BankOf(3).odLimit.fill(0);
  // The writes above bypass the document, so this call is what tells the pane to look again.
  document->SetModifiedFlag(true);
  // The steady balance of 27,669 less 10,000,000 gives (9,972,331). June to March adds ten months
  // to the former 14, making 24, and the first of the equal months is named.
  QTRY_COMPARE(pane->text(), QString("Low point: (9,972,331) Jun 2018, 24 months over the limit"));
  EXPECT_TRUE(pane->LimitBreached());
  EXPECT_EQ(pane->LowPointYear(), 3);
}

TEST_F(LowPointPaneTest, AClickShowsTheYearWithTheBanksClosingBalanceSelected) {
  Open("sample-3.cfb");
  frame->resize(900, 500);
  frame->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  QTRY_VERIFY(pane->LowPointYear().has_value());
  // Scrolled to the year's end, away from the low month (sample-3's is the first, April).
  statementView->SetYearIndex(*pane->LowPointYear());
  ASSERT_TRUE(QTest::qWaitFor([&] { return statementView->HorizontalBar()->maximum() > 0; }));
  statementView->HorizontalBar()->setValue(statementView->HorizontalBar()->maximum());
  pane->click();
  const View::StatementViewState& state = statementView->State();
  EXPECT_EQ(state.yearIndex, *pane->LowPointYear());
  EXPECT_EQ(state.selectedGroup, Layout::kBankGroup);
  EXPECT_EQ(state.selectedRow, 0);
  // Once drawn, the bank block is scrolled into the body, and sideways until the low month's closing
  // balance is whole on screen.
  ASSERT_TRUE(pane->LowPointMonth().has_value());
  const Layout::Rect& body = state.layout.page.geometry.body;
  const Layout::Columns& columns = state.layout.page.geometry.columns;
  const Layout::Span& low = columns.months[*pane->LowPointMonth()];
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return state.vertical.position > 0 && low.left >= columns.valueArea.left && low.right <= columns.valueArea.right;
  })) << state.vertical.position << " " << low.left << " " << columns.valueArea.left;
  EXPECT_TRUE(state.SelectedRowRect().top >= body.top && state.SelectedRowRect().bottom <= body.bottom);
}

TEST_F(LowPointPaneTest, AWorkbookWithoutYearsHidesIt) {
  Open("sample-1.cfb");
  QTRY_VERIFY(!pane->isHidden());
  ASSERT_EQ(document->Workbook().RemoveYear(0), 0);
  // RemoveYear acts on the workbook alone; setting the flag brings the change to the pane.
  document->SetModifiedFlag(true);
  QTRY_VERIFY(pane->isHidden());
  EXPECT_FALSE(pane->LowPointYear().has_value());
}

TEST_F(LowPointPaneTest, AnEditRunsTheEngineOnceForEveryReaderOfTheForecast) {
  Open("sample-3.cfb");
  QTRY_VERIFY(!pane->isHidden());
  const std::uint64_t before = document->ForecastGeneration();
  BankOf(3).expectedAdjustments[5] = -10'000'000'00;  // as an editing command writes a figure, then marks
  document->SetModifiedFlag(true);
  EXPECT_EQ(document->ForecastGeneration(), before + 1);
  QTRY_VERIFY(pane->text().contains("Jun 2018"));

  QTemporaryDir folder;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(folder.filePath("forecast.pdf"));
  EXPECT_GT(PrintDocument(printer, *document, Layout::PrintChoice{.allYears = true}, 0).pages, 0);
  EXPECT_FALSE(ExportToExcel(*document, {}, nullptr, [](const QString&) { return true; }).isEmpty());
  pane->Refresh();
  statementView->SetYearIndex(1);
  statementView->repaint();
  EXPECT_EQ(document->ForecastGeneration(), before + 1) << "reading the forecast runs no engine";
}

TEST_F(LowPointPaneTest, ADisplayChangeRunsNoEngineAndAnUndoRunsItOnce) {
  Open("sample-3.cfb");
  const std::uint64_t before = document->ForecastGeneration();
  document->SetZoom(150);
  document->SetDisplayFontSize(120);
  EXPECT_EQ(document->ForecastGeneration(), before);
  const Database::Money opening = BankOf(0).expectedOpeningBalance;
  BankOf(0).expectedOpeningBalance = opening + 5000;
  document->SetModifiedFlag(true);
  document->History().Flush();
  ASSERT_TRUE(document->History().CanUndo());
  const std::uint64_t edited = document->ForecastGeneration();
  document->History().Undo();
  EXPECT_EQ(document->ForecastGeneration(), edited + 1);
  EXPECT_EQ(BankOf(0).expectedOpeningBalance, opening);
}

}  // namespace
