// Printing from the window and from the command line: the Printing Options and printer dialogs, a
// PDF of a four-year sample read back with pdftotext, the preview showing the same pages and printing them
// from its Print button, Page Setup, and the failures of "--print-to" and "-p", which leave no half-written
// file.
#include "app/print_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "app/recovery_files.h"
#include "model/workbook_file.h"
#include "platform/file_names.h"
#include "platform/file_reader.h"
#include "tests/app/editing_commands_fixture.h"
#include "tests/support/small_disk.h"
#include "view/layout/number_format.h"

namespace {

using namespace TestSupport;

QString Sample(const QString& name) { return QString(VANTRELL_TEST_DATA) + "/samples/" + name; }

// What a PDF tool from the system says about a file.
QString RunTool(const QString& program, const QStringList& arguments) {
  // A failure is reported with ADD_FAILURE, which doesn't stop the caller: the test goes on with
  // an empty string, and the checks on that text then fail too. A tool that isn't installed, runs
  // for more than 60 seconds or ends with a code other than 0 takes the same path.
  QProcess tool;
  tool.start(program, arguments);
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
    ADD_FAILURE() << program.toStdString() << " failed: " << tool.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// Takes the number from the "Pages:" line of pdfinfo. Without that line the result is -1, which no
// expected page count equals, so an unreadable PDF can't pass for an empty one.
int PdfPageCount(const QString& pdf) {
  const QRegularExpressionMatch pages = QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf}));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// Pages count from 1 and both ends are included, so (17, 17) reads page 17 alone. With first left
// at 0 no range is passed and the whole PDF is read; last has no effect then. The closing "-"
// sends the text to standard output, where RunTool picks it up.
QString PdfText(const QString& pdf, int first = 0, int last = 0) {
  QStringList arguments;
  if (first > 0) arguments << "-f" << QString::number(first) << "-l" << QString::number(last);
  return RunTool("pdftotext", arguments << pdf << "-");
}

// Every year of a sample statement: its number and the amounts of its rows as the statement shows
// them, without sign or brackets (zero amounts show as "-").
struct SampleYear {
  QString number;
  QStringList amounts;
};

// Reads the CSV line by line: "# year 2017" opens a new entry, and the amounts of the lines below
// it are added to the latest one. A year line has to come before the first amount, since
// years.back() needs an entry to add to.
std::vector<SampleYear> StatementFigures(const QString& csv, const Layout::NumberStyle& style) {
  std::vector<SampleYear> years;
  std::ifstream in(csv.toStdString());
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# year ", 0) == 0) {
      years.push_back({QString::fromStdString(line.substr(7)), {}});
      continue;
    }
    for (const QString& field : QString::fromStdString(line).split(',')) {
      // Takes whole fields with a dot and exactly two decimals, such as "-1250.00"; texts, dates
      // and plain whole numbers fall through. Zeros are skipped because the dash they show as
      // couldn't be told from other dashes in the PDF's text.
      static const QRegularExpression amount("^-?\\d+\\.\\d\\d$");
      if (!amount.match(field).hasMatch() || field.toDouble() == 0) continue;
      // Rounds instead of cutting off, because a decimal amount is rarely exact in a double: 1.15
      // * 100 gives 114.99999999999999, which a plain cast would turn into 114 cents.
      const auto cents = static_cast<Database::Money>(std::llround(field.toDouble() * 100));
      // Formatted by the layout's own function with the caller's style, so separators match the
      // printed ones. The sign is dropped before formatting and the padding after it, which leaves
      // digits that contains() finds whether the page shows a minus or brackets.
      QString shown = QString::fromStdString(Layout::FormatAmount(cents < 0 ? -cents : cents, style)).trimmed();
      years.back().amounts << shown;
    }
  }
  return years;
}

