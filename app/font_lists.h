#pragma once
// The entries of the Font toolbar's lists and how they are searched and stepped.
#include <QStringList>

QStringList FontSizeEntries();  // "6", "8", "10", "12"
QStringList ZoomEntries();      // "50%" .. "150%" in steps of ten
// Installed font families, sorted, each once and without the "[foundry]" tag that tells apart
// families of the same name from different makers.
QStringList FontNameEntries();
// A family name without its "[foundry]" tag: "Nimbus Sans" for "Nimbus Sans [urw]".
QString WithoutFoundry(const QString& family);
// The Font list's entry for a workbook font that is not installed: the workbook's name and the
// family the text is actually drawn in, "Times New Roman (shown as Liberation Serif)".
QString StandInFontEntry(const QString& workbookFont);
// The first entry that begins with prefix, or -1.
int FindByPrefix(const QStringList& entries, const QString& prefix);
// The leading number of a list entry: 110 for "110%"; 0 when there is none.
int LeadingNumber(const QString& entry);
