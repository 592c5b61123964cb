/*
 * Connects the print, preview, printer setup and page setup commands to the frame and runs the
 * print jobs behind them. One shared command object keeps the printer and the last "all years"
 * answer, so a choice made in one command is there for the next. Print and Preview both ask for
 * options first, and both end in PrintDocument, which paints to a printer or builds a PDF in
 * memory before it replaces the target file. PrintFromCommandLine reaches the same function
 * without the window or its dialogs.
 */
#include "app/print_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "dialogs/page_setup_dlg.h"
#include "dialogs/print_options_bas_dlg.h"
#include "model/file_replacer.h"
#include "model/memory_file.h"
#include "model/workbook_file.h"
#include "platform/file_names.h"
#include "platform/user_folder.h"
#include "view/print_job.h"
#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

namespace {

// The workbook's name, without its extension: the print job's name and a PDF's title.
QString WorkbookName(const CMainDoc& document) { return QFileInfo(document.Title()).completeBaseName(); }

QString CannotPrintTo(const QString& path, const Files::WriteFailure& failure) {
  return QString("Cannot print to %1: %2.")
      .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(Files::Describe(failure).c_str()));
}

// The printer starts in landscape, as the statement is wider than it is long.
void PrepareLandscape(QPrinter& printer) { printer.setPageOrientation(QPageLayout::Landscape); }

// Gives the command line its graph choice: one series switched on is enough, and with all of them
// off the graph is not asked for.
bool AnySeriesShown(const Database::DocumentSettings& settings) {
  for (bool shown : settings.graphSeriesFlags)
    if (shown) return true;
  return false;
}

// The preview's own Print button would paint straight into the chosen file. It runs the printer
// dialog of "&Print..." instead, and the job runs once the preview has closed, as that command's does,
// so that a PDF takes an older file's place only once whole.
void RoutePrintButton(QPrintPreviewDialog& preview, std::function<void()> print) {
  // The button is recognised by its text, so the lookup uses Qt's own translation context; a plain
  // "Print" would miss it in a translated run.
  const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : preview.findChildren<QAction*>()) {
    if (action->text() != text) continue;
    // Only the connections from this action to the preview itself are cut. Without this, the
    // preview's own print handling would run as well as the job started below.
    QObject::disconnect(action, SIGNAL(triggered(bool)), &preview, nullptr);
    QObject::connect(action, &QAction::triggered, &preview, print);
  }
}

// What the commands keep between jobs for the life of the window.
struct PrintState {
  PrintState() : printer(QPrinter::HighResolution) { PrepareLandscape(printer); }
  QPrinter printer;
  // Preselects the options dialog next time; it changes only after a choice has gone through, not
  // when the options are cancelled.
  bool allYearsLastTime = false;
};