class PrintCommandsTest : public EditingCommandsTest {
 protected:
  void SetUp() override {
    EditingCommandsTest::SetUp();
    PrintDialogs dialogs;
    dialogs.run = [this](QDialog& dialog) { return RunScript(dialog); };
    dialogs.choosePrinter = [this](QPrinter& printer, const QString& proposedFile, QWidget*) {
      ++printerDialogs;
      proposedPdf = proposedFile;
      if (pdfPath.isEmpty()) return false;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdfPath);
      printer.setPageSize(QPageSize(QPageSize::A4));
      return true;
    };
    dialogs.showPreview = [this](QPrintPreviewDialog& preview) {
      auto* pages = preview.findChild<QPrintPreviewWidget*>();
      pages->updatePreview();
      previewPages = pages->pageCount();
      printingWhilePreviewed = statementView->Printing();
      // Forth to the last page and back to the first, as the toolbar does.
      pages->setCurrentPage(previewPages);
      lastPreviewed = pages->currentPage();
      pages->setCurrentPage(1);
      firstPreviewed = pages->currentPage();
      if (pressPrintInPreview) PressPrint(preview);
    };
    InstallPrintCommands(*frame, *document, *statementView, dialogs);
  }

  // Opens the four-year sample with the Income and Bank A/C series shown on the graph page.
  void OpenSample() {
    ASSERT_TRUE(document->OnOpenDocument(Sample("sample-3.cfb"), false));
    // SwitchGraphSeries toggles, so each flag is looked at first: the first loop turns on 0 and 13
    // where they are off, the second turns off the others where they are on. The result doesn't
    // depend on which series the sample was saved with.
    for (int series : {0, 13})
      if (!document->Settings().graphSeriesFlags[series]) document->SwitchGraphSeries(series);
    for (int series = 0; series < 16; ++series)
      if (series != 0 && series != 13 && document->Settings().graphSeriesFlags[series])
        document->SwitchGraphSeries(series);
    // Clears the mark that preparing the graph may leave, so a test can tell whether its own
    // command modified the workbook.
    document->SetModifiedFlag(false);
    ShowYear(0);
  }

  // The options dialog's answer: the years and what to print, then OK.
  void ChooseOptions(bool all, bool cashflow, bool graph) {
    // The choices are captured by value, since the script runs when the dialog opens, after
    // ChooseOptions has returned.
    scripts.push_back([=](QDialog& dialog) {
      Click(dialog, all ? "allRadio" : "currentRadio");
      Control<QCheckBox>(dialog, "cashflowBox")->setChecked(cashflow);
      Control<QCheckBox>(dialog, "graphBox")->setChecked(graph);
      Click(dialog, "okButton");
    });
  }

  // The preview toolbar's Print button, as the user presses it. A dialog of the platform's that it
  // opens instead of the printer dialog above fails the test and is closed.
  static void PressPrint(QPrintPreviewDialog& preview) {
    // Queued before the button is pressed because a modal dialog would hold up trigger() until it
    // closes. Its own event loop runs the timer, which finds and closes it; without such a dialog
    // the timer finds the preview or nothing and does nothing.
    QTimer::singleShot(0, [] {
      if (QWidget* other = QApplication::activeModalWidget(); other && !qobject_cast<QPrintPreviewDialog*>(other)) {
        ADD_FAILURE() << "the preview opened a printer dialog of its own";
        other->close();
      }
    });
    int pressed = 0;
    // The button is found by its exact text, so the test depends on the untranslated "Print".
    // Counting the matches makes a missing button fail, where the loop alone would pass silently.
    for (QAction* action : preview.findChildren<QAction*>())
      if (action->text() == "Print") {
        action->trigger();
        ++pressed;
      }
    EXPECT_EQ(pressed, 1) << "the preview has one Print button";
  }

  QString pdfPath;
  bool pressPrintInPreview = false;
  int printerDialogs = 0;
  QString proposedPdf;
  int previewPages = 0, firstPreviewed = 0, lastPreviewed = 0;
  bool printingWhilePreviewed = false;
};

// Sample-3 on A4 landscape at the workbook's font and margins: each year's statement takes two bands
// of two pages each.
constexpr int kSampleStatementPages = 16;

