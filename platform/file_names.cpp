/*
 * Converts file names between the system's bytes and QString without loss, and builds the path and
 * folder operations on that pair. Decoding copies well-formed UTF-8 in runs and turns each
 * remaining byte into one code unit; encoding reverses this. Listing a folder decodes what the
 * system returns, while listing and removal encode the name just before the system call, so a
 * listed name still reaches its file.
 */
#include "platform/file_names.h"

#include <unistd.h>

#include <QDir>
#include <filesystem>

namespace Platform {

namespace {

constexpr char16_t kEscapedByte = 0xDC00;

bool Continues(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at the start of bytes, 0 when there is none: no
// overlong forms, no surrogates, nothing past U+10FFFF.
qsizetype SequenceLength(const unsigned char* bytes, qsizetype left) {
  const unsigned char lead = bytes[0];
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && Continues(bytes[1]) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // The second byte's range is narrowed for two leads: E0 below A0 would be overlong, and ED
    // above 9F would encode a surrogate. Refusing the latter keeps U+DC80 in a decoded name from
    // meaning anything but an escaped byte.
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return left >= 3 && Continues(bytes[1], low, high) && Continues(bytes[2]) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return left >= 4 && Continues(bytes[1], low, high) && Continues(bytes[2]) && Continues(bytes[3]) ? 4 : 0;
  }
  return 0;
}

bool IsEscapedByte(QChar unit) { return unit.unicode() >= kEscapedByte + 0x80 && unit.unicode() <= kEscapedByte + 0xFF; }

}  // namespace

QString FileNameFromBytes(const QByteArray& bytes) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  QString name;
  name.reserve(bytes.size());
  qsizetype runStart = 0;
  for (qsizetype at = 0; at < bytes.size();) {
    const qsizetype length = SequenceLength(data + at, bytes.size() - at);
    if (length > 0) {
      at += length;
      continue;
    }
    // Flushes the valid run, then escapes a single byte and resumes right after it: 61 E9 62
    // becomes "a", U+DCE9, "b", and a cut-off E2 82 becomes two escapes.
    name += QString::fromUtf8(bytes.constData() + runStart, at - runStart);
    name += QChar(static_cast<char16_t>(kEscapedByte + data[at]));
    runStart = ++at;
  }
  return name + QString::fromUtf8(bytes.constData() + runStart, bytes.size() - runStart);
}

QByteArray BytesOfFileName(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype runStart = 0;
  for (qsizetype at = 0; at < name.size(); ++at) {
    // A low surrogate after a high one is half of a character, not an escaped byte.
    const bool paired = at > 0 && name[at - 1].isHighSurrogate();
    if (!IsEscapedByte(name[at]) || paired) continue;
    bytes += QStringView(name).mid(runStart, at - runStart).toUtf8();
    bytes += static_cast<char>(name[at].unicode() - kEscapedByte);
    runStart = at + 1;
  }
  return bytes + QStringView(name).mid(runStart).toUtf8();
}

std::string LocalPath(const QString& name) { return BytesOfFileName(name).toStdString(); }

QString AbsoluteFileName(const QString& path) {
  // Without this an empty path would turn into the current folder.
  if (path.isEmpty()) return path;
  return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::currentPath() + '/' + path);
}

QString AbsoluteFolderOf(const QString& path) {
  const QString absolute = AbsoluteFileName(path);
  const qsizetype slash = absolute.lastIndexOf('/');
  // A slash at index 0 means a file directly under the root, where left(0) would give an empty
  // folder.
  return slash <= 0 ? QString("/") : absolute.left(slash);
}

QStringList FileNamesIn(const QString& folder, const QString& suffix) {
  QStringList names;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(LocalPath(folder), error), end; !error && entry != end;
       entry.increment(error)) {
    const QString name = FileNameFromBytes(QByteArray::fromStdString(entry->path().filename().native()));
    // Kept apart from the loop's error, so an entry whose type can't be read is skipped instead of
    // ending the listing.
    std::error_code ignored;
    if (name.endsWith(suffix) && entry->is_regular_file(ignored)) names << name;
  }
  names.sort();
  return names;
}

bool RemoveFile(const QString& path) { return ::unlink(BytesOfFileName(path).constData()) == 0; }

}  // namespace Platform