// The command handlers share one object of this class, which holds references to the frame,
// document and view, so those three must outlive the handlers.
class PrintCommands {
 public:
  PrintCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, PrintDialogs dialogs)
      : frame_(frame), document_(document), view_(view), dialogs_(std::move(dialogs)) {}

  void Print() {
    const std::optional<Layout::PrintChoice> choice = AskOptions();
    // Cancelling either dialog ends the command before the remembered answer is updated.
    if (!choice || !ChoosePrinter(&frame_)) return;
    state_.allYearsLastTime = choice->allYears;
    PrintChosen(*choice, view_.YearIndex());
  }

  void Preview() {
    const std::optional<Layout::PrintChoice> choice = AskOptions();
    if (!choice) return;
    state_.allYearsLastTime = choice->allYears;
    // Read once, so that the previewed pages and a job started from the preview are given the same
    // year index.
    const int savedYear = view_.YearIndex();
    QPrintPreviewDialog preview(&state_.printer, &frame_);
    preview.setObjectName("printPreview");
    if (auto* pages = preview.findChild<QPrintPreviewWidget*>()) pages->setSinglePageViewMode();
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, choice, savedYear](QPrinter* printer) {
                       // The preview may ask for its pages again, for example after a change of
                       // paper, so each request paints afresh from the document's current forecast
                       // and settings.
                       View::PrintWorkbook(*printer, document_.Forecast(), document_.Settings(), *choice, savedYear);
                     });
    bool printChosen = false;
    RoutePrintButton(preview, [this, &preview, &printChosen] {
      // Cancelling the printer dialog leaves the preview open and printChosen false; accepting
      // only closes the preview, and the job starts after showPreview returns.
      if (!ChoosePrinter(&preview)) return;
      printChosen = true;
      preview.accept();
    });
    view_.SetPrinting(true);
    // This call has to block until the preview closes, because the lambdas above refer to the
    // local preview and printChosen.
    dialogs_.showPreview(preview);
    view_.SetPrinting(false);
    if (printChosen) PrintChosen(*choice, savedYear);
  }

  void PrintSetup() { dialogs_.setUpPrinter(state_.printer, &frame_); }

  // Stores the margins without marking the document modified.
  void PageSetup(QWidget* over) {
    Dialog::CPage_Setup_Dlg dialog(document_.Workbook(), *document_.Services().prompts, over);
    dialogs_.run(dialog);
  }

 private:
  // The job, and a PDF's title, take the workbook's name; a PDF is proposed in the workbook's folder.
  bool ChoosePrinter(QWidget* over) {
    // Only the last extension is dropped: a title "plan.v2.dat" gives the job name "plan.v2" and
    // the proposed file "plan.v2.pdf".
    const QString name = WorkbookName(document_);
    state_.printer.setDocName(name);
    const QString path = document_.PathName();
    const QString folder = path.isEmpty() ? Platform::DocumentsFolder() : QFileInfo(path).absolutePath();
    return dialogs_.choosePrinter(state_.printer, QDir(folder).filePath(name + ".pdf"), over);
  }

  void PrintChosen(const Layout::PrintChoice& choice, int savedYear) {
    view_.SetPrinting(true);
    const PrintOutcome outcome = PrintDocument(state_.printer, document_, choice, savedYear);
    view_.SetPrinting(false);
    // The message comes after SetPrinting(false), so the view is out of its printing state while
    // the prompt is open.
    if (!outcome.error.isEmpty())
      document_.Services().prompts->Ask(
          {"Error", outcome.error, Platform::PromptButtons::Ok, Platform::PromptIcon::Error});
  }

  std::optional<Layout::PrintChoice> AskOptions() {
    const Database::CPERT& forecast = document_.Forecast();
    // Year tabs count from 0, so an index equal to the year count is the graph tab: with 3 years
    // the tabs 0 to 2 are years and 3 is the graph.
    const bool graphShown = view_.YearIndex() == View::YearCount(forecast, view_.Copy());
    // Empty when there is no Compare page; the comparison with the year index is then false, and
    // the dialog is told that the page is not on offer.
    const std::optional<int> compareTab = Layout::CompareTab(forecast, view_.Copy());
    Dialog::CPrint_Options_Bas_Dlg options(
        Dialog::InitialPrintChoice(state_.allYearsLastTime, graphShown, view_.YearIndex() == compareTab),
        [this](QWidget* over) { PageSetup(over); }, &frame_, compareTab.has_value());
    if (dialogs_.run(options) != QDialog::Accepted) return std::nullopt;
    Layout::PrintChoice choice = options.Choice();
    // Paper shows what the screen shows.
    choice.figures = view_.FigureSet();
    choice.copy = view_.Copy();
    choice.compareChoice = view_.State().compare;
    return choice;
  }

  CMainFrame& frame_;
  CMainDoc& document_;
  CVantrellBasView& view_;
  PrintDialogs dialogs_;
  PrintState state_;
};

// Fills in only the dialogs the caller left empty, so a caller can replace some of them and keep
// the platform's for the rest.
PrintDialogs WithPlatformDefaults(PrintDialogs dialogs) {
  if (!dialogs.choosePrinter)
    dialogs.choosePrinter = [](QPrinter& printer, const QString& proposedFile, QWidget* parent) {
      QPrintDialog dialog(&printer, parent);
      // The dialog fills its file field as it is shown, with a name in the working folder.
      if (printer.outputFileName().isEmpty())
        QTimer::singleShot(0, &dialog, [&dialog, proposedFile] {
          // The zero timer fires once the dialog's event loop runs, after the field has been
          // filled. If no such field is found, the dialog keeps its own name; a file already
          // chosen for this printer is not overwritten, as the timer is then not set.
          if (auto* file = dialog.findChild<QLineEdit*>("filename")) file->setText(proposedFile);
        });
      return dialog.exec() == QDialog::Accepted;
    };
  if (!dialogs.setUpPrinter)
    dialogs.setUpPrinter = [](QPrinter& printer, QWidget* parent) {
      QPageSetupDialog dialog(&printer, parent);
      dialog.exec();
    };
  if (!dialogs.showPreview) dialogs.showPreview = [](QPrintPreviewDialog& preview) { preview.exec(); };
  if (!dialogs.run) dialogs.run = Dialog::ModalRunner();
  return dialogs;
}

}  // namespace

void InstallPrintCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, PrintDialogs dialogs) {
  // Each handler holds a copy of this pointer, so the printer and the remembered answer last until
  // the last handler is dropped.
  auto commands = std::make_shared<PrintCommands>(frame, document, view, WithPlatformDefaults(std::move(dialogs)));
  const auto always = [] { return true; };
  frame.SetCommand(
      Command::Print, [commands] { commands->Print(); }, always);
  frame.SetCommand(
      Command::PrintPreview, [commands] { commands->Preview(); }, always);
  frame.SetCommand(
      Command::PrintSetup, [commands] { commands->PrintSetup(); }, always);
  frame.SetCommand(
      Command::PageSetup, [commands, &frame] { commands->PageSetup(&frame); }, always);
}