TEST_F(PrintCommandsTest, AllWithGraphPrintsEveryYearBandByBandThenTheGraphToPdf) {
  OpenSample();
  pdfPath = Scratch("sample-3.pdf");
  ChooseOptions(true, true, true);
  Run(Command::Print);
  EXPECT_TRUE(prompts.Asked().empty()) << prompts.Asked().front().text.toStdString();
  ASSERT_TRUE(QFile::exists(pdfPath));
  const int pages = PdfPageCount(pdfPath);
  EXPECT_EQ(pages, kSampleStatementPages + 1);
  EXPECT_EQ(proposedPdf, QFileInfo(Sample("sample-3.cfb")).absolutePath() + "/sample-3.pdf")
      << "the workbook's name in its folder";
  EXPECT_TRUE(RunTool("pdfinfo", {pdfPath}).contains(QRegularExpression("Title:\\s+sample-3\\n")));

  // Every year's figures are in the text, on the pages before the graph page.
  const QString statements = PdfText(pdfPath, 1, pages - 1);
  for (const SampleYear& year :
       StatementFigures(Sample("sample-3.statement.csv"), Layout::WorkbookNumberStyle(document->Workbook()))) {
    EXPECT_TRUE(statements.contains(year.number)) << year.number.toStdString();
    for (const QString& amount : year.amounts)
      EXPECT_TRUE(statements.contains(amount)) << year.number.toStdString() << " " << amount.toStdString();
  }
  // The graph page comes last: the legend of the shown series and no statement.
  const QString graph = PdfText(pdfPath, pages, pages);
  EXPECT_TRUE(graph.contains("Income")) << graph.toStdString();
  EXPECT_TRUE(graph.contains("Bank A/C"));
  EXPECT_FALSE(graph.contains("Direct Costs")) << "a hidden series has no legend entry on paper";
  EXPECT_FALSE(graph.contains("Description"));
  EXPECT_TRUE(PdfText(pdfPath, pages - 1, pages - 1).contains("Description")) << "a statement page before it";
}

// pdfPath stays empty and Print isn't pressed, so everything here comes from the preview alone.
// Going to page 17 and back to 1 shows that both ends can be reached, and the year index shows
// that painting all years doesn't move the screen to another one.
TEST_F(PrintCommandsTest, ThePreviewShowsTheSamePagesBackAndForthWhileTheScreensGraphStaysEmpty) {
  OpenSample();
  ChooseOptions(true, true, true);
  Run(Command::PrintPreview);
  EXPECT_EQ(previewPages, kSampleStatementPages + 1);
  EXPECT_EQ(lastPreviewed, kSampleStatementPages + 1);
  EXPECT_EQ(firstPreviewed, 1);
  EXPECT_TRUE(printingWhilePreviewed);
  EXPECT_FALSE(statementView->Printing());
  EXPECT_EQ(printerDialogs, 0);
  EXPECT_EQ(statementView->YearIndex(), 0) << "the year shown before is shown after";
}

TEST_F(PrintCommandsTest, ThePreviewsPrintButtonAsksForAPrinterAndPrintsTheJobOnceThePreviewCloses) {
  OpenSample();
  // Year indexes count from 0 and the sample starts at 2016, so index 1 is the 2017 looked for in
  // the PDF.
  ShowYear(1);
  pdfPath = Scratch("previewed.pdf");
  pressPrintInPreview = true;
  ChooseOptions(false, true, false);
  Run(Command::PrintPreview);
  EXPECT_EQ(printerDialogs, 1);
  EXPECT_TRUE(prompts.Asked().empty());
  // One year is a quarter of the 16 statement pages, 4, and no graph page is added because its box
  // is cleared.
  EXPECT_EQ(PdfPageCount(pdfPath), kSampleStatementPages / 4) << "the year shown, as previewed";
  EXPECT_TRUE(PdfText(pdfPath).contains("2017"));
  // Hidden files are listed too, so a temporary file with a leading dot left beside the PDF would
  // fail the check.
  EXPECT_EQ(QDir(Scratch("")).entryList(QDir::Files | QDir::Hidden), QStringList{"previewed.pdf"});
  EXPECT_FALSE(statementView->Printing());
  EXPECT_EQ(statementView->YearIndex(), 1);
}

