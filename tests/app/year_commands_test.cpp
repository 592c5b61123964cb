// Add Year, Edit Year and Remove Year driven through the frame's actions and the Year dialogs, with
// the workbook and its statement checked afterwards.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "app/undo_history.h"
#include "model/item.h"
#include "model/line_types.h"
#include "model/workbook_file.h"
#include "tests/app/editing_commands_fixture.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/statement_builder.h"

namespace {

using Platform::PromptAnswer;
using namespace TestSupport;

// Old figure of calendar month m of the income line "Sales".
Database::Money Old(int m) { return 100 * (m + 1); }

// One year with "Sales" earning Old(m) in every month of its span.
Database::CPERT YearWithSales(int number, int start, int count) {
  Database::CPERT pert = NewWorkbook(number, start, count);
  pert.AddLine("Sales", Database::kIncome);
  // The line is added before the walk over the companies, so GetLine(kIncome, 0) finds it in year
  // 0 of each company visited. The cast is to a reference, so a line of another type throws
  // instead of passing unnoticed.
  pert.ForEachCompany([](Database::CCompany& company) {
    Database::CYear& year = company.GetYear(0);
    auto& sales = dynamic_cast<Item::CItem&>(year.GetLine(Database::kIncome, 0));
    // m is a calendar month with January as 0, not a position in the year. Old(m) is never zero,
    // so a month that lost its figure differs from one that kept it: a span of six months from 6
    // gets 700 to 1200, and months 0 to 5 are left alone.
    for (int m = 0; m < 12; ++m)
      if (year.InSpan(m)) sales.SetMonth(m, Old(m), 0, 0, 0);
  });
  return pert;
}

// The three values that identify a year in these tests. The start counts from 0 for January, so 3
// is April. The defaulted comparison lets whole lists of years be compared in one check, which
// also catches a year too many or too few.
struct Span {
  int number, start, count;
  friend bool operator==(const Span&, const Span&) = default;
};

// Reads the years in model order, so a comparison with the result checks their order too.
std::vector<Span> Years(const Database::CPERT& pert) {
  std::vector<Span> spans;
  for (int y = 0; y < pert.YearCount(); ++y) {
    const Database::CYear& year = YearOf(pert, y);
    spans.push_back({year.yearNumber, year.startMonth, year.monthCount});
  }
  return spans;
}

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of Span.
// Without it a failed comparison prints raw bytes instead of the three numbers.
void PrintTo(const Span& span, std::ostream* out) {
  *out << "{" << span.number << ", " << span.start << ", " << span.count << "}";
}

// Fills the Year dialog and presses OK.
EditingCommandsTest::Script Enter(std::optional<int> number, std::optional<int> start, int count, int copyMode = -1) {
  // The values are captured by copy because the script runs when the dialog opens, long after
  // Enter has returned. A field given as nullopt is left as the dialog set it, which the tests
  // need where the year and start month are disabled.
  return [=](QDialog& dialog) {
    if (number) Type(dialog, "yearEdit", QString::number(*number));
    if (start) Choose(dialog, "startMonthList", *start);
    // The default of -1 leaves the copy list alone; 0 or more is the row to choose.
    if (copyMode >= 0) Choose(dialog, "copyFromList", copyMode);
    Type(dialog, "monthCountEdit", QString::number(count));
    Click(dialog, "okButton");
  };
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class YearCommandsTest : public EditingCommandsTest {};

// The worked examples of editing the only year: the months are kept, and the figures of the months the
// old and the new sequence share are carried over.
TEST_F(YearCommandsTest, EditingTheFirstYearRebuildsTheSequenceKeepingTheMonthsThatOverlap) {
  // The workbook starts with the single year `old`, the dialog is filled with `edited`, and
  // `years` is the whole sequence expected afterwards.
  struct Case {
    const char* name;
    Span old, edited;
    std::vector<Span> years;
    // For each new year, the calendar months that keep the old figures; every other month is zero.
    std::vector<std::vector<int>> kept;
  };
  // Twelve months are spread again from the new start. Nine months from April end with December (3
  // + 9 = 12), so the remaining 12 - 9 = 3 start in January of the next year. Six months from
  // April end before month 9, where the second year of six starts. Where the start moves later,
  // the months before it now lie beyond the old end and are zero.
  const Case cases[] = {
      {"nine months of an April year, then the rest", {2010, 3, 12}, {2010, 3, 9},
       {{2010, 3, 9}, {2011, 0, 3}}, {{3, 4, 5, 6, 7, 8, 9, 10, 11}, {0, 1, 2}}},
      {"a January year moved to April", {2011, 0, 12}, {2011, 3, 12}, {{2011, 3, 12}},
       {{3, 4, 5, 6, 7, 8, 9, 10, 11}}},
      {"an April year started three months later", {2010, 3, 12}, {2010, 6, 12}, {{2010, 6, 12}},
       {{6, 7, 8, 9, 10, 11, 0, 1, 2}}},
      {"twelve months cut to six leave a second year of six", {2011, 3, 12}, {2011, 3, 6},
       {{2011, 3, 6}, {2012, 9, 6}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UseWorkbook(YearWithSales(c.old.number, c.old.start, c.old.count));
    // Cleared after the workbook is set, so that the modified flag checked below comes from the
    // edit.
    document->SetModifiedFlag(false);
    ASSERT_TRUE(Enabled(Command::EditYear));
    // Queued before Run, because the dialog is filled in while the command is running. Capturing
    // `c` by reference is sound here since the script runs within the same pass of the loop.
    scripts.push_back([&](QDialog& dialog) {
      EXPECT_EQ(Control<QLineEdit>(dialog, "yearEdit")->text(), QString::number(c.old.number));
      EXPECT_EQ(Control<QComboBox>(dialog, "startMonthList")->currentIndex(), c.old.start);
      EXPECT_TRUE(Control<QLineEdit>(dialog, "yearEdit")->isEnabled());
      Enter(c.edited.number, c.edited.start, c.edited.count)(dialog);
    });
    // The cases share one fixture, so prompts recorded by the previous case are dropped to make
    // the count of one hold in each pass.
    prompts.Clear();
    prompts.Script({PromptAnswer::Yes});
    Run(Command::EditYear);
    // Must stop the test on failure, as the next lines index the first prompt.
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_EQ(prompts.Asked()[0].caption, "Warning");
    EXPECT_EQ(prompts.Asked()[0].text, "Data will be lost in removed Months. Do you wish to continue?");
    EXPECT_EQ(prompts.Asked()[0].buttons, Platform::PromptButtons::YesNo);
    EXPECT_EQ(Years(Pert()), c.years);
    EXPECT_TRUE(document->IsModified());
    // Runs over the kept lists, not over the years: the last case has none, so it checks the spans
    // and the prompt but no figures.
    for (std::size_t y = 0; y < c.kept.size(); ++y) {
      const Item::CItem& sales = LineOf(Pert(), static_cast<int>(y), Database::kIncome, 0);
      for (int m = 0; m < 12; ++m) {
        // For the April year moved to July, month 1 is in the list and must hold 200, while month
        // 4 is not and must be 0.
        const bool kept = std::find(c.kept[y].begin(), c.kept[y].end(), m) != c.kept[y].end();
        EXPECT_EQ(sales.expected[m], kept ? Old(m) : 0) << "year " << y << " month " << m;
      }
      // The statement shows the year's months in order with the carried figures.
      Pert().Recalculate();
      const Layout::StatementPage page = Layout::BuildStatement(Pert(), {}, static_cast<int>(y));
      EXPECT_EQ(page.monthCount, c.years[y].count);
      EXPECT_EQ(page.months.front(), c.years[y].start);
      Database::Money sum = 0;
      // The row total covers the carried figures alone, as the other months are zero. In the first
      // case this gives 400 + 500 + ... + 1200 = 7200 for the first year and 100 + 200 + 300 = 600
      // for the second.
      for (int m : c.kept[y]) sum += Old(m);
      const auto row = std::find_if(page.rows.begin(), page.rows.end(),
                                    [](const Layout::StatementRow& r) { return r.label == "Sales"; });
      // Guards the dereference of `row` below.
      ASSERT_NE(row, page.rows.end());
      EXPECT_EQ(row->total, sum);
    }
  }
}

TEST_F(YearCommandsTest, EditingTheLastYearChangesOnlyItsMonthCountAndAMiddleYearNothing) {
  Database::CPERT pert = YearWithSales(2010, 3, 12);
  // Copying the expected figures gives the later years the same Sales as the first, which is why
  // Old(m) can be checked in year 2 below.
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  pert.AddYear(2012, 3, 12, Database::kCopyExpected);
  UseWorkbook(std::move(pert));
  // The command acts on the year shown, so the last year must be on screen before it runs.
  ShowYear(2);
  scripts.push_back([](QDialog& dialog) {
    EXPECT_FALSE(Control<QLineEdit>(dialog, "yearEdit")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(dialog, "startMonthList")->isEnabled());
    Enter(std::nullopt, std::nullopt, 4)(dialog);
  });
  prompts.Script({PromptAnswer::Yes});
  Run(Command::EditYear);
  // Four months from April are 3 to 6, so month 6 still holds 700 and month 7, the first one cut,
  // is zero.
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2010, 3, 12}, {2011, 3, 12}, {2012, 3, 4}}));
  EXPECT_EQ(LineOf(Pert(), 2, Database::kIncome, 0).expected[6], Old(6));
  EXPECT_EQ(LineOf(Pert(), 2, Database::kIncome, 0).expected[7], 0);

