#pragma once
// The entries of the Font toolbar's lists and how they are searched and stepped.
#include <QStringList>

QStringList FontSizeEntries();  // "6", "8", "10", "12"
QStringList ZoomEntries();      // "50%" .. "150%" in steps of ten
// Installed font families, sorted, each once.
QStringList FontNameEntries();
// The first entry that begins with prefix, or -1.
int FindByPrefix(const QStringList& entries, const QString& prefix);
// The leading number of a list entry: 110 for "110%"; 0 when there is none.
int LeadingNumber(const QString& entry);