// The preview's Print button takes the path of "&Print...": a cancelled printer dialog prints nothing,
// and a PDF that cannot be written is reported and leaves nothing behind.
TEST_F(PrintCommandsTest, ThePreviewsPrintButtonCancelledOrFailingLeavesNoFile) {
  OpenSample();
  pressPrintInPreview = true;
  ChooseOptions(true, true, false);
  Run(Command::PrintPreview);
  EXPECT_EQ(printerDialogs, 1);
  EXPECT_TRUE(prompts.Asked().empty());

  pdfPath = Scratch("missing-folder/out.pdf");
  ChooseOptions(true, true, false);
  Run(Command::PrintPreview);
  EXPECT_EQ(printerDialogs, 2);
  // Counts the prompts of both runs: the cancelled one adds none and the failed one adds exactly
  // one.
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_TRUE(prompts.AskedTexts()[0].startsWith("Cannot print to " + pdfPath + ": No such file or directory"))
      << prompts.AskedTexts()[0].toStdString();
  EXPECT_TRUE(QDir(Scratch("")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_FALSE(statementView->Printing());
}

// Three runs of Print in a row: a finished job for the current year, one cancelled at the printer,
// and a third whose options dialog shows what was remembered. Since the second run chose "All",
// "Current" still being checked proves that its choice was dropped.
TEST_F(PrintCommandsTest, CurrentPrintsTheYearShownAndRemembersAllOnlyAfterAJob) {
  OpenSample();
  // Index 2 is the third year, 2018.
  ShowYear(2);
  pdfPath = Scratch("year.pdf");
  ChooseOptions(false, true, false);
  Run(Command::Print);
  EXPECT_EQ(PdfPageCount(pdfPath), kSampleStatementPages / 4);
  EXPECT_TRUE(PdfText(pdfPath).contains("2018"));

  // "All" chosen but the printer dialog cancelled: nothing printed, nothing remembered.
  pdfPath.clear();
  ChooseOptions(true, true, false);
  Run(Command::Print);
  EXPECT_EQ(printerDialogs, 2);
  scripts.push_back([](QDialog& dialog) {
    EXPECT_TRUE(Control<QRadioButton>(dialog, "currentRadio")->isChecked());
    Click(dialog, "cancelButton");
  });
  Run(Command::Print);
  EXPECT_EQ(printerDialogs, 2) << "a cancelled options dialog asks for no printer";
}

// With both boxes cleared there are no pages. The old content has to survive, which it wouldn't if
// the job opened its output for writing before finding out that it has nothing to print.
TEST_F(PrintCommandsTest, NothingChosenPrintsNothingAndLeavesAFileOfThatNameAsItWas) {
  OpenSample();
  pdfPath = Scratch("kept.pdf");
  QFile old(pdfPath);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();
  ChooseOptions(true, false, false);
  Run(Command::Print);
  EXPECT_TRUE(prompts.Asked().empty());
  QFile kept(pdfPath);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "old");
  EXPECT_EQ(QDir(Scratch("")).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.pdf"});
}

// The same failure as from the preview, reached through the Print command, with the caption of the
// message checked as well.
TEST_F(PrintCommandsTest, APdfThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  OpenSample();
  pdfPath = Scratch("missing-folder/out.pdf");
  ChooseOptions(true, true, false);
  Run(Command::Print);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Error");
  EXPECT_TRUE(prompts.AskedTexts()[0].startsWith("Cannot print to " + pdfPath + ": No such file or directory"))
      << prompts.AskedTexts()[0].toStdString();
  EXPECT_FALSE(statementView->Printing());
}

TEST_F(PrintCommandsTest, PageSetupStoresTheMarginsWithoutMarkingTheWorkbookModified) {
  OpenSample();
  ASSERT_FALSE(document->IsModified());
  // Four different values, so that two margins stored in each other's place would show. The 0
  // checks that an empty margin is taken as a value.
  scripts.push_back([](QDialog& dialog) {
    Type(dialog, "topEdit", "12");
    Type(dialog, "leftEdit", "0");
    Type(dialog, "bottomEdit", "34");
    Type(dialog, "rightEdit", "100");
    Click(dialog, "okButton");
  });
  Run(Command::PageSetup);
  EXPECT_EQ(Pert().marginTop, 12);
  EXPECT_EQ(Pert().marginLeft, 0);
  EXPECT_EQ(Pert().marginBottom, 34);
  EXPECT_EQ(Pert().marginRight, 100);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(dialogTitles, QStringList{"Page Setup"});
}

TEST_F(PrintCommandsTest, ThePrintOptionsPageSetupButtonOpensPageSetupAtOnce) {
  OpenSample();
  // The inner script is queued while the outer one is running, ready for the Page Setup dialog
  // that the button opens. The options dialog is then cancelled, and the margin of 7 is still
  // stored: Page Setup keeps its result whatever becomes of the print job.
  scripts.push_back([this](QDialog& dialog) {
    scripts.push_back([](QDialog& setup) {
      Type(setup, "topEdit", "7");
      Click(setup, "okButton");
    });
    Click(dialog, "pageSetupButton");
    Click(dialog, "cancelButton");
  });
  Run(Command::Print);
  EXPECT_EQ(dialogTitles, (QStringList{"Printing Options", "Page Setup"}));
  EXPECT_EQ(Pert().marginTop, 7);
  EXPECT_EQ(printerDialogs, 0);
}

TEST_F(PrintCommandsTest, TheCommandsAreAlwaysEnabled) {
  for (int command : {Command::Print, Command::PrintPreview, Command::PrintSetup, Command::PageSetup})
    EXPECT_TRUE(Enabled(command)) << command;
}

// --- the command line --------------------------------------------------------------------------

class PrintSwitches : public ::testing::Test {
 protected:
  void SetUp() override { ResetUserState(); }

  // Runs vantrell-basic without a display, in a home of its own; its exit code.
  int Run(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform draws without a display server, so the program also runs where there
    // is no desktop.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // The XDG folders are set along with HOME because values inherited from the tester's session
    // would take precedence over it, and the program would then read and write the tester's own
    // settings.
    environment.insert("HOME", Scratch("home"));
    environment.insert("XDG_CONFIG_HOME", Scratch("home/.config"));
    environment.insert("XDG_DATA_HOME", Scratch("home/.local/share"));
    QDir().mkpath(Scratch("home"));
    program.setProcessEnvironment(environment);
    program.start(VANTRELL_BASIC_PROGRAM, arguments);
    EXPECT_TRUE(program.waitForFinished(120000)) << "the program did not end";
    out = QString::fromLocal8Bit(program.readAllStandardOutput());
    err = QString::fromLocal8Bit(program.readAllStandardError());
    // A crash gives -1, which matches neither the 0 nor the 1 the tests expect, whatever exit code
    // the system reports for it.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
  }
  static QString Scratch(const QString& name) { return ScratchFolder() + "/" + name; }
  // Lists files only, so the "home" folder made by Run doesn't count, while hidden temporary files
  // do.
  QStringList LeftInScratch() const {
    return QDir(ScratchFolder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QString out, err;
};

TEST_F(PrintSwitches, PrintToWritesEveryYearIntoThePdfAndEnds) {
  const QString pdf = Scratch("out.pdf");
  ASSERT_EQ(Run({"--print-to", pdf, Sample("sample-3.cfb")}), 0) << err.toStdString();
  EXPECT_TRUE(err.isEmpty()) << err.toStdString();
  const int pages = PdfPageCount(pdf);
  // A lower bound, because the test leaves open whether a graph page follows the 16 statement
  // pages. The next check ties the number the program reports to the one pdfinfo finds.
  EXPECT_GE(pages, kSampleStatementPages);
  EXPECT_TRUE(out.contains(QString("printed %1 pages to %2").arg(pages).arg(pdf))) << out.toStdString();
  const QString text = PdfText(pdf);
  for (const char* year : {"2016", "2017", "2018", "2019"}) EXPECT_TRUE(text.contains(year)) << year;
  EXPECT_EQ(LeftInScratch(), QStringList{"out.pdf"});
}

// A workbook of two scenarios ends with its Compare page: the chart's legend and both tables; one of a
// single scenario and company has none.
TEST_F(PrintSwitches, PrintToEndsWithTheComparePageWhenThereAreScenariosToCompare) {
  const QString pdf = Scratch("scenarios.pdf");
  ASSERT_EQ(Run({"--print-to", pdf, Sample("sample-2.cfb")}), 0) << err.toStdString();
  const int pages = PdfPageCount(pdf);
  const QString last = PdfText(pdf, pages, pages);
  for (const char* text : {"Months Over Limit", "All years", "Weighted"}) EXPECT_TRUE(last.contains(text)) << text;
  const QString first = PdfText(pdf, pages - 1, pages - 1);
  for (const char* text : {"Scenario 2 - Scenario 1", "O/D limit", "May 2029"})
    EXPECT_TRUE(first.contains(text)) << text;

  const QString single = Scratch("single.pdf");
  ASSERT_EQ(Run({"--print-to", single, Sample("sample-3.cfb")}), 0) << err.toStdString();
  EXPECT_FALSE(PdfText(single).contains("Months Over Limit"));
}

TEST_F(PrintSwitches, PrintWithoutAPrinterWritesAPdfIntoTheDocumentsFolder) {
  if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
  ASSERT_TRUE(QFile::copy(Sample("sample-1.cfb"), Scratch("Shop.cfb")));
  ASSERT_EQ(Run({"-p", Scratch("Shop.cfb")}), 0) << err.toStdString();
  // The PDF takes the workbook's name and goes to Documents below the HOME set by Run. The test
  // creates just "home" itself, so the Documents folder has to come from the program.
  const QString pdf = Scratch("home/Documents/Shop.pdf");
  EXPECT_GE(PdfPageCount(pdf), 1);
  EXPECT_TRUE(out.contains(pdf)) << out.toStdString();
}

// Names that are not UTF-8, given as bytes on the command line, are the files read and written.
TEST_F(PrintSwitches, NamesThatAreNotUtf8AreTheFilesReadAndWritten) {
  const QByteArray folder = QFile::encodeName(ScratchFolder());
  const QByteArray workbook = folder + "/caf\xe9.cfb";
  const QByteArray pdf = folder + "/r\xe9sum\xe9.pdf";
  ASSERT_TRUE(QFile::copy(Sample("sample-1.cfb"), Scratch("plain.cfb")));
  ASSERT_EQ(::rename(QFile::encodeName(Scratch("plain.cfb")).constData(), workbook.constData()), 0);
  QDir().mkpath(Scratch("home"));
  const QByteArray home = QFile::encodeName(Scratch("home"));
  // QProcess would pass the arguments through Qt's lossy conversion, so the shell passes the bytes.
  const QByteArray command = "HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/.config' XDG_DATA_HOME='" + home +
                             "/.local/share' QT_QPA_PLATFORM=offscreen '" VANTRELL_BASIC_PROGRAM "' --print-to '" +
                             pdf + "' '" + workbook + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.constData()), 0);
  struct stat info {};
  ASSERT_EQ(::stat(pdf.constData(), &info), 0);
  EXPECT_GT(info.st_size, 0);
  const QStringList names = Platform::FileNamesIn(ScratchFolder(), "");
  EXPECT_TRUE(names.contains(Platform::FileNameFromBytes("caf\xe9.cfb")));
  EXPECT_TRUE(names.contains(Platform::FileNameFromBytes("r\xe9sum\xe9.pdf")));
  EXPECT_TRUE(names.filter(".vantrell-").isEmpty()) << names.join(' ').toStdString();
  // Qt cannot see these names to clear the scratch folder.
  for (const QByteArray& path : {workbook, pdf}) Platform::RemoveFile(Platform::FileNameFromBytes(path));
}

// A pipe at the target is no file to print into, and a disk that fills up is told as such: one line
// each, the target and the cause.
TEST_F(PrintSwitches, APipeOrAFullDiskIsToldInOneLine) {
  const QString pipe = Scratch("pipe.pdf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_EQ(Run({"--print-to", pipe, Sample("sample-3.cfb")}), 1);
  EXPECT_EQ(err.toStdString(), ("vantrell-basic: Cannot print to " + pipe + ": not a regular file.\n").toStdString());
  EXPECT_TRUE(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());

  TestSupport::SmallDisk disk(QFile::encodeName(Scratch("small")).toStdString(), 16);
  if (!disk.Mounted()) GTEST_SKIP() << "no privilege to mount a small file system";
  const QString full = Scratch("small/out.pdf");
  EXPECT_EQ(Run({"--print-to", full, Sample("sample-3.cfb")}), 1);
  EXPECT_EQ(err.toStdString(), ("vantrell-basic: Cannot print to " + full + ": no space left on the device.\n").toStdString());
  EXPECT_TRUE(QDir(Scratch("small")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A recovery copy of the file to print, left by a crash: without a display the program cannot show the
// recovered work, so it says where the copy is, prints nothing and ends rather than waiting for ever.
TEST_F(PrintSwitches, ARecoveryCopyOfTheFileStopsPrintingWithoutADisplay) {
  const QString shop = Scratch("Shop.cfb");
  ASSERT_TRUE(QFile::copy(Sample("sample-1.cfb"), shop));
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  std::vector<uint8_t> bytes;
  ASSERT_FALSE(Platform::ReadWholeFile(shop, bytes));
  ASSERT_EQ(Database::ReadWorkbook(bytes, settings, workbook).status, Database::ReadStatus::Ok);
  const QString folder = Scratch("home/.local/share/Vantrell-Bas/");
  QDir().mkpath(folder);
  const QString copy = folder + RecoveryFileName("Shop.cfb", shop, ".cfb");
  const std::vector<uint8_t> recovery = Database::WriteRecoveryFile(shop.toStdString(), settings, workbook);
  QFile file(copy);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(recovery.data()), static_cast<qint64>(recovery.size()));
  file.close();

  EXPECT_EQ(Run({"--print-to", Scratch("out.pdf"), shop}), 1);
  EXPECT_TRUE(err.startsWith("vantrell-basic: " + shop + " has a recovery copy")) << err.toStdString();
  EXPECT_TRUE(err.contains(copy)) << err.toStdString();
  EXPECT_FALSE(QFile::exists(Scratch("out.pdf")));
  EXPECT_TRUE(QFile::exists(copy));
}

struct FailureCase {
  // Becomes the last part of the test's name, for which GoogleTest accepts letters, digits and
  // underscores.
  const char* name;
  QStringList arguments;  // "OUT" stands for the PDF's path, "BAD" for a file that is no workbook
  // Compared as a prefix after "vantrell-basic: ", so an empty text accepts any reason.
  const char* message;    // the start of the one line on the error stream
};

// Takes the parameter through WithParamInterface because PrintSwitches already derives from
// ::testing::Test.
class PrintSwitchFailures : public PrintSwitches, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintSwitchFailures, SayWhyEndWithOneAndLeaveNoPdf) {
  QFile bad(Scratch("bad.cfb"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("this is not a workbook");
  bad.close();
  QStringList arguments;
  // Copies each argument, since replace() changes the string in place. Placeholders are matched by
  // case and anywhere in the text: "OUT-folder/x/out.pdf" becomes a path below "out.pdf-folder",
  // which doesn't exist, while "/proc/out.pdf" stays as it is.
  for (QString argument : GetParam().arguments)
    arguments << argument.replace("OUT", Scratch("out.pdf"))
                     .replace("BAD", Scratch("bad.cfb"))
                     .replace("SAMPLE", Sample("sample-3.cfb"))
                     .replace("MISSING", Scratch("missing.cfb"));
  EXPECT_EQ(Run(arguments), 1);
  EXPECT_TRUE(err.startsWith(QString("vantrell-basic: ") + GetParam().message)) << err.toStdString();
  // The unreadable workbook written above is the one file left, so neither a PDF nor a partial one
  // remains.
  EXPECT_EQ(LeftInScratch(), QStringList{"bad.cfb"});
}

// The cases fail at different points: the target can't be created, the workbook can't be read, or
// the printer isn't known. /proc is used because it refuses new files even to root, where a folder
// without write permission would let root through.
INSTANTIATE_TEST_SUITE_P(
    Switches, PrintSwitchFailures,
    ::testing::Values(
        FailureCase{"UnwritableFolder", {"--print-to", "/proc/out.pdf", "SAMPLE"}, "Cannot print to /proc/out.pdf"},
        FailureCase{"MissingFolder", {"--print-to", "OUT-folder/x/out.pdf", "SAMPLE"}, "Cannot print to"},
        FailureCase{"UnreadableWorkbook", {"--print-to", "OUT", "BAD"}, ""},
        FailureCase{"MissingWorkbook", {"--print-to", "OUT", "MISSING"}, ""},
        FailureCase{"UnknownPrinter",
                    {"--print-to", "No Such Printer", "SAMPLE"},
                    "there is no printer named No Such Printer"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