  // A middle year is reached only by a double click on its tab, and nothing changes.
  ShowYear(1);
  EXPECT_FALSE(Enabled(Command::EditYear));
  document->SetModifiedFlag(false);
  scripts.push_back(Enter(std::nullopt, std::nullopt, 6));
  prompts.Script({PromptAnswer::Yes});
  // Calls the handler directly, since the action is disabled for this year. The script asks for
  // six months and the prompt is answered Yes, yet the spans stay as they were; the document is
  // still expected to be marked modified.
  commands.editYear(1);
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2010, 3, 12}, {2011, 3, 12}, {2012, 3, 4}}));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(YearCommandsTest, EditYearAnsweredNoOrCancelledChangesNothing) {
  UseWorkbook(YearWithSales(2010, 3, 12));
  document->SetModifiedFlag(false);
  // Two ways out are tried in turn: OK in the dialog followed by No at the warning, then Cancel in
  // the dialog itself.
  scripts.push_back(Enter(2011, 0, 6));
  prompts.Script({PromptAnswer::No});
  Run(Command::EditYear);
  scripts.push_back([](QDialog& dialog) { Click(dialog, "cancelButton"); });
  Run(Command::EditYear);
  // The prompts are not cleared between the two runs, so a total of one shows that cancelling the
  // dialog asks nothing.
  EXPECT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2010, 3, 12}}));
  EXPECT_EQ(LineOf(Pert(), 0, Database::kIncome, 0).expected[0], Old(0));
  EXPECT_FALSE(document->IsModified());
}

