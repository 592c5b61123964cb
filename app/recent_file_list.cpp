/*
 * Keeps the recent paths in memory and in the profile in step: the constructor loads them, and Add
 * and Remove each change the list and then rewrite the stored entries through Save. Both turn the
 * path into its absolute form first, so one file given in two ways matches one entry. MenuText
 * shortens a path for display only.
 */
#include "app/recent_file_list.h"


#include "platform/file_names.h"
#include "platform/profile_settings.h"

RecentFileList::RecentFileList(Platform::ProfileSettings* profile) : profile_(profile) {
  for (int i = 1; i <= kMaxEntries; ++i) {
    // Blank and repeated entries are skipped, so later ones move up: with File2 blank, File3 lands
    // at index 1.
    QString path = profile_->ReadString(Platform::kSectionRecentFiles, QString("File%1").arg(i));
    if (!path.isEmpty() && !paths_.contains(path)) paths_.append(path);
  }
}

void RecentFileList::Add(const QString& path) {
  QString absolute = Platform::AbsoluteFileName(path);
  // Removing before prepending moves a path already listed to the front instead of listing it
  // twice.
  paths_.removeAll(absolute);
  paths_.prepend(absolute);
  while (paths_.size() > kMaxEntries) paths_.removeLast();
  Save();
}

void RecentFileList::Remove(const QString& path) {
  paths_.removeAll(Platform::AbsoluteFileName(path));
  Save();
}

QString RecentFileList::MenuText(int index) const {
  QString shown = AbbreviatePath(paths_.value(index), kDisplayLength);
  // Ampersands are doubled after shortening, so that the menu shows them instead of taking them as
  // mnemonics; the path goes in last, so a "%1" within it stays as it is.
  return QString("&%1 %2").arg(index + 1).arg(shown.replace("&", "&&"));
}

void RecentFileList::Save() const {
  for (int i = 0; i < kMaxEntries; ++i) {
    QString entry = QString("File%1").arg(i + 1);
    // Entries past the end are removed, or a dropped path would come back at the next load.
    if (i < paths_.size())
      profile_->WriteString(Platform::kSectionRecentFiles, entry, paths_[i]);
    else
      profile_->Remove(Platform::kSectionRecentFiles, entry);
  }
}

QString AbbreviatePath(const QString& path, int maxLength) {
  if (path.size() <= maxLength) return path;
  QStringList parts = path.split('/');
  QString name = parts.last();
  if (parts.size() < 3) return name;
  QString head = parts[0] + "/" + parts[1] + "/...";
  // Keep as many trailing folders as fit after the first folder and "...".
  for (int first = 2; first < parts.size(); ++first) {
    // Tries the longest tail first: at 25 characters "/home/ann/books/2023/Shop.cfb" becomes
    // "/home/.../2023/Shop.cfb" (23), as keeping "books" would take 29.
    QString candidate = head + "/" + parts.mid(first).join('/');
    if (candidate.size() <= maxLength) return candidate;
  }
  return name;
}
