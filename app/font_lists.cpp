#include "app/font_lists.h"

#include <QFontDatabase>

QStringList FontSizeEntries() { return {"6", "8", "10", "12"}; }

QStringList ZoomEntries() {
  QStringList entries;
  for (int zoom = 50; zoom <= 150; zoom += 10) entries << QString("%1%").arg(zoom);
  return entries;
}

QStringList FontNameEntries() {
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  families.removeDuplicates();
  return families;
}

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