TEST_F(YearCommandsTest, EditingTheFirstYearIsOneStepThatUndoesAndRedoesByteForByte) {
  UseWorkbook(YearWithSales(2010, 3, 12));
  emit document->documentChanged({.replaced = true});  // the history starts from this workbook
  // The workbook as its file holds it, apart from the time each mark stamps.
  auto bytes = [this] {
    Database::DocumentSettings settings = document->Settings();
    // Any fixed value would do, as long as both sides of a comparison use it. It is set on a copy,
    // so the document keeps its own time.
    settings.lastModified = -1;
    return Database::WriteWorkbook(settings, Pert());
  };
  const std::vector<uint8_t> before = bytes();
  scripts.push_back(Enter(2010, 3, 9));
  prompts.Script({PromptAnswer::Yes});
  Run(Command::EditYear);
  // Stops the test if the edit did not happen, because undoing nothing would also give back the
  // same bytes.
  ASSERT_EQ(Years(Pert()), (std::vector<Span>{{2010, 3, 9}, {2011, 0, 3}}));
  const std::vector<uint8_t> edited = bytes();
  // The edit turns one year into two but must count as a single step.
  ASSERT_EQ(document->History().Count(), 1);
  EXPECT_EQ(document->History().UndoName(), "Edit Year");
  document->History().Undo();
  EXPECT_EQ(bytes(), before);
  document->History().Redo();
  EXPECT_EQ(bytes(), edited);
}

