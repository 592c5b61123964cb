#pragma once
// The decisions of the update check, apart from its dialog: reading the version file, comparing
// versions, which installer names may be downloaded, the progress bar's steps, the publisher's
// signature on a downloaded installer, and where the update endpoint and the key come from.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <compare>
#include <functional>
#include <optional>

namespace Platform {
class ProfileSettings;
}

namespace UpdateCheck {

inline constexpr const char* kVersionFileName = "Vantrell-Bas.ini";  // on the server
inline constexpr const char* kLocalVersionFileName = "Ver.ini";      // in the per-user folder
inline constexpr const char* kSignatureSuffix = ".sig";
inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSignatureBytes = 64;
// The version file is a few short lines; more than this is not one.
inline constexpr qint64 kMaxVersionFileBytes = 64 * 1024;

// Profile values that point the check at another server or trust another key.
inline constexpr const char* kSection = "Update";
inline constexpr const char* kBaseUrlEntry = "BaseUrl";
inline constexpr const char* kPublicKeyEntry = "PublicKey";
inline constexpr const char* kMaxInstallerEntry = "MaxInstallerMiB";  // the largest installer downloaded
inline constexpr const char* kDeadlineEntry = "CheckSeconds";         // how long the check may take in all
// A host that never resolves: with no server configured the check ends as with no network.
inline constexpr const char* kDefaultBaseUrl = "https://updates.vantrell.invalid/files/";

struct Version {
  int major = 0, minor = 0, build = 0, revision = 0;
  auto operator<=>(const Version&) const = default;
};

struct VersionFile {
  Version version;
  QString installerName;
};

// The version of this build.
Version CurrentVersion();

// The version file: major, minor, build and revision, one a line (text that is not a number
// reads as 0), then the installer's name with the white space around it removed. Nothing when
// the file ends before the name's line.
std::optional<VersionFile> ParseVersionFile(const QByteArray& text);

// "V1.0.24.0".
QString VersionText(const Version& version);

// True for a name the installer may be saved under in the per-user folder: not empty, at most
// 254 characters, no folder part in either separator, not "." or "..".
bool IsPlainFileName(const QString& name);

// The progress bar's maximum and position for a transfer: a quarter of the total and of what
// has arrived. Nothing while the total is unknown.
struct ProgressSteps {
  int maximum = 0;
  int position = 0;
};
std::optional<ProgressSteps> ProgressFor(qint64 received, qint64 total);

// The address of a file on the update endpoint; the name is one path segment, whatever it holds.
QUrl FileUrl(const QString& baseUrl, const QString& name);

// The 32-byte key in hex, 64 digits; empty when the text is anything else.
QByteArray ParsePublicKey(const QString& hex);
// The publisher's key built into the program.
QByteArray BuiltInPublicKey();

// True when signature is the 64-byte Ed25519 detached signature of the file's whole content
// under publicKey. A missing or unreadable file, a signature or key of the wrong length, or a
// signature that does not match is false.
bool VerifyInstallerSignature(const QString& installerPath, const QByteArray& signature,
                              const QByteArray& publicKey);

// True for an AppImage (by its name) or a script (by its first two bytes, "#!").
bool NeedsExecutePermission(const QString& installerPath);
// Opens the installer with the desktop's default action, after making an AppImage or a script
// executable; false when it could not be started.
bool StartInstaller(const QString& installerPath);

// What the check works with: the endpoint, the trusted key, how long a transfer may stall, how long
// the check may take before the offer (the version file and, later, the signature), the largest
// installer taken, and how a verified installer is started.
struct Services {
  QString baseUrl = kDefaultBaseUrl;
  QByteArray publicKey = BuiltInPublicKey();
  int stallTimeoutMs = 30000;
  int deadlineMs = 10000;
  qint64 maxInstallerBytes = qint64{512} << 20;
  std::function<bool(const QString& installerPath)> startInstaller = StartInstaller;

  // The endpoint, key, installer bound and deadline of the profile, where set (a bound or deadline
  // that is not a positive number keeps the default); the built-in ones otherwise.
  static Services FromProfile(const Platform::ProfileSettings& profile);
  // From the application's own profile.
  static Services Installed();
};

}  // namespace UpdateCheck
