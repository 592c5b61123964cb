#pragma once
// Names of the auto-recovery copies in the per-user folder. Every open workbook has its own: the
// name carries a short hash of the workbook's full path, or of the document's instance id while it
// has none, so two workbooks of one title (from two folders, or two unsaved ones in two instances)
// never write or delete each other's copy.
#include <QString>

// "<title without the default extension>~<8 hex digits of the key's hash><extension>-ar", e.g.
// "Shop~1f0c2a9b.cfb-ar"; the title is shortened so that the name fits any file system.
QString RecoveryFileName(const QString& title, const QString& key, const QString& extension);

// The name copies had before names carried a hash: the title and "-ar" (the extension added when the
// title has none). Such copies are still read.
QString OlderRecoveryFileName(const QString& title, const QString& extension);

// True when the file is a recovery copy made from the workbook at workbookPath.
bool IsRecoveryFileOf(const QString& recoveryPath, const QString& workbookPath);
