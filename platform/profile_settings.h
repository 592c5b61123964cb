/*
 * Gives typed access to saved profile values, addressed by a section and an entry name. Only
 * integers take a default; strings and binary values come back empty when missing. Writes go to
 * QSettings, which saves them in its own time unless Sync is called.
 */
#pragma once
// Per-user profile values: QSettings of organisation "Vantrell Limited", application
// "Vantrell Basic", with the sections and value names the application has always used.
#include <QByteArray>
#include <QSettings>
#include <QString>

namespace Platform {

// These strings are part of the stored keys. Changing one leaves the values already saved under
// the old name unread.
inline constexpr const char* kSectionSettings = "Settings";
inline constexpr const char* kSectionClient = "client";
inline constexpr const char* kSectionRecentFiles = "Recent File List Bas";
inline constexpr const char* kSectionPlacement = "clientBas";
inline constexpr const char* kSectionToolbars = "ToolbarSettingsBas";

class ProfileSettings {
 public:
  ProfileSettings();

  int ReadInt(const QString& section, const QString& entry, int defaultValue) const;
  void WriteInt(const QString& section, const QString& entry, int value);
  QString ReadString(const QString& section, const QString& entry) const;
  void WriteString(const QString& section, const QString& entry, const QString& value);
  QByteArray ReadBinary(const QString& section, const QString& entry) const;
  void WriteBinary(const QString& section, const QString& entry, const QByteArray& value);
  bool Contains(const QString& section, const QString& entry) const;
  void Remove(const QString& section, const QString& entry);
  // Writes pending changes out at once and picks up those made by other processes.
  void Sync() { settings_.sync(); }

 private:
  static QString Key(const QString& section, const QString& entry);
  mutable QSettings settings_;
};

}  // namespace Platform
