/*
 * Pins down how the program judges an update: reading the version file, comparing versions,
 * checking the installer's name and signature, building download addresses, scaling the progress
 * bar and loading the settings behind them. Most tests are tables of inputs with the expected
 * result, and a case's name or value is streamed into the failure message. The parsing tests work
 * on values in memory, while the signature and execute-permission tests write real files to a
 * scratch folder. Tests that touch the profile or the scratch folder reset the user state first,
 * so that no earlier entry or file decides the result.
 */
#include "app/update_check.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <QFile>
#include <limits>

#include "model/program_version.h"
#include "platform/profile_settings.h"
#include "tests/app/signing_keys.h"
#include "tests/support/gui_test.h"

namespace {

using namespace UpdateCheck;

TEST(UpdateVersionFile, ReadsFourNumbersAndTheInstallerName) {
  struct Case {
    const char* name;
    QByteArray text;
    Version version;
    const char* installer;
  };
  // The smallest int is written as -kMax - 1 in the table because its magnitude does not fit in an
  // int.
  constexpr int kMax = std::numeric_limits<int>::max();
  // Numbers are read leniently: leading digits count, so "7up" gives 7, text without any gives 0,
  // and a value out of range stops at the nearest int limit. A bad number therefore does not make
  // the file unreadable.
  for (const Case& c : std::vector<Case>{
           {"plain", "1\n0\n24\n0\nSetup-1.0.24.0.AppImage\n", {1, 0, 24, 0}, "Setup-1.0.24.0.AppImage"},
           {"written on Windows", "1\r\n1\r\n0\r\n0\r\nSetup.exe\r\n", {1, 1, 0, 0}, "Setup.exe"},
           {"name without a line end", "2\n0\n0\n0\nSetup.AppImage", {2, 0, 0, 0}, "Setup.AppImage"},
           {"blanks around the name", "1\n0\n23\n3\n \t Setup.AppImage  \n", {1, 0, 23, 3}, "Setup.AppImage"},
           {"text that is not a number", "one\n0\n x\n7up\nSetup\n", {0, 0, 0, 7}, "Setup"},
           {"blanks and signs", "  1\n+2\n-3\n 4 \nSetup\n", {1, 2, -3, 4}, "Setup"},
           {"numbers too large", "99999999999\n-99999999999\n0\n0\nSetup\n", {kMax, -kMax - 1, 0, 0}, "Setup"},
           {"an empty name line", "1\n0\n24\n0\n\n", {1, 0, 24, 0}, ""},
       }) {
    // The assertion must come before the dereference; it ends the whole test, so later cases do
    // not run after a failure.
    std::optional<VersionFile> file = ParseVersionFile(c.text);
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(file->version, c.version) << c.name;
    EXPECT_EQ(file->installerName, c.installer) << c.name;
  }
  // The file counts as complete only once something follows the fourth number's line end.
  // "1\n0\n24\n0\n" is refused, while one more "\n" makes an empty name line, which the table
  // above accepts.
  for (const char* cut : {"", "1\n0\n24\n", "1\n0\n24\n0\n", "1\n0\n24\n0"})
    EXPECT_FALSE(ParseVersionFile(cut)) << "ends before the name: " << cut;
}

TEST(UpdateVersion, OnlyAGreaterVersionIsNewer) {
  EXPECT_EQ(CurrentVersion(), (Version{ProgramVersion::kMajor, ProgramVersion::kMinor, ProgramVersion::kPatch,
                                       ProgramVersion::kTweak}));
  EXPECT_EQ(VersionText(CurrentVersion()), QString("V") + ProgramVersion::kText);
  struct Case {
    Version version;
    bool newer;
  };
  for (Case c : {Case{{1, 0, 23, 2}, false}, Case{{1, 0, 23, 3}, true}, Case{{1, 1, 0, 0}, true},
                 Case{{2, 0, 0, 0}, true}, Case{{1, 0, 22, 9}, false}, Case{{0, 99, 99, 99}, false},
                 Case{{1, 0, 24, -5}, true}, Case{{1, 0, 23, 1}, false}})
    EXPECT_EQ(c.version > CurrentVersion(), c.newer) << VersionText(c.version).toStdString();
  EXPECT_EQ(VersionText({1, 0, 23, 3}), "V1.0.23.3");
}

TEST(UpdateInstallerName, OnlyAPlainFileNameIsAccepted) {
  // Dots are refused only when they are the whole name, so "..Setup.sh" passes. The length limit
  // lies between 254 and 255 characters.
  for (const QString& name : {QString("Setup.AppImage"), QString("vantrell basic 1.0.24 (x64).deb"),
                              QString("..Setup.sh"), QString(254, 'a')})
    EXPECT_TRUE(IsPlainFileName(name)) << name.toStdString();
  // Backslashes are refused on every platform, not just where they separate folders. The name with
  // a null character would end at "Setup" for code that takes C strings.
  for (const QString& name :
       {QString(), QString("."), QString(".."), QString("../Setup.AppImage"), QString("sub/Setup.AppImage"),
        QString("/tmp/Setup.AppImage"), QString("..\\Setup.exe"), QString("C:\\Setup.exe"),
        QString("Setup") + QChar(0) + ".sh", QString(255, 'a')})
    EXPECT_FALSE(IsPlainFileName(name)) << name.toStdString();
}

TEST(UpdateProgress, AQuarterOfTheBytesOnceTheTotalIsKnown) {
  // Qt reports an unknown total as -1. Neither that nor a total of 0 gives the bar a usable range,
  // so no steps are returned.
  EXPECT_FALSE(ProgressFor(100, -1));
  EXPECT_FALSE(ProgressFor(0, 0));
  // Both values are divided by four and rounded down: 103 / 4 gives 25 and 7 / 4 gives 1.
  std::optional<ProgressSteps> steps = ProgressFor(7, 103);
  ASSERT_TRUE(steps);
  EXPECT_EQ(steps->maximum, 25);
  EXPECT_EQ(steps->position, 1);
  // A quarter of 2^40 is 2^38, which does not fit in an int. Both values are capped, so a finished
  // download still shows a full bar.
  steps = ProgressFor(qint64{1} << 40, qint64{1} << 40);  // beyond the bar's range
  ASSERT_TRUE(steps);
  EXPECT_EQ(steps->maximum, std::numeric_limits<int>::max());
  EXPECT_EQ(steps->position, steps->maximum);
}

TEST(UpdateEndpoint, FileNamesAreOnePathSegmentOfTheBaseUrl) {
  EXPECT_EQ(FileUrl("http://127.0.0.1:8080/files/", kVersionFileName).toString(),
            "http://127.0.0.1:8080/files/Vantrell-Bas.ini");
  // The base address may lack its final slash; one is added rather than replacing "files" with the
  // name.
  EXPECT_EQ(FileUrl("http://127.0.0.1:8080/files", "Setup.AppImage").toString(),
            "http://127.0.0.1:8080/files/Setup.AppImage");
  // Parsed as address text, "?" would start a query and "#" a fragment, and the server would be
  // asked for a shorter name.
  QUrl odd = FileUrl("http://127.0.0.1/files/", "Setup 1.0?x=1#y");
  EXPECT_EQ(odd.path(), "/files/Setup 1.0?x=1#y");
  EXPECT_FALSE(odd.hasQuery());
  EXPECT_FALSE(odd.hasFragment());
}

TEST(UpdatePublicKey, SixtyFourHexDigitsOrNothing) {
  QString hex = "00112233445566778899aabbccddeeffFFEEDDCCBBAA99887766554433221100";
  QByteArray key = ParsePublicKey(hex);
  ASSERT_EQ(key.size(), kPublicKeyBytes);
  // Byte 5 comes from digits 10 and 11, here "55". The digits also mix upper and lower case.
  EXPECT_EQ(static_cast<unsigned char>(key[5]), 0x55);
  // The last bad key still has 64 characters, so a length check alone would pass it; the blank
  // itself has to be refused.
  for (const QString& bad : {QString(), hex.left(62), hex + "00", QString(hex).replace(0, 1, "g"),
                             QString(hex).replace(10, 2, " 1")})
    EXPECT_TRUE(ParsePublicKey(bad).isEmpty()) << bad.toStdString();
  EXPECT_EQ(BuiltInPublicKey().size(), kPublicKeyBytes);
}

// Test bodies are classes derived from this fixture, so protected inheritance lets them use the
// members of SigningKeys directly.
class UpdateSignatureTest : public ::testing::Test, protected SigningKeys {
 protected:
  void SetUp() override { TestSupport::ResetUserState(); }
  // The file is closed when the QFile goes out of scope, so its content is written out before the
  // caller uses the returned path. Opening for writing empties an earlier file of the same name.
  static QString Write(const QString& name, const QByteArray& content) {
    QString path = TestSupport::ScratchFolder() + "/" + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }

};

TEST_F(UpdateSignatureTest, OnlyThePublishersSignatureOnTheWholeFileIsAccepted) {
  QByteArray installer(100000, 'x');
  installer[5000] = 'y';
  QString path = Write("Setup.AppImage", installer);
  QByteArray signature = Sign(installer);
  // This must succeed first, or the refusals below would prove nothing.
  EXPECT_TRUE(VerifyInstallerSignature(path, signature, publicKey));

  QByteArray tampered = installer;
  // Only the last byte changes, so a check that stopped short of the end of the file would miss
  // it.
  tampered[99999] = 'z';
  // libsodium writes into the buffers it is given, so both need their full size before the call.
  QByteArray otherKey(crypto_sign_PUBLICKEYBYTES, 0), otherSecret(crypto_sign_SECRETKEYBYTES, 0);
  crypto_sign_keypair(Bytes(otherKey), Bytes(otherSecret));
  struct Case {
    const char* name;
    QString path;
    QByteArray signature, key;
  };
  // Each case departs from the accepted call in one respect. A detached signature has 64 bytes, so
  // 63 and 65 probe both sides of that length.
  for (const Case& c : std::vector<Case>{
           {"tampered installer", Write("Tampered.AppImage", tampered), signature, publicKey},
           {"cut installer", Write("Cut.AppImage", installer.left(99999)), signature, publicKey},
           {"no signature", path, QByteArray(), publicKey},
           {"short signature", path, signature.left(63), publicKey},
           {"long signature", path, signature + 'x', publicKey},
           {"signature of something else", path, Sign("something else"), publicKey},
           {"another publisher's key", path, signature, otherKey},
           {"no key", path, signature, QByteArray()},
           {"missing installer", TestSupport::ScratchFolder() + "/Missing.AppImage", signature, publicKey},
       })
    EXPECT_FALSE(VerifyInstallerSignature(c.path, c.signature, c.key)) << c.name;

  // An empty file with a matching signature is accepted, unlike a missing one: reading no bytes is
  // not a failure to read.
  EXPECT_TRUE(VerifyInstallerSignature(Write("Empty.sh", ""), Sign(""), publicKey));
}

TEST_F(UpdateSignatureTest, ScriptsAndAppImagesAreMadeExecutable) {
  // The literal is split because E is a hexadecimal digit and would otherwise be taken into the
  // \x7f escape.
  EXPECT_TRUE(NeedsExecutePermission(Write("Setup.AppImage", "\x7f" "ELF")));
  EXPECT_TRUE(NeedsExecutePermission(Write("setup.appimage", "\x7f" "ELF")));
  // This name has no suffix, so the "#!" at the start of the content has to decide.
  EXPECT_TRUE(NeedsExecutePermission(Write("install", "#!/bin/sh\n")));
  EXPECT_FALSE(NeedsExecutePermission(Write("Setup.deb", "!<arch>\n")));
  EXPECT_FALSE(NeedsExecutePermission(Write("empty", "")));
}

TEST(UpdateServices, TheProfileMayNameAnotherServerAndKey) {
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  Services installed = Services::FromProfile(profile);
  EXPECT_EQ(installed.baseUrl, kDefaultBaseUrl);
  EXPECT_TRUE(installed.baseUrl.endsWith("files/"));
  EXPECT_EQ(installed.publicKey, BuiltInPublicKey());

  // Sixty-four digits "a" make 32 bytes of 0xaa, as expected below.
  QString hex(64, 'a');
  profile.WriteString(kSection, kBaseUrlEntry, "http://127.0.0.1:8080/files/");
  profile.WriteString(kSection, kPublicKeyEntry, hex);
  Services configured = Services::FromProfile(profile);
  EXPECT_EQ(configured.baseUrl, "http://127.0.0.1:8080/files/");
  EXPECT_EQ(configured.publicKey, QByteArray(32, '\xaa'));

  // A key that cannot be read trusts nothing rather than the built-in key.
  profile.WriteString(kSection, kPublicKeyEntry, "not a key");
  EXPECT_TRUE(Services::FromProfile(profile).publicKey.isEmpty());
}

TEST(UpdateServices, TheInstallerBoundAndTheDeadlineAreSettings) {
  TestSupport::ResetUserState();
  Platform::ProfileSettings profile;
  EXPECT_EQ(Services::FromProfile(profile).maxInstallerBytes, 512 * 1024 * 1024);
  EXPECT_EQ(Services::FromProfile(profile).deadlineMs, 10000);
  profile.WriteInt(kSection, kMaxInstallerEntry, 2048);
  profile.WriteInt(kSection, kDeadlineEntry, 30);
  // The entry counts units of 2^20 bytes. 2048 of them are 2^31 bytes, one more than an int holds,
  // so the shift is done in 64 bits.
  EXPECT_EQ(Services::FromProfile(profile).maxInstallerBytes, qint64{2048} << 20);
  // The entry is in seconds and the field in milliseconds, so 30 becomes 30000.
  EXPECT_EQ(Services::FromProfile(profile).deadlineMs, 30000);
  // What is no positive number keeps the defaults.
  profile.WriteInt(kSection, kMaxInstallerEntry, -1);
  // Zero is tested as well as -1, since a deadline of 0 would otherwise leave no time at all.
  profile.WriteInt(kSection, kDeadlineEntry, 0);
  EXPECT_EQ(Services::FromProfile(profile).maxInstallerBytes, 512 * 1024 * 1024);
  EXPECT_EQ(Services::FromProfile(profile).deadlineMs, 10000);
}

}  // namespace
