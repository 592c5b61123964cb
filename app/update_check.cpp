/*
 * Turns the text of a version file into a version and an installer name, builds download
 * addresses, checks a downloaded installer's signature and hands it to the desktop. The functions
 * keep no state between calls and report failure through an empty optional, an empty key or false.
 * A key from ParsePublicKey goes into Services and from there is meant for
 * VerifyInstallerSignature, which rejects an empty one by its length. StartInstaller checks no
 * signature itself, so verification has to come before it.
 */
#include "app/update_check.h"

#include <sodium.h>

#include <QDesktopServices>
#include <QFile>
#include <algorithm>
#include <limits>

#include "model/program_version.h"
#include "platform/profile_settings.h"

namespace UpdateCheck {

namespace {

// The publisher's Ed25519 public key.
constexpr const char* kBuiltInPublicKey = "8f67081f66929a24a3b327a5b47d78cd95bf0c6318ee8676205757876e8a6093";
constexpr int kMaxFileNameLength = 254;

// A line as a C text stream reads it: there is one while any character remains; the line end,
// "\n" or "\r\n", is not part of it.
std::optional<QByteArray> NextLine(const QByteArray& text, qsizetype& at) {
  if (at >= text.size()) return std::nullopt;
  qsizetype end = text.indexOf('\n', at);
  if (end < 0) end = text.size();
  QByteArray line = text.mid(at, end - at);
  // Steps past the line end; after a last line without one, this leaves the position beyond the
  // size, which the test at the top takes as the end. So "1\n" holds one line, with no empty
  // second one.
  at = end + 1;
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

// The decimal number the line begins with, after blanks; 0 when it begins with anything else.
// Numbers beyond the range of int stop at its ends.
int LeadingNumber(const QByteArray& line) {
  qsizetype at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  bool negative = false;
  if (at < line.size() && (line[at] == '-' || line[at] == '+')) negative = line[at++] == '-';
  // One above the largest int, so that the smallest one can be reached: "-2147483648" gathers
  // 2147483648 and is negated, while the same digits without the sign end at 2147483647.
  constexpr qint64 kLimit = qint64{std::numeric_limits<int>::max()} + 1;
  qint64 value = 0;
  // Capping after each digit keeps the multiplication within 64 bits however many digits the line
  // has.
  for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at)
    value = std::min(value * 10 + (line[at] - '0'), kLimit);
  if (negative) return static_cast<int>(-value);
  return static_cast<int>(std::min<qint64>(value, std::numeric_limits<int>::max()));
}

}  // namespace

Version CurrentVersion() {
  return {ProgramVersion::kMajor, ProgramVersion::kMinor, ProgramVersion::kPatch, ProgramVersion::kTweak};
}

std::optional<VersionFile> ParseVersionFile(const QByteArray& text) {
  qsizetype at = 0;
  VersionFile file;
  // The order of the fields is the order of the lines. An empty line still counts and gives 0;
  // only a missing one fails.
  for (int* field : {&file.version.major, &file.version.minor, &file.version.build, &file.version.revision}) {
    std::optional<QByteArray> line = NextLine(text, at);
    if (!line) return std::nullopt;
    *field = LeadingNumber(*line);
  }
  std::optional<QByteArray> name = NextLine(text, at);
  // An empty line here passes and gives an empty name, which IsPlainFileName refuses.
  if (!name) return std::nullopt;
  file.installerName = QString::fromUtf8(*name).trimmed();
  return file;
}

QString VersionText(const Version& version) {
  return QString::asprintf("V%d.%d.%d.%d", version.major, version.minor, version.build, version.revision);
}

bool IsPlainFileName(const QString& name) {
  if (name.isEmpty() || name.size() > kMaxFileNameLength || name == "." || name == "..") return false;
  // Both separators are refused on every platform.
  return !name.contains('/') && !name.contains('\\') && !name.contains(QChar(0));
}

std::optional<ProgressSteps> ProgressFor(qint64 received, qint64 total) {
  if (total <= 0) return std::nullopt;
  auto steps = [](qint64 bytes) {
    // Quartering lets totals up to nearly 8 GiB fit an int: 1000 bytes with 500 received give 250
    // and 125. Beyond that the steps stay at the largest int.
    return static_cast<int>(std::clamp<qint64>(bytes / 4, 0, std::numeric_limits<int>::max()));
  };
  return ProgressSteps{steps(total), steps(received)};
}

QUrl FileUrl(const QString& baseUrl, const QString& name) {
  QString base = baseUrl.endsWith('/') ? baseUrl : baseUrl + '/';
  // Encoding turns a "/" in the name into "%2F" and a space into "%20", and leaves only ASCII for
  // the Latin-1 conversion.
  return QUrl(base + QString::fromLatin1(QUrl::toPercentEncoding(name)));
}

QByteArray ParsePublicKey(const QString& hex) {
  if (hex.size() != 2 * kPublicKeyBytes) return {};
  // fromHex skips characters that are not hex digits instead of failing, so they are looked for
  // first.
  for (QChar c : hex)
    if (!c.isDigit() && !(c.toLower() >= 'a' && c.toLower() <= 'f')) return {};
  return QByteArray::fromHex(hex.toLatin1());
}

QByteArray BuiltInPublicKey() { return ParsePublicKey(kBuiltInPublicKey); }

bool VerifyInstallerSignature(const QString& installerPath, const QByteArray& signature,
                              const QByteArray& publicKey) {
  // libsodium gets bare pointers and reads fixed lengths from them, so both sizes must be right
  // before the call.
  if (signature.size() != kSignatureBytes || publicKey.size() != kPublicKeyBytes) return false;
  // A repeated call returns 1, which is not a failure; only a negative result is.
  if (sodium_init() < 0) return false;
  QFile file(installerPath);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 size = file.size();
  // An empty file cannot be mapped, so its content is a valid pointer with length 0.
  static const unsigned char kNothing = 0;
  const unsigned char* content = &kNothing;
  if (size > 0) {
    // Mapped rather than read, as an installer can be large.
    content = file.map(0, size);
    if (!content) return false;
  }
  // The mapping lasts as long as the file object, which therefore has to outlive this call.
  return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()), content,
                                     static_cast<unsigned long long>(size),
                                     reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}

