/*
 * Lets the user choose which set of figures the view shows, set the month up to which figures are
 * actual, and import a bank statement into them. InstallActualsCommands makes one ActualsCommands
 * object and registers handlers with the frame that share it. A chosen set goes to the view, the
 * menu checks and the user's profile. The two editing commands run their dialogs first, then
 * change the workbook through the Actuals and Import functions, and mark the document modified
 * only when something was changed.
 */
#include "app/actuals_commands.h"

#include <QAction>
#include <QActionGroup>
#include <QFileInfo>
#include <array>
#include <memory>
#include <utility>

#include "app/command_ids.h"
#include "app/document_messages.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "dialogs/actuals_up_to_dlg.h"
#include "dialogs/import_bank_statement_dlg.h"
#include "dialogs/match_line_dlg.h"
#include "model/actuals.h"
#include "model/bank_statement_import.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "platform/file_reader.h"
#include "platform/profile_settings.h"
#include "view/layout/figure_set.h"
#include "view/vantrell_bas_view.h"

namespace {

using Layout::FigureSet;
using Platform::PromptButtons;
using Platform::PromptIcon;

// The one table behind the check marks, the radio group and the handlers: a further set needs an
// entry here and a larger array size.
constexpr std::array<std::pair<int, FigureSet>, 3> kFigureCommands = {{{Command::ShowExpected, FigureSet::kExpected},
                                                                       {Command::ShowActual, FigureSet::kActual},
                                                                       {Command::ShowVariance, FigureSet::kVariance}}};
// The problems listed one by one; the rest are counted.
constexpr int kListedProblems = 10;

QString Rows(std::size_t count) { return count == 1 ? QString("1 row") : QString("%1 rows").arg(count); }

// What an import that went through did, in the user's words.
QString ImportReport(const Import::ImportOutcome& outcome) {
  // This line appears even when no row went in, while each later one appears only when its list
  // has entries. Three rows imported and one skipped give "Imported 3 rows into the actual
  // figures." and "1 row skipped."
  QString text = QString("Imported %1 into the actual figures.").arg(Rows(outcome.imported.size()));
  if (!outcome.outsideYears.empty())
    text +=
        QString("\n%1 dated outside every year of the workbook: not imported.").arg(Rows(outcome.outsideYears.size()));
  if (!outcome.skipped.empty()) text += QString("\n%1 skipped.").arg(Rows(outcome.skipped.size()));
  if (!outcome.alreadyImported.empty())
    text += QString("\n%1 imported before: left out.").arg(Rows(outcome.alreadyImported.size()));
  if (!outcome.newMatchings.empty())
    text += QString("\n%1 new %2 remembered.")
                .arg(outcome.newMatchings.size())
                .arg(outcome.newMatchings.size() == 1 ? "matching" : "matchings");
  return text;
}

QString ProblemsReport(const QString& fileName, const std::vector<Import::RowProblem>& problems) {
  QString text = QString("The bank statement %1 cannot be imported:").arg(fileName);
  // Twelve problems give ten lines and "... and 2 more."; exactly ten give no closing count.
  for (std::size_t i = 0; i < problems.size() && i < static_cast<std::size_t>(kListedProblems); ++i) {
    const QString message = QString::fromStdString(problems[i].message);
    // A problem whose line is zero or less belongs to no single line and stands without the
    // prefix. The message is filled in last, so a percent sign inside it is not taken for a
    // placeholder.
    text += problems[i].line > 0 ? QString("\nLine %1: %2").arg(problems[i].line).arg(message) : "\n" + message;
  }
  if (problems.size() > static_cast<std::size_t>(kListedProblems))
    text += QString("\n... and %1 more.").arg(problems.size() - kListedProblems);
  return text + "\nNothing was imported.";
}

// Holds references only, so the frame, the document and the view must outlive the handlers that
// keep this object.
class ActualsCommands {
 public:
  ActualsCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, Dialog::DialogRunner runDialog)
      : frame_(frame), document_(document), view_(view), runDialog_(std::move(runDialog)) {}

  // The set remembered for the user, shown and checked.
  void ShowRememberedFigures();
  void ShowFigures(FigureSet figures);
  void ActualsUpTo();
  void ImportBankStatement();
  // A real copy with years is shown: the weighted and consolidated figures are computed.
  bool CanEditFigures() const {
    // There may be no shown company, so the pointer is tested before its years. Company()
    // dereferences the same result without a test and relies on this check.
    const Database::CCompany* company = Database::ShownCompany(Pert(), view_.Copy());
    return company && company->YearCount() > 0 && !view_.Copy().Computed();
  }

 private:
  Database::CPERT& Pert() const { return document_.Workbook(); }
  // The commands run only while CanEditFigures holds.
  const Database::CCompany& Company() const { return *Database::ShownCompany(Pert(), view_.Copy()); }
  void Tell(const QString& caption, const QString& text, PromptIcon icon) const {
    document_.Services().prompts->Ask({caption, text, PromptButtons::Ok, icon});
  }
  CMainFrame& frame_;
  CMainDoc& document_;
  CVantrellBasView& view_;
  Dialog::DialogRunner runDialog_;
};

void ActualsCommands::ShowRememberedFigures() {
  FigureSet remembered = FigureSet::kExpected;
  // Without a profile, or with a stored word that names no set, the expected figures are shown.
  if (Platform::ProfileSettings* profile = document_.Services().profile)
    remembered = Layout::FigureSetOfWord(profile->ReadString(Platform::kSectionSettings, kFigureSetEntry).toStdString())
                     .value_or(FigureSet::kExpected);
  view_.SetFigureSet(remembered);
  for (const auto& [id, set] : kFigureCommands) frame_.Action(id)->setChecked(set == remembered);
}

