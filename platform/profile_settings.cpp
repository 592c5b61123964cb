/*
 * Stores and fetches profile values by section and entry in one QSettings object. Each access
 * builds its path through Key, so a value written by one method is found by Contains, Remove and
 * the matching read.
 */
#include "platform/profile_settings.h"

namespace Platform {

ProfileSettings::ProfileSettings() : settings_("Vantrell Limited", "Vantrell Basic") {}

// QSettings treats the slash as its group separator, so each section becomes a group of its own.
QString ProfileSettings::Key(const QString& section, const QString& entry) {
  return section + "/" + entry;
}

int ProfileSettings::ReadInt(const QString& section, const QString& entry, int defaultValue) const {
  bool ok = false;
  // The conversion fails for a missing entry as well as for text that is no number, and both give
  // the default. A stored 0 converts and is returned as 0.
  int value = settings_.value(Key(section, entry)).toInt(&ok);
  return ok ? value : defaultValue;
}

void ProfileSettings::WriteInt(const QString& section, const QString& entry, int value) {
  settings_.setValue(Key(section, entry), value);
}

// A missing entry reads as an empty string, just like a stored empty one; Contains tells them
// apart.
QString ProfileSettings::ReadString(const QString& section, const QString& entry) const {
  return settings_.value(Key(section, entry)).toString();
}

void ProfileSettings::WriteString(const QString& section, const QString& entry,
                                  const QString& value) {
  settings_.setValue(Key(section, entry), value);
}

QByteArray ProfileSettings::ReadBinary(const QString& section, const QString& entry) const {
  return settings_.value(Key(section, entry)).toByteArray();
}

void ProfileSettings::WriteBinary(const QString& section, const QString& entry,
                                  const QByteArray& value) {
  settings_.setValue(Key(section, entry), value);
}

bool ProfileSettings::Contains(const QString& section, const QString& entry) const {
  return settings_.contains(Key(section, entry));
}

void ProfileSettings::Remove(const QString& section, const QString& entry) {
  settings_.remove(Key(section, entry));
}

}  // namespace Platform