// Returns the page count with an empty error, or 0 pages with an error text. Zero pages without an
// error means that the choice left nothing to print.
PrintOutcome PrintDocument(QPrinter& printer, CMainDoc& document, const Layout::PrintChoice& choice, int savedYear) {
  printer.setDocName(WorkbookName(document));
  const auto print = [&]() {
    return View::PrintWorkbook(printer, document.Forecast(), document.Settings(), choice, savedYear);
  };
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  if (!toFile) {
    const std::optional<int> pages = print();
    if (!pages) return {0, QString("Cannot print on %1.").arg(printer.printerName())};
    return {*pages, {}};
  }
  const QString target = printer.outputFileName();
  // Opened before any page is painted, so a target that cannot be written is reported without
  // doing the work first.
  Files::FileReplacer replacer(Platform::LocalPath(target));
  if (replacer.Error() != 0) return {0, CannotPrintTo(target, replacer.Failure())};
  // The PDF is made in memory, so that a full disk is told as such, not as the printer's failure.
  Files::MemoryFile pdf;
  if (pdf.Path().empty()) return {0, CannotPrintTo(target, {Files::WriteFailure::Kind::System, pdf.Error()})};
  // The printer writes to the memory file's path just for this job.
  printer.setOutputFileName(QString::fromStdString(pdf.Path()));
  const std::optional<int> pages = print();
  // Put back before the result is checked, so that on failure too the printer, which the window
  // keeps between jobs, still names the user's file.
  printer.setOutputFileName(target);
  // A failed paint gives no cause of its own, so it is reported as a general input/output error.
  if (!pages) return {0, CannotPrintTo(target, {Files::WriteFailure::Kind::System, EIO})};
  // Nothing chosen to print leaves the file as it was.
  if (*pages == 0 || (replacer.WriteFrom(pdf.Descriptor()) && replacer.Commit())) return {*pages, {}};
  // Reached when the copy or the commit failed; the commit is not tried after a failed copy.
  return {0, CannotPrintTo(target, replacer.Failure())};
}

// The target is chosen in this order: a name ending in ".pdf" is a file, another name is a
// printer, and an empty name means the default printer or, without one, a PDF in the documents
// folder. False is returned after a message on stderr.
bool PrintFromCommandLine(CMainDoc& document, const QString& printerName) {
  QPrinter printer(QPrinter::HighResolution);
  PrepareLandscape(printer);
  QString pdf;
  if (printerName.endsWith(".pdf", Qt::CaseInsensitive)) {
    pdf = printerName;
  } else if (!printerName.isEmpty()) {
    // Checked before the printer is set, so a mistyped name ends the run instead of printing
    // somewhere else.
    if (QPrinterInfo::printerInfo(printerName).isNull()) {
      std::fprintf(stderr, "vantrell-basic: there is no printer named %s\n", qPrintable(printerName));
      return false;
    }
    printer.setPrinterName(printerName);
  } else if (const QPrinterInfo standard = QPrinterInfo::defaultPrinter(); !standard.isNull()) {
    printer.setPrinterName(standard.printerName());
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(folder);
    pdf = folder + "/" + WorkbookName(document) + ".pdf";
  }
  if (!pdf.isEmpty()) {
    // PDF format together with a file name is what makes PrintDocument take its file branch.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Platform::AbsoluteFileName(pdf));
  }
  Layout::PrintChoice choice{true, true, AnySeriesShown(document.Settings())};
  // A workbook with scenarios or companies to compare prints its Compare page last.
  choice.compare = true;
  // No view exists to supply a year index here, so 0 is passed.
  const PrintOutcome outcome = PrintDocument(printer, document, choice, 0);
  if (!outcome.error.isEmpty()) {
    std::fprintf(stderr, "vantrell-basic: %s\n", Platform::LocalPath(outcome.error).c_str());
    return false;
  }
  // PrintDocument does not treat zero pages as an error, but a command line run that printed
  // nothing has to report failure.
  if (outcome.pages == 0) {
    std::fprintf(stderr, "vantrell-basic: %s has no year to print\n", Platform::LocalPath(document.Title()).c_str());
    return false;
  }
  const QString where = pdf.isEmpty() ? printer.printerName() : QDir::toNativeSeparators(printer.outputFileName());
  std::printf("vantrell-basic: printed %d page%s to %s\n", outcome.pages, outcome.pages == 1 ? "" : "s",
              Platform::LocalPath(where).c_str());
  return true;
}