void ActualsCommands::ShowFigures(FigureSet figures) {
  for (const auto& [id, set] : kFigureCommands) frame_.Action(id)->setChecked(set == figures);
  view_.SetFigureSet(figures);
  // The set is stored as a word, which ShowRememberedFigures turns back into a set. Without a
  // profile the choice still takes effect but is not remembered.
  if (Platform::ProfileSettings* profile = document_.Services().profile)
    profile->WriteString(Platform::kSectionSettings, kFigureSetEntry,
                         QString::fromUtf8(Layout::FigureSetWord(figures)));
}

void ActualsCommands::ActualsUpTo() {
  Dialog::CActuals_Up_To_Dlg dialog(Dialog::ActualsUpToStateOf(Company()), &frame_);
  if (runDialog_(dialog) != QDialog::Accepted) return;
  const std::optional<Actuals::YearMonth> chosen = dialog.State().upTo;
  // Pressing OK on the month already in force, or on none when none was set, leaves the document
  // unmodified.
  if (chosen == Actuals::ActualsUpTo(Company())) return;
  // No month chosen means the limit is removed; otherwise a result other than 0 is a failure,
  // which is reported and returns before the document is marked as modified.
  if (!chosen) {
    Actuals::ClearActualsUpTo(Pert(), view_.CompanyIndex());
  } else if (Actuals::SetActualsUpTo(Pert(), view_.CompanyIndex(), *chosen) != 0) {
    Tell("Error", "Failed to set the month the actual figures are in up to", PromptIcon::Error);
    return;
  }
  document_.SetModifiedFlag(true);
}

void ActualsCommands::ImportBankStatement() {
  const QString path = document_.Services().fileDialogs->AskOpenPath(
      {"Bank Statements (*.csv *.ofx *.qfx *.qif *.xml *.txt)", ".csv"});
  if (path.isEmpty()) return;
  std::vector<std::uint8_t> bytes;
  // The file is read once, and the same bytes serve the settings dialog and the import, so a file
  // that changes on disk in between cannot make the two disagree.
  if (const Platform::IoError error = Platform::ReadWholeFile(path, bytes)) {
    Tell(DocumentMessages::kCaption, DocumentMessages::OpenFailure(error, QFileInfo(path).fileName()),
         PromptIcon::Exclamation);
    return;
  }
  // The dialog opens with the settings remembered for this company, and nothing in the workbook is
  // touched until it is accepted.
  Dialog::CImport_Bank_Statement_Dlg settings(
      Dialog::ImportStatementStateOf(QFileInfo(path).fileName(), bytes, Import::RememberedSettings(Company())),
      &frame_);
  if (runDialog_(settings) != QDialog::Accepted) return;
  // The choices are gathered once, before the import starts, so each question offers the same
  // list. The callback captures locals by reference and may be used only during the import call
  // below.
  const std::vector<Dialog::MatchChoice> lines = Dialog::MatchChoicesOf(Company());
  const auto ask = [&](const std::string& description) {
    Dialog::CMatch_Line_Dlg question({QString::fromStdString(description), lines, -1}, &frame_);
    // The runner's result is not looked at: whatever Answer() holds after the dialog closes goes
    // back to the import.
    runDialog_(question);
    return question.Answer();
  };
  const Import::ImportOutcome outcome =
      Import::ImportBankStatement(Pert(), view_.CompanyIndex(), bytes, settings.State().settings, ask);
  // Only kImported marks the document as modified. Cancelling ends without a message, since the
  // user asked for it; the other outcomes say that nothing was imported.
  switch (outcome.status) {
    case Import::ImportStatus::kImported:
      // The rows, the new matchings and the settings are one change, undone as one.
      document_.SetModifiedFlag(true);
      Tell(DocumentMessages::kCaption, ImportReport(outcome), PromptIcon::Information);
      return;
    case Import::ImportStatus::kAlreadyImported:
      Tell("Error", "This bank statement has been imported into the workbook before.\nNothing was imported.",
           PromptIcon::Error);
      return;
    case Import::ImportStatus::kMalformed:
      Tell("Error", ProblemsReport(QFileInfo(path).fileName(), outcome.problems), PromptIcon::Error);
      return;
    case Import::ImportStatus::kCancelled:
      return;
    case Import::ImportStatus::kFailed:
      Tell("Error", QString::fromStdString(outcome.message) + "\nNothing was imported.", PromptIcon::Error);
      return;
  }
}

}  // namespace

void InstallActualsCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view,
                            Dialog::DialogRunner runDialog) {
  // Each handler holds a copy of this pointer, so the object lives as long as a handler that uses
  // it.
  auto commands = std::make_shared<ActualsCommands>(frame, document, view, std::move(runDialog));
  // Radio entries: one of the three is checked at a time.
  auto* group = new QActionGroup(&frame);
  // The actions must be checkable before ShowRememberedFigures runs below, as a check mark has no
  // effect on an action that is not.
  for (const auto& [id, figures] : kFigureCommands) {
    frame.Action(id)->setCheckable(true);
    group->addAction(frame.Action(id));
    frame.SetCommand(
        id, [commands, figures] { commands->ShowFigures(figures); }, [] { return true; });
  }
  commands->ShowRememberedFigures();
  // CanEditFigures is the condition of both editing commands, because their handlers call
  // Company().
  frame.SetCommand(
      Command::ActualsUpTo, [commands] { commands->ActualsUpTo(); }, [commands] { return commands->CanEditFigures(); });
  frame.SetCommand(
      Command::ImportBankStatement, [commands] { commands->ImportBankStatement(); },
      [commands] { return commands->CanEditFigures(); });
}
