/*
 * Runs the export dialog against a scripted worker and checks its progress bar, its error prompt
 * and when it closes. The worker, on its own thread, reports through the dialog pointer in its
 * thread data, then waits on a flag, so the test can look at the dialog midway before letting it
 * finish.
 */
#include "dialogs/excel_export_dlg.h"

#include <gtest/gtest.h>

#include <QProgressBar>
#include <QTest>
#include <atomic>

#include "tests/support/scripted_prompts.h"

namespace {

using Dialog::CExcel_Export_Dlg;

TEST(ExcelExportDlg, MovesItsBarShowsTheWorkersMessagesAndClosesWhenTheWorkerEnds) {
  TestSupport::ScriptedPrompts prompts;
  std::atomic<bool> release = false;
  CExcel_Export_Dlg dialog(prompts, [&](Database::CExcelThreadData& data) {
    data.dialog->SetProgressRange(4);
    data.dialog->StepProgress();
    data.dialog->ShowError("Could not add sheet.");
    while (!release) std::this_thread::yield();
    // One step before the wait and three after it make 4, the range set above, so the bar ends
    // full.
    for (int i = 0; i < 3; ++i) data.dialog->StepProgress();
  });
  EXPECT_EQ(dialog.windowTitle(), "Excel Export");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(dialog.ThreadData().dialog, &dialog);
  dialog.open();
  // The message comes from the worker's thread, so the check is retried while events are
  // processed.
  QTRY_COMPARE(prompts.Asked().size(), std::size_t{1});
  EXPECT_EQ(prompts.Asked()[0], (Platform::PromptRequest{"Error", "Could not add sheet.", Platform::PromptButtons::Ok,
                                                          Platform::PromptIcon::Error}));
  QProgressBar* bar = dialog.findChild<QProgressBar*>("exportProgress");
  ASSERT_NE(bar, nullptr);
  QTRY_COMPARE(bar->value(), 1);
  EXPECT_EQ(bar->maximum(), 4);

  // While the worker runs, neither Escape nor closing the window ends the dialog.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  dialog.close();
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.WorkerRunning());

  // The worker spins until this is set, so the wait below could not succeed without it.
  release = true;
  QTRY_VERIFY(!dialog.isVisible());
  EXPECT_FALSE(dialog.WorkerRunning());
  EXPECT_EQ(bar->value(), 4);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
