#pragma once
// The recently-used file list: at most four paths, newest first, kept in the profile section
// "Recent File List Bas" as "File1" to "File4".
#include <QString>
#include <QStringList>

namespace Platform {
class ProfileSettings;
}

class RecentFileList {
 public:
  static constexpr int kMaxEntries = 4;
  static constexpr int kDisplayLength = 30;

  explicit RecentFileList(Platform::ProfileSettings* profile);

  void Add(const QString& path);
  void Remove(const QString& path);
  const QStringList& Paths() const { return paths_; }
  // The menu text of entry i: "&1 " and the path shortened to the display length.
  QString MenuText(int index) const;

 private:
  void Save() const;
  Platform::ProfileSettings* profile_;
  QStringList paths_;
};

// Shortens a path to at most maxLength characters by replacing folders after the first with
// "..."; a file name that alone is too long is shown whole.
QString AbbreviatePath(const QString& path, int maxLength);
