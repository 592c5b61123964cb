/*
 * Builds the entries of the Font toolbar's lists and searches them by prefix or leading number.
 */
#include "app/font_lists.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>

QStringList FontSizeEntries() { return {"6", "8", "10", "12"}; }

QStringList ZoomEntries() {
  QStringList entries;
  for (int zoom = 50; zoom <= 150; zoom += 10) entries << QString("%1%").arg(zoom);
  return entries;
}

QString WithoutFoundry(const QString& family) {
  // Matches a bracketed tag only at the end of the name, with the spaces around it.
  static const QRegularExpression foundryTag(R"(\s*\[[^\]]*\]\s*$)");
  return QString(family).remove(foundryTag);
}

QString StandInFontEntry(const QString& workbookFont) {
  QString shownAs = QFontInfo(QFont(workbookFont)).family();
  QString named = workbookFont.isEmpty() ? QString("Default font") : workbookFont;
  return QString("%1 (shown as %2)").arg(named, shownAs);
}

QStringList FontNameEntries() {
  QStringList families;
  for (const QString& family : QFontDatabase::families()) families << WithoutFoundry(family);
  families.sort(Qt::CaseInsensitive);
  // Families that differed only in their tag are equal by now, so this leaves one of them.
  families.removeDuplicates();
  return families;
}

// Case matters. In the size list "1" finds "10" at index 2, and an empty prefix matches the first
// entry.
int FindByPrefix(const QStringList& entries, const QString& prefix) {
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].startsWith(prefix)) return i;
  return -1;
}

int LeadingNumber(const QString& entry) {
  int digits = 0;
  while (digits < entry.size() && entry[digits].isDigit()) ++digits;
  return entry.left(digits).toInt();
}
