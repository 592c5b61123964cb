#pragma once
// Registration of the workbook file type with the desktop, for a program that runs from where no
// installed files register it (a build folder): the installed desktop entry, MIME type and icons,
// copied into the user's data folder with the entry pointed at this executable. Written again at
// every start so a moved executable is picked up.
#include <QString>
#include <QStringList>

namespace Platform {

struct DesktopRegistration {
  QString dataFolder;    // the user's data folder, e.g. ~/.local/share
  QString executable;    // absolute path of this program
  QString desktopEntry;  // the installed entry, whose Exec lines start the program by its name
  QString mimeInfo;      // the installed MIME type's XML
  QString iconTheme;     // a folder laid out as the installed hicolor theme, e.g. ":/icons/hicolor"
};

// The data folder ("share" beside the executable's "bin") whose installed desktop entry and MIME
// type the desktop reads, or an empty string when there is none: the program runs from a build
// folder, or was installed where the desktop does not look. dataFolders: where the desktop looks
// (XDG_DATA_HOME, then XDG_DATA_DIRS).
QString InstalledDataFolder(const QString& executable, const QStringList& dataFolders);

// Writes the entry, the MIME type and every icon; returns false when one of them could not be
// written. Refreshing the desktop's caches is started in the background and not awaited.
bool RegisterFileType(const DesktopRegistration& registration);

// Removes the files RegisterFileType writes, so that copies an earlier start from a build folder
// left in the user's data folder no longer hide the installed ones.
void UnregisterFileType(const DesktopRegistration& registration);

// The Exec= value for one program argument, quoted as the desktop entry format requires.
QString QuoteExecArgument(const QString& argument);

// The entry with the program name that starts each Exec value replaced by the executable's path.
QString PointEntryAt(const QString& desktopEntry, const QString& executable);

}  // namespace Platform
