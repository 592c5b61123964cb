#include "view/number_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "model/money.h"

namespace {

constexpr int kReadLimit = 250;  // characters of the text the reformat looks at
const QString kAcceptedCharacters = QStringLiteral("\b$+,-.0123456789");

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The end of the longest decimal number that starts at `from`: sign, digits with an optional point,
// and an exponent when one with digits follows; `from` when there is none.
qsizetype NumberEnd(const QString& text, qsizetype from) {
  qsizetype at = from;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) ++at;
  qsizetype digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && text[at] == u'.') {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return from;
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    qsizetype exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-')) ++exponent;
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      at = exponent;
    }
  }
  return at;
}

qsizetype SkipBlanks(const QString& text, qsizetype at) {
  while (at < text.size() && text[at].isSpace()) ++at;
  return at;
}

// The longest number at the front of the text, after blanks; 0 when there is none.
double LeadingNumber(const QString& text) {
  const qsizetype start = SkipBlanks(text, 0);
  const qsizetype end = NumberEnd(text, start);
  if (end == start) return 0.0;
  // Beyond the range of a double this gives an infinity, which the dialogs refuse to read.
  return QStringView(text).mid(start, end - start).toDouble();
}

// "," every three digits of the integer part; the minus sign takes a place but is not a digit.
QString WithSeparators(QString text, bool negative) {
  qsizetype point = text.indexOf(u'.');
  if (point < 0) point = text.size();
  const qsizetype leading = negative ? 4 : 3;
  while (point > leading) {
    point -= 3;
    text.insert(point, u',');
  }
  return text;
}

}  // namespace

CNumberEdit::CNumberEdit(QWidget* parent) : QLineEdit(parent) {
  QPalette colours = palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    colours.setColor(group, QPalette::Base, Qt::white);
  setPalette(colours);
}

void CNumberEdit::SetText(const QString& text) {
  setText(text);
  Reformat();
}

QString CNumberEdit::Text() const { return QString(text()).remove(u','); }

std::optional<double> CNumberEdit::Number() const { return ParseNumber(Text()); }

void CNumberEdit::Reformat() {
  const QString shown = Reformatted(text());
  if (shown != text()) setText(shown);
}

QString CNumberEdit::Reformatted(const QString& text) {
  const QString number = text.left(kReadLimit).remove(u',').remove(u'$');
  const double value = LeadingNumber(number);
  return WithSeparators(QString::asprintf("%0.2f", value), value < 0);
}

namespace {

enum class Reading { kNumber, kNoNumber, kBeyondBound };

// A whole number, blanks around it allowed, into value. One larger, stored as hundredths rounded half
// up, than the largest amount a user may enter could not be held or saved again.
Reading ReadNumber(const QString& text, double& value) {
  const qsizetype start = SkipBlanks(text, 0);
  const qsizetype end = NumberEnd(text, start);
  if (end == start || SkipBlanks(text, end) != text.size()) return Reading::kNoNumber;
  bool ok = false;
  value = QStringView(text).mid(start, end - start).toDouble(&ok);
  if (!ok || std::abs(std::floor(value * 100.0 + 0.5)) > static_cast<double>(Database::kMaxEnteredAmount))
    return Reading::kBeyondBound;
  return Reading::kNumber;
}

}  // namespace

std::optional<double> CNumberEdit::ParseNumber(const QString& text) {
  double value = 0;
  if (ReadNumber(text, value) != Reading::kNumber) return std::nullopt;
  return value;
}

std::optional<QString> CNumberEdit::RefusalOf(const QString& text) {
  double value = 0;
  switch (ReadNumber(QString(text).remove(u','), value)) {
    case Reading::kNumber: return std::nullopt;
    case Reading::kNoNumber: return QStringLiteral("Enter a number.");
    case Reading::kBeyondBound: break;
  }
  const double largest = static_cast<double>(Database::kMaxEnteredAmount) / 100.0;
  const QString shown = Reformatted(QString::number(largest, 'f', 2));
  return QString("Enter an amount between -%1 and %1.").arg(shown);
}

void CNumberEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    event->ignore();  // the parent decides where the focus goes
    return;
  }
  // Keys that type no printable character (editing keys, Enter, Escape) and anything typed with
  // Ctrl held (the clipboard) behave as in any line edit.
  const QString typed = event->text();
  const bool printable = !typed.isEmpty() && typed.front().isPrint();
  if (printable && !(event->modifiers() & Qt::ControlModifier) &&
      !std::all_of(typed.begin(), typed.end(), [](QChar c) { return kAcceptedCharacters.contains(c); })) {
    QApplication::beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void CNumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // The field's own right-click menu takes the focus only for a moment; its Paste lands in the text as typed.
  if (event->reason() != Qt::PopupFocusReason) Reformat();
}
