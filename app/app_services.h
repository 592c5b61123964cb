#pragma once
// What the application and its document need from their surroundings, so tests can supply every
// piece. Start-up fills in the profile, the recent files and the per-user folder it makes.
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/byte_sink.h"
#include "platform/file_dialogs.h"
#include "platform/profile_settings.h"
#include "platform/prompts.h"

class CVantrellBasDoc;
class RecentFileList;

struct AppServices {
  Platform::Prompts* prompts = nullptr;
  Platform::FileDialogs* fileDialogs = nullptr;
  Platform::ProfileSettings* profile = nullptr;
  RecentFileList* recentFiles = nullptr;  // may be null
  Platform::SinkFactory openSink = Platform::ReplacingFileSinks();  // where saved and recovery files are written
  // Shows the Regional Settings dialog preset to a region; returns the region it then holds.
  std::function<int(int preset)> chooseRegion;
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };  // local time
  QString perUserFolder;  // the recovery folder, with a trailing "/"
  bool registerFileType = true;
  // False where no one can see the window or answer it (no display, an offscreen platform): a print
  // switch then never shows the window and waits for nothing.
  bool canAskUser = true;
  // The update check dialog; true when it started an installer and the application must end.
  std::function<bool()> runUpdateCheck;
  // Prints the open document to the default printer (empty name) or the given printer or .pdf file;
  // false when it could not.
  std::function<bool(CVantrellBasDoc& document, const QString& printer)> print;
};