bool NeedsExecutePermission(const QString& installerPath) {
  if (installerPath.endsWith(".AppImage", Qt::CaseInsensitive)) return true;
  QFile file(installerPath);
  return file.open(QIODevice::ReadOnly) && file.peek(2) == "#!";
}

bool StartInstaller(const QString& installerPath) {
  // The execute bits are added to the permissions the file already has; if that fails, nothing is
  // opened.
  if (NeedsExecutePermission(installerPath) &&
      !QFile::setPermissions(installerPath, QFile::permissions(installerPath) | QFile::ExeOwner | QFile::ExeUser))
    return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(installerPath));
}

Services Services::FromProfile(const Platform::ProfileSettings& profile) {
  Services services;
  QString baseUrl = profile.ReadString(kSection, kBaseUrlEntry);
  if (!baseUrl.isEmpty()) services.baseUrl = baseUrl;
  // A key that is set but unreadable trusts nothing rather than falling back to the built-in one.
  if (profile.Contains(kSection, kPublicKeyEntry))
    services.publicKey = ParsePublicKey(profile.ReadString(kSection, kPublicKeyEntry));
  // Widened before the shift, as 2048 MiB and more would not fit an int in bytes.
  if (const int mebibytes = profile.ReadInt(kSection, kMaxInstallerEntry, 0); mebibytes > 0)
    services.maxInstallerBytes = qint64{mebibytes} << 20;
  // The upper bound of a day keeps the milliseconds within int: 86400 seconds make 86400000. A
  // longer time leaves the default.
  if (const int seconds = profile.ReadInt(kSection, kDeadlineEntry, 0); seconds > 0 && seconds <= 24 * 3600)
    services.deadlineMs = seconds * 1000;
  return services;
}

Services Services::Installed() { return FromProfile(Platform::ProfileSettings()); }

}  // namespace UpdateCheck
