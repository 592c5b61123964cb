/*
 * Checks how a number field formats, reads and refuses the text of an amount. The static functions
 * run over tables of text first; real fields are then driven by QTest key events. Typing leaves
 * the raw text in place until Reformat runs or the focus moves on. The later tests create widgets
 * and use the clipboard, so a QApplication has to exist before they run.
 */
#include "view/number_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Reformatting is lenient: "$" and "," are dropped, the number at the front counts and the rest is
// ignored, so "1,2,3" gives 123.00. With no number at the front, as in "--5", the result is 0.00.
TEST(NumberEditFormat, ShowsTwoDecimalsAndSeparators) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"", "0.00"},
      {"999.999", "1,000.00"},  // rounded to two decimals first, then separated
      {"-1234", "-1,234.00"},
      {"-123", "-123.00"},      // the sign is no digit: no separator
      {"-999999", "-999,999.00"},
      {"123456", "123,456.00"},
      {"1234567.891", "1,234,567.89"},
      {"$1,000", "1,000.00"},
      {"1,234.5", "1,234.50"},
      {"1,2,3", "123.00"},
      {"  42", "42.00"},
      {"+7", "7.00"},
      {".5", "0.50"},
      {"12abc", "12.00"},       // the number in front of the letters
      {"abc", "0.00"},
      {"--5", "0.00"},
      {"1e3", "1,000.00"},
      {"2e", "2.00"},           // an exponent without digits is not part of the number
      {"9999999999.99", "9,999,999,999.99"},
  };
  for (const auto& c : cases) EXPECT_EQ(CNumberEdit::Reformatted(c.typed), c.shown) << c.typed;
}

// Parsing is strict where reformatting is lenient: "12abc" gives no value here but 12.00 there.
// Spaces around the number are allowed, and the largest amount itself still counts, with either
// sign.
TEST(NumberEditFormat, ReadsOnlyWholeNumbersWithinTheLargestAmount) {
  const struct {
    const char* text;
    std::optional<double> number;
  } cases[] = {
      {"1234.50", 1234.5},
      {" -12 ", -12.0},
      {"0.005", 0.005},
      {"9999999999.99", 9999999999.99},
      {"-9999999999.99", -9999999999.99},
      {"10000000000.00", std::nullopt},  // one cent beyond the largest amount
      {"-10000000000", std::nullopt},
      {"1e400", std::nullopt},
      {"", std::nullopt},
      {"$5", std::nullopt},
      {"12abc", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CNumberEdit::ParseNumber(c.text), c.number) << c.text;
}

// No value means that the text is accepted. "1e400" is too large for a double, yet it gets the
// range message and not "Enter a number.", so overflow has to be told apart from text that is no
// number.
TEST(NumberEditFormat, RefusesTextThatIsNoNumberAndNumbersBeyondTheLargestAmount) {
  const QString beyond = "Enter an amount between -9,999,999,999.99 and 9,999,999,999.99.";
  const std::pair<const char*, std::optional<QString>> cases[] = {
      {"9,999,999,999.99", std::nullopt},
      {"-9,999,999,999.99", std::nullopt},
      {"1,500,000,000.00", std::nullopt},
      {"10,000,000,000.00", beyond},
      {"-10000000000", beyond},
      {"1e400", beyond},
      {"12abc", QString("Enter a number.")},
      {"", QString("Enter a number.")},
  };
  for (const auto& [text, refusal] : cases) EXPECT_EQ(CNumberEdit::RefusalOf(text), refusal) << text;
}

TEST(NumberEdit, ProgramSetTextIsShownFormattedAndReadWithoutSeparators) {
  CNumberEdit field;
  field.SetText("1234.5");
  EXPECT_EQ(field.text(), "1,234.50");
  EXPECT_EQ(field.Text(), "1234.50");
  EXPECT_EQ(field.Number(), 1234.5);
  field.SetText("-20000000000");
  EXPECT_EQ(field.text(), "-20,000,000,000.00");
  EXPECT_EQ(field.Number(), std::nullopt);
}

TEST(NumberEdit, RefusesLettersKeyByKeyAndTakesNumberCharacters) {
  CNumberEdit field;
  QTest::keyClicks(&field, "$1a,b2x3.-+5 ");
  // The letters and the space are dropped, but the order of the other characters is not judged
  // while typing, so ".-+5" stays.
  EXPECT_EQ(field.text(), "$1,23.-+5");
  QTest::keyClick(&field, Qt::Key_Backspace);
  EXPECT_EQ(field.text(), "$1,23.-+");
}

TEST(NumberEdit, CtrlKeysStillReachTheClipboardAndTheReformatCleansUp) {
  CNumberEdit field;
  QApplication::clipboard()->setText("7abc");
  QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(field.text(), "7abc");
  field.Reformat();
  EXPECT_EQ(field.text(), "7.00");
  QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);  // select all, then type over it
  QTest::keyClicks(&field, "12");
  EXPECT_EQ(field.text(), "12");
}

// A parent that records the keys its children left to it.
struct KeyRecorder : QWidget {
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
  std::vector<int> keys;
};

TEST(NumberEdit, UpAndDownGoToTheParentAndLeaveTheTextAlone) {
  KeyRecorder parent;
  auto* field = new CNumberEdit(&parent);
  QTest::keyClicks(field, "12");
  QTest::keyClick(field, Qt::Key_Up);
  QTest::keyClick(field, Qt::Key_Down);
  QTest::keyClick(field, Qt::Key_Left);  // an ordinary edit key stays with the field
  EXPECT_EQ(parent.keys, (std::vector<int>{Qt::Key_Up, Qt::Key_Down}));
  EXPECT_EQ(field->text(), "12");
  // Typing two digits leaves the cursor at 2 and Left moves it to 1, so Up and Down did not move
  // it.
  EXPECT_EQ(field->cursorPosition(), 1);
}

TEST(NumberEdit, LeavingTheFieldReformatsIt) {
  QWidget window;
  auto* first = new CNumberEdit;
  auto* second = new CNumberEdit;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(first);
  layout->addWidget(second);
  window.show();
  window.activateWindow();
  // A widget gets the keyboard focus only in an active window; without this wait the focus checks
  // below could fail by timing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  first->setFocus();
  QTRY_VERIFY(first->hasFocus());
  QTest::keyClicks(first, "-1234.5");
  EXPECT_EQ(first->text(), "-1234.5");
  second->setFocus();
  QTRY_COMPARE(first->text(), QString("-1,234.50"));
  EXPECT_EQ(second->text(), "");  // only the field left is reformatted
}

}  // namespace