TEST_F(YearCommandsTest, AddYearAfterAShortFirstYearStartsWhereItEndsAndKeepsItShort) {
  UseWorkbook(YearWithSales(2010, 6, 6));
  scripts.push_back([](QDialog& dialog) {
    // The first year covers months 6 to 11, so the dialog offers January of the next number. The
    // short year is not stretched to twelve months, unlike a short last year that follows another.
    EXPECT_EQ(Control<QLineEdit>(dialog, "yearEdit")->text(), "2011");
    EXPECT_EQ(Control<QComboBox>(dialog, "startMonthList")->currentText(), "Jan");
    EXPECT_EQ(Control<QLineEdit>(dialog, "monthCountEdit")->text(), "12");
    EXPECT_EQ(Control<QComboBox>(dialog, "copyFromList")->currentText(), "Blank");
    Click(dialog, "okButton");
  });
  Run(Command::AddYear);
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2010, 6, 6}, {2011, 0, 12}}));
  // The first year earns 700 in month 6, so zero here shows that "Blank" copied no figures.
  EXPECT_EQ(LineOf(Pert(), 1, Database::kIncome, 0).expected[6], 0);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(statementView->YearIndex(), 1);
}

TEST_F(YearCommandsTest, AddYearStretchesAShortLastYearFirstAndCopiesThePriorYearWhenAsked) {
  Database::CPERT pert = YearWithSales(2010, 3, 12);
  pert.AddYear(2011, 3, 6, Database::kCopyExpected);
  UseWorkbook(std::move(pert));
  scripts.push_back([](QDialog& dialog) {
    // The last year has six months from April. The dialog already offers April 2012, the start
    // that follows once 2011 is counted as a full twelve months.
    EXPECT_EQ(Control<QLineEdit>(dialog, "yearEdit")->text(), "2012");
    EXPECT_EQ(Control<QComboBox>(dialog, "startMonthList")->currentText(), "Apr");
    Enter(std::nullopt, std::nullopt, 12, 1)(dialog);
  });
  Run(Command::AddYear);
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2010, 3, 12}, {2011, 3, 12}, {2012, 3, 12}}));
  // Month 4 lies in the first six months of 2011, so its 500 was there before the stretch and
  // passes from 2010 through 2011 to 2012.
  EXPECT_EQ(LineOf(Pert(), 2, Database::kIncome, 0).expected[4], Old(4));
  EXPECT_EQ(statementView->YearIndex(), 2);
  // One title means the stretch of 2011 opened no dialog of its own.
  EXPECT_EQ(dialogTitles, QStringList{"Year"});
}

