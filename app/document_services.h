#pragma once
// What the document needs from its surroundings, so tests can supply every piece.
#include <QDateTime>
#include <QString>
#include <functional>

#include "platform/byte_sink.h"
#include "platform/file_dialogs.h"
#include "platform/profile_settings.h"
#include "platform/prompts.h"

class RecentFileList;

struct DocumentServices {
  Platform::Prompts* prompts = nullptr;
  Platform::FileDialogs* fileDialogs = nullptr;
  Platform::ProfileSettings* profile = nullptr;
  RecentFileList* recentFiles = nullptr;  // may be null
  Platform::SinkFactory openSink;         // where saved and recovery files are written
  // Shows the Regional Settings dialog preset to a region; returns the region it then holds.
  std::function<int(int preset)> chooseRegion;
  std::function<QDateTime()> now;  // local time
  QString perUserFolder;           // the recovery folder, with a trailing "/"
};
