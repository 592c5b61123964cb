#include "app/year_commands.h"

#include <algorithm>
#include <memory>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "dialogs/year_add_dlg.h"
#include "dialogs/year_edit_dlg.h"
#include "model/company.h"
#include "model/errors.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "view/shown_page.h"
#include "view/vantrell_bas_view.h"

namespace {

constexpr const char* kMonthsLostQuestion = "Data will be lost in removed Months. Do you wish to continue?";
constexpr const char* kRemoveQuestion = "Are you sure you want to delete the current year?";
constexpr const char* kRemoveFailed = "Failed to Delete";

class YearCommands {
 public:
  YearCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view, Dialog::DialogRunner runDialog)
      : frame_(frame), document_(document), view_(view), runDialog_(std::move(runDialog)) {}

  void AddYear();
  void EditYear(int yearIndex);
  void RemoveYear();
  // The first or the last year is shown.
  bool CanEditYear() const;
  bool CanRemoveYear() const { return CanEditYear() && YearCount() >= 2; }

 private:
  Database::CPERT& Pert() const { return document_.Workbook(); }
  // The years of the copy shown, which every copy has alike: the tabs before "Graphs".
  int YearCount() const { return View::YearCount(Pert(), view_.Copy()); }
  // Every copy has the same years; the one shown stands for them all.
  const Database::CCompany& Company() const {
    const Database::CCompany* shown = Database::ShownCompany(Pert(), view_.Copy());
    if (!shown) Database::ThrowNotFound();
    return *shown;
  }
  Platform::Prompts& Prompts() const { return *document_.Services().prompts; }
  bool Ask(const char* caption, const char* text, Platform::PromptIcon icon) const {
    return Prompts().Ask({caption, text, Platform::PromptButtons::YesNo, icon}) == Platform::PromptAnswer::Yes;
  }
  int RebuildFirstYear(const Dialog::YearFields& fields);
  void Changed(int yearIndex) {
    document_.SetModifiedFlag(true);
    view_.SetYearIndex(yearIndex);
  }

  CMainFrame& frame_;
  CMainDoc& document_;
  CVantrellBasView& view_;
  Dialog::DialogRunner runDialog_;
};

bool YearCommands::CanEditYear() const {
  const int year = view_.YearIndex(), count = YearCount();
  return year >= 0 && year < count && (year == 0 || year == count - 1);
}

void YearCommands::AddYear() {
  const Database::CCompany& company = Company();
  if (company.years.empty()) return;
  const Database::CYear& last = *company.years.back();
  Dialog::YearFields preset;
  preset.yearNumber = last.yearNumber + 1;
  // After a single (possibly short) year the new one starts where it ends; later years keep the
  // last year's start, as the last year is stretched to twelve months first.
  preset.startMonth = company.YearCount() == 1 ? (last.startMonth + last.monthCount) % 12 : last.startMonth;
  preset.monthCount = 12;
  Dialog::CYear_Add_dlg dialog(preset, Prompts(), &frame_);
  if (runDialog_(dialog) != QDialog::Accepted) return;
  const Dialog::YearFields& fields = dialog.Fields();
  if (YearCount() > 1 && Pert().SetLastYearMonthCount(12) != 0) return;
  if (Pert().AddYear(fields.yearNumber, fields.startMonth, fields.monthCount, fields.copyMode) != 0) return;
  Changed(YearCount() - 1);
}

void YearCommands::EditYear(int yearIndex) {
  const Database::CCompany& company = Company();
  if (yearIndex < 0 || yearIndex >= company.YearCount()) return;
  const Database::CYear& year = *company.years[yearIndex];
  const bool first = yearIndex == 0;
  Dialog::CYear_Edit_dlg dialog({year.yearNumber, year.startMonth, year.monthCount}, first, Prompts(), &frame_);
  if (runDialog_(dialog) != QDialog::Accepted) return;
  if (!Ask("Warning", kMonthsLostQuestion, Platform::PromptIcon::Exclamation)) return;
  const Dialog::YearFields& fields = dialog.Fields();
  if (first) {
    if (RebuildFirstYear(fields) != 0) return;
  } else if (yearIndex == company.YearCount() - 1) {
    if (Pert().SetLastYearMonthCount(fields.monthCount) != 0) return;
  }
  Changed(yearIndex);
}

// Builds a new year sequence from the edited first year, as long in months as the old one, carries the
// old figures and balances into it month by month and drops the old years.
int YearCommands::RebuildFirstYear(const Dialog::YearFields& fields) {
  Database::CPERT& pert = Pert();
  const int oldCount = YearCount();
  int totalMonths = 0;
  for (const auto& year : Company().years) totalMonths += year->monthCount;

  int failed = pert.AddYear(fields.yearNumber, fields.startMonth, fields.monthCount, Database::kCopyExpected);
  const int laterStart = (fields.startMonth + fields.monthCount) % 12;
  for (int i = 1, rest = totalMonths - fields.monthCount; !failed && rest > 0; ++i, rest -= 12)
    failed = pert.AddYear(fields.yearNumber + i, laterStart, std::min(rest, 12), Database::kCopyExpected);
  if (failed) {
    // Nothing of the old years has changed yet: dropping the new ones restores the workbook.
    while (YearCount() > oldCount) pert.RemoveYear(oldCount);
    return 1;
  }
  // The carried opening balances are the ones the document's last engine pass computed for the old
  // years; the years appended since come after them, so those balances still hold.
  if (pert.RebaseYears(oldCount) != 0) return 1;
  for (int i = 0; i < oldCount; ++i)
    if (pert.RemoveYear(0) != 0) return 1;
  return 0;
}

void YearCommands::RemoveYear() {
  Database::CObjectAddress address;
  address.year = view_.YearIndex();
  if (!Ask("Confirmation", kRemoveQuestion, Platform::PromptIcon::Question)) return;
  try {
    Pert().RemoveObject(address);
    document_.SetModifiedFlag(true);
  } catch (const Database::ModelError&) {
    Prompts().Ask({"Error", kRemoveFailed, Platform::PromptButtons::Ok, Platform::PromptIcon::Error});
  }
  view_.SetYearIndex(0);
}

}  // namespace

void InstallYearCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view,
                         View::StatementCommands& commands, Dialog::DialogRunner runDialog) {
  auto years = std::make_shared<YearCommands>(frame, document, view, std::move(runDialog));
  frame.SetCommand(Command::AddYear, [years] { years->AddYear(); }, [] { return true; });
  frame.SetCommand(Command::EditYear, [years, &view] { years->EditYear(view.YearIndex()); },
                   [years] { return years->CanEditYear(); });
  frame.SetCommand(Command::RemoveYear, [years] { years->RemoveYear(); }, [years] { return years->CanRemoveYear(); });
  // A double click on a tab edits that year whatever the enable rule says.
  commands.editYear = [years](int yearIndex) { years->EditYear(yearIndex); };
}