TEST_F(YearCommandsTest, AddYearCancelledChangesNothing) {
  UseWorkbook(YearWithSales(2010, 3, 12));
  document->SetModifiedFlag(false);
  // No script is queued, so nothing fills in the dialog or presses OK.
  Run(Command::AddYear);
  EXPECT_EQ(Pert().YearCount(), 1);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(YearCommandsTest, EditAndRemoveAreOfferedOnlyForTheFirstAndLastYear) {
  UseWorkbook(YearWithSales(2010, 3, 12));
  EXPECT_TRUE(Enabled(Command::AddYear));
  EXPECT_TRUE(Enabled(Command::EditYear));
  // The only year in a workbook can be edited but not removed.
  EXPECT_FALSE(Enabled(Command::RemoveYear));
  Pert().AddYear(2011, 3, 12, Database::kCopyExpected);
  Pert().AddYear(2012, 3, 12, Database::kCopyExpected);
  struct Case {
    int shown;
    bool edit, remove;
  };
  // Years 0 to 2 exist, so index 3 shows something past the last year. Adding a year stays
  // available there too.
  for (const Case& c : {Case{0, true, true}, Case{1, false, false}, Case{2, true, true}, Case{3, false, false}}) {
    ShowYear(c.shown);
    EXPECT_EQ(Enabled(Command::EditYear), c.edit) << c.shown;
    EXPECT_EQ(Enabled(Command::RemoveYear), c.remove) << c.shown;
    EXPECT_TRUE(Enabled(Command::AddYear));
  }
}

TEST_F(YearCommandsTest, RemoveYearAsksAndShowsTheFirstYearAfterwards) {
  Database::CPERT pert = YearWithSales(2010, 3, 12);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  pert.AddYear(2012, 3, 12, Database::kCopyExpected);
  UseWorkbook(std::move(pert));
  document->SetModifiedFlag(false);
  ShowYear(2);
  prompts.Script({PromptAnswer::No});
  Run(Command::RemoveYear);
  EXPECT_EQ(Pert().YearCount(), 3);
  EXPECT_FALSE(document->IsModified());
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Confirmation");
  EXPECT_EQ(prompts.Asked()[0].text, "Are you sure you want to delete the current year?");

  prompts.Script({PromptAnswer::Yes});
  Run(Command::RemoveYear);
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2010, 3, 12}, {2011, 3, 12}}));
  EXPECT_TRUE(document->IsModified());
  // The view falls back to the first year, so the next Remove Year takes 2010 and leaves 2011. One
  // year then remains and the command is disabled.
  EXPECT_EQ(statementView->YearIndex(), 0);
  prompts.Script({PromptAnswer::Yes});
  Run(Command::RemoveYear);
  EXPECT_EQ(Years(Pert()), (std::vector<Span>{{2011, 3, 12}}));
  EXPECT_FALSE(Enabled(Command::RemoveYear));
}

TEST_F(YearCommandsTest, RemoveYearThatTheModelRefusesIsReportedAndNotMarkedModified) {
  // One scenario with two companies, so that the companies can be made to disagree about their
  // years.
  Database::CPERT pert = NewWorkbook(2010, 3, 12, 1, 2);
  pert.AddYear(2011, 3, 12, Database::kCopyExpected);
  // A damaged workbook: the second company lacks the last year.
  pert.GetView(0).GetScenario(0).GetCompany(1).years.pop_back();
  UseWorkbook(std::move(pert));
  document->SetModifiedFlag(false);
  ShowYear(1);
  // Two answers are needed: Yes to the confirmation, then Ok to the error that follows the
  // refusal.
  prompts.Script({PromptAnswer::Yes, PromptAnswer::Ok});
  Run(Command::RemoveYear);
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_EQ(prompts.Asked()[1], (Platform::PromptRequest{"Error", "Failed to Delete", Platform::PromptButtons::Ok,
                                                         Platform::PromptIcon::Error}));
  EXPECT_FALSE(document->IsModified());
  // The view returns to the first year even though nothing was removed.
  EXPECT_EQ(statementView->YearIndex(), 0);
}

TEST_F(YearCommandsTest, TheYearTabMenuOffersTheYearCommands) {
  // The caller owns the menu. The texts are compared as stored, with the mnemonic mark and the tab
  // that sets off the shortcut.
  std::unique_ptr<QMenu> menu = frame->ContextMenu(CVantrellBasFrame::ContextArea::YearTab);
  QStringList texts;
  for (QAction* action : menu->actions()) texts << action->text();
  EXPECT_EQ(texts, (QStringList{"Add &Year \tAlt+Y", "Edit Year \tAlt+Shift+Y", "Remove Year \tCtrl+Alt+Shift+Y"}));
  EXPECT_TRUE(frame->Action(Command::AddYear)->isEnabled());
}

}  // namespace
