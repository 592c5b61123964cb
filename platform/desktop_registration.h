#pragma once
// Registration of the workbook file type with the desktop: a freedesktop MIME type for "*.cfb",
// a .desktop entry that opens (and prints) such files with this executable, and its icon, all in
// the user's data folder. Written again at every start so a moved executable is picked up.
#include <QImage>
#include <QString>

namespace Platform {

struct DesktopRegistration {
  QString dataFolder;    // the user's data folder, e.g. ~/.local/share
  QString executable;    // absolute path of this program
  QImage icon;           // the application icon, written as a 48 x 48 PNG
  QString fileTypeId;    // "VantrellBas.Document": names the MIME type
  QString fileTypeName;  // "Vantrell-Bas.Document": the MIME type's description
};

// The MIME type of a file type id: "application/x-vantrellbas-document".
QString MimeTypeOf(const QString& fileTypeId);

// Writes the three files; returns false when one of them could not be written. Refreshing the
// desktop's caches is started in the background and its outcome is not awaited.
bool RegisterFileType(const DesktopRegistration& registration);

// The Exec= value for one program argument, quoted as the desktop entry format requires.
QString QuoteExecArgument(const QString& argument);

}  // namespace Platform
