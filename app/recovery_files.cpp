/*
 * Builds the names of recovery copies and checks which workbook a copy came from. The hash in a
 * name only keeps names apart; the match itself rests on the source path stored inside the copy.
 */
#include "app/recovery_files.h"

#include <QFileInfo>
#include <cstdint>
#include <string>
#include <vector>

#include "model/workbook_file.h"
#include "platform/file_names.h"
#include "platform/file_reader.h"

namespace {

constexpr qsizetype kMaxNameBytes = 255;

// FNV-1a over the UTF-8 text: short, stable across runs and builds.
std::uint32_t ShortHash(const QString& text) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : text.toUtf8()) {
    // The cast keeps a byte above 127 from being sign-extended into the upper bits of the hash.
    hash ^= static_cast<std::uint8_t>(byte);
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

QString RecoveryFileName(const QString& title, const QString& key, const QString& extension) {
  QString stem = title.endsWith(extension) ? title.chopped(extension.size()) : title;
  // The hash is zero-padded to eight digits; with ".cfb" the tail takes 16 bytes, which leaves 239
  // for the stem.
  const QString tail = QString("~%1%2-ar").arg(ShortHash(key), 8, 16, QChar('0')).arg(extension);
  while (!stem.isEmpty() && (stem + tail).toUtf8().size() > kMaxNameBytes) stem.chop(1);
  return stem + tail;
}

QString OlderRecoveryFileName(const QString& title, const QString& extension) {
  return title + (title.contains('.') ? "-ar" : extension + "-ar");
}

bool IsRecoveryFileOf(const QString& recoveryPath, const QString& workbookPath) {
  std::vector<uint8_t> bytes;
  // A true result here means the read failed, and an unreadable copy counts as no match.
  if (Platform::ReadWholeFile(recoveryPath, bytes)) return false;
  std::string source;
  return Database::ReadRecoverySource(bytes, source) &&
         Platform::FileNameFromBytes(QByteArray::fromStdString(source)) == workbookPath;
}
