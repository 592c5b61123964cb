// The two Year dialogs: presets, which fields may change, validation and the values they hand back.
#include <gtest/gtest.h>

#include "dialogs/year_add_dlg.h"
#include "dialogs/year_edit_dlg.h"
#include "tests/support/scripted_prompts.h"
#include "tests/dialogs/dialog_script.h"

namespace {

using Dialog::CYear_Add_dlg;
using Dialog::CYear_Edit_dlg;
using Dialog::YearFields;
using namespace TestSupport;

TEST(YearEditDlg, ShowsThePresetAndLetsOnlyTheFirstYearChangeNumberAndStart) {
  TestSupport::ScriptedPrompts prompts;
  // The same preset is opened once as the first year and once as a later one; only the first may
  // change its number and start month.
  for (bool first : {true, false}) {
    // The preset is year number, zero-based start month and month count, so 3 shows as "Apr".
    CYear_Edit_dlg dialog({2010, 3, 9}, first, prompts);
    EXPECT_EQ(dialog.windowTitle(), "Year");
    EXPECT_EQ(Control<QLineEdit>(dialog, "yearEdit")->text(), "2010");
    EXPECT_EQ(Control<QComboBox>(dialog, "startMonthList")->currentText(), "Apr");
    EXPECT_EQ(Control<QComboBox>(dialog, "startMonthList")->count(), 12);
    EXPECT_EQ(Control<QLineEdit>(dialog, "monthCountEdit")->text(), "9");
    EXPECT_EQ(Control<QLineEdit>(dialog, "yearEdit")->isEnabled(), first);
    EXPECT_EQ(Control<QComboBox>(dialog, "startMonthList")->isEnabled(), first);
    EXPECT_TRUE(Control<QLineEdit>(dialog, "monthCountEdit")->isEnabled());
  }
}

TEST(YearEditDlg, OkHandsBackTheValuesEntered) {
  TestSupport::ScriptedPrompts prompts;
  CYear_Edit_dlg dialog({2010, 3, 12}, true, prompts);
  dialog.show();
  // Spaces around the number are accepted and don't reach the result.
  Type(dialog, "yearEdit", " 2011 ");
  Choose(dialog, "startMonthList", 6);
  Type(dialog, "monthCountEdit", "6");
  Click(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.Fields().yearNumber, 2011);
  EXPECT_EQ(dialog.Fields().startMonth, 6);
  EXPECT_EQ(dialog.Fields().monthCount, 6);
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST(YearEditDlg, RefusesNumbersOutOfRangeOrNotWholeAndStaysOpen) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  // The cases take the values just outside each end of both ranges, then text that is not a whole
  // number: a stray letter, an empty field and a decimal fraction.
  const Case cases[] = {
      {"yearEdit", "3001", "Enter an integer between 1950 and 3000."},
      {"yearEdit", "1949", "Enter an integer between 1950 and 3000."},
      {"yearEdit", "20x1", "Enter an integer."},
      {"yearEdit", "", "Enter an integer."},
      {"monthCountEdit", "0", "Enter an integer between 1 and 12."},
      {"monthCountEdit", "13", "Enter an integer between 1 and 12."},
      {"monthCountEdit", "6.5", "Enter an integer."},
  };
  for (const Case& c : cases) {
    // A new recorder for each case makes the count of one message exact.
    TestSupport::ScriptedPrompts prompts;
    CYear_Edit_dlg dialog({2010, 3, 12}, true, prompts);
    dialog.show();
    Type(dialog, c.field, c.text);
    Click(dialog, "okButton");
    EXPECT_TRUE(StaysOpen(dialog)) << c.field << " " << c.text;
    ASSERT_EQ(prompts.Asked().size(), 1u) << c.text;
    EXPECT_EQ(prompts.Asked()[0].text, c.message);
    EXPECT_EQ(prompts.Asked()[0].caption, "Vantrell Basic");
    // The refused text is left selected, so the user can type over it straight away. For the empty
    // field both sides are empty.
    EXPECT_EQ(Control<QLineEdit>(dialog, c.field)->selectedText(), c.text);
    // A refused OK leaves the returned values at the preset, even when the month count was the bad
    // field.
    EXPECT_EQ(dialog.Fields().monthCount, 12);
  }
}

TEST(YearAddDlg, OffersBlankOrPriorYearWithOnlyTheMonthCountToChoose) {
  TestSupport::ScriptedPrompts prompts;
  CYear_Add_dlg dialog({2011, 0, 12}, prompts);
  dialog.show();
  auto* copyFrom = Control<QComboBox>(dialog, "copyFromList");
  ASSERT_EQ(copyFrom->count(), 2);
  EXPECT_EQ(copyFrom->itemText(0), "Blank");
  EXPECT_EQ(copyFrom->itemText(1), "Prior Year");
  EXPECT_EQ(copyFrom->currentIndex(), 0);
  EXPECT_FALSE(Control<QLineEdit>(dialog, "yearEdit")->isEnabled());
  EXPECT_FALSE(Control<QComboBox>(dialog, "startMonthList")->isEnabled());
  // Index 1, "Prior Year", comes back as kCopyExpected. Index 0, "Blank", is the default and
  // corresponds to kCopyNoFigures.
  Choose(dialog, "copyFromList", 1);
  // 14 is refused first and then corrected in the same dialog, which shows that a failed OK does
  // not stop a later one and that the copy choice survives it.
  Type(dialog, "monthCountEdit", "14");
  Click(dialog, "okButton");
  ASSERT_TRUE(StaysOpen(dialog));
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{"Enter an integer between 1 and 12."});
  Type(dialog, "monthCountEdit", "3");
  Click(dialog, "okButton");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const YearFields& fields = dialog.Fields();
  EXPECT_EQ(fields.yearNumber, 2011);
  EXPECT_EQ(fields.startMonth, 0);
  EXPECT_EQ(fields.monthCount, 3);
  EXPECT_EQ(fields.copyMode, Database::kCopyExpected);
}

TEST(YearAddDlg, CancelKeepsThePreset) {
  TestSupport::ScriptedPrompts prompts;
  CYear_Add_dlg dialog({2011, 4, 12}, prompts);
  dialog.show();
  Type(dialog, "monthCountEdit", "3");
  Choose(dialog, "copyFromList", 1);
  Click(dialog, "cancelButton");
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The changed controls are not read on cancel, so both values are still the ones from before the
  // edits.
  EXPECT_EQ(dialog.Fields().monthCount, 12);
  EXPECT_EQ(dialog.Fields().copyMode, Database::kCopyNoFigures);
}

}  // namespace
