/*
 * Runs the real update dialog against a local server and checks what it shows, which files it
 * requests, what it leaves in the per-user folder and how it ends. A test puts files on the
 * server, opens the dialog, waits for the offer or the end, and presses buttons found by object
 * name. The full path is version file, offer, installer, signature, start; many tests break it at
 * one step and expect Rejected with nothing started. The server's request list grows across the
 * dialogs of a test, so comparing it at the end also shows which steps were not reached.
 */
#include "app/auto_update.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QFileInfo>

#include "app/command_ids.h"
#include "app/update_command.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_frame.h"
#include "tests/app/document_fixture.h"
#include "tests/app/local_update_server.h"
#include "tests/app/signing_keys.h"

namespace {

using namespace UpdateCheck;
using Delivery = LocalUpdateServer::Delivery;

// An upper limit and not a pause: qWaitFor returns as soon as its condition holds.
constexpr int kWaitMs = 10000;
constexpr const char* kNewer = "1\n0\n23\n3\nVantrell-Basic-1.0.23.3.AppImage\n";
constexpr const char* kInstaller = "Vantrell-Basic-1.0.23.3.AppImage";

// Object names the dialog must give its controls; the first test expects each of them to exist,
// hidden and disabled, before the dialog is shown.
const char* const kControls[] = {"checkingLabel", "newerVersionLabel", "versionLabel",
                                 "questionLabel", "yesButton",         "noButton",
                                 "progressLabel", "downloadProgress",  "cancelButton"};

// The update dialog against a server on 127.0.0.1, with a key pair of the test's own and an
// installer starter that records what it was given.
class AutoUpdateTest : public DocumentTest, protected SigningKeys {
 protected:

  // Limits not set here (deadline, stall timeout, installer size) keep the defaults of Services,
  // and a test lowers the one it is about. The starter reads the file while it is being called,
  // because after a failed start the dialog removes it.
  Services TestServices() {
    Services services;
    services.baseUrl = server.BaseUrl();
    services.publicKey = publicKey;
    services.startInstaller = [this](const QString& path) {
      started << path;
      QFile file(path);
      startedContent = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      return startSucceeds;
    };
    return services;
  }

  // A version file announcing 1.0.23.3 and its installer, signed.
  void ServeNewerVersion(const QByteArray& installer, Delivery delivery = Delivery::Whole) {
    // The signature covers the whole installer even when the delivery holds part of it back, so
    // such a case ends through its transfer and not through a wrong signature. A test that needs
    // one bad file calls this first and then replaces that entry.
    server.Serve(kVersionFileName, kNewer);
    server.Serve(kInstaller, installer, delivery);
    server.Serve(QString(kInstaller) + ".sig", Sign(installer));
  }

  // Shows the dialog without a modal loop, so the call returns and the test drives the events
  // itself. The spy is attached before show() so that the end of the dialog cannot be missed.
  // Opening again destroys the previous dialog.
  CAutoUpdate& Open(Services services) {
    dialog = std::make_unique<CAutoUpdate>(std::move(services));
    finished = std::make_unique<QSignalSpy>(dialog.get(), &QDialog::finished);
    dialog->show();
    return *dialog;
  }
  CAutoUpdate& Open() { return Open(TestServices()); }

  // Gives null when the dialog has no child of that name and type.
  template <typename Control = QWidget>
  Control* Find(const char* name) const {
    return dialog->findChild<Control*>(name);
  }
  // Asks for both states because the dialog starts with its controls both hidden and disabled; one
  // made visible but left disabled does not count as shown.
  bool Shown(const char* name) const { return Find(name)->isVisible() && Find(name)->isEnabled(); }

  // Waits for the dialog to end and returns its result.
  int Result() {
    // An expectation rather than an assertion, since ASSERT macros cannot be used in a function
    // that returns a value. It matters on a timeout: an unfinished QDialog already reports
    // Rejected, which would otherwise pass for a proper refusal.
    EXPECT_TRUE(QTest::qWaitFor([this] { return finished->count() > 0; }, kWaitMs));
    EXPECT_FALSE(dialog->isVisible());
    return dialog->result();
  }
  bool WaitForOffer() {
    // The wait also stops when the dialog ends, so a check that fails early is reported at once
    // instead of after the full limit; the second look at the button then tells the two outcomes
    // apart.
    return QTest::qWaitFor([this] { return finished->count() > 0 || Shown("yesButton"); }, kWaitMs) &&
           Shown("yesButton");
  }

  // The path ends with a separator, as file names are appended to it directly.
  static QString Folder() { return Platform::PerUserFolder(); }
  static bool InFolder(const QString& name) { return QFile::exists(Folder() + name); }

  // Declared before the dialog, so it is destroyed after it and outlives any transfer the dialog
  // still has open.
  LocalUpdateServer server;
  QStringList started;
  QByteArray startedContent;
  // The starter's answer to the dialog; false plays an installer that could not be launched.
  bool startSucceeds = true;
  std::unique_ptr<CAutoUpdate> dialog;
  std::unique_ptr<QSignalSpy> finished;
};

TEST_F(AutoUpdateTest, ShowsItselfEmptyBeforeTheServerIsAsked) {
  server.Serve(kVersionFileName, kNewer, Delivery::Never);
  // Built by hand instead of with Open(), because the controls have to be inspected between
  // construction and show().
  dialog = std::make_unique<CAutoUpdate>(TestServices());
  for (const char* name : kControls) {
    ASSERT_NE(Find(name), nullptr) << name;
    EXPECT_TRUE(Find(name)->isHidden()) << name;
    EXPECT_FALSE(Find(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(dialog->windowTitle().isEmpty());
  finished = std::make_unique<QSignalSpy>(dialog.get(), &QDialog::finished);
  dialog->show();
  // Looked at before the test waits on the event loop: the window is up first, and the request
  // arrives during the wait below.
  EXPECT_TRUE(server.Requests().isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !server.Requests().isEmpty(); }, kWaitMs));
  EXPECT_EQ(server.Requests(), QStringList{kVersionFileName});
  EXPECT_TRUE(Shown("checkingLabel"));
  EXPECT_EQ(Find<QLabel>("checkingLabel")->text(), "Checking for Updates...");
  // Escape while the server keeps the answer back aborts the transfer and ends the dialog.
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(Result(), QDialog::Rejected);
  EXPECT_FALSE(InFolder("Ver.ini"));
}

// The check has a Cancel button while it waits, and a deadline: a server that trickles its answer
// holds the dialog (and the start) no longer than that.
TEST_F(AutoUpdateTest, TheCheckCanBeCancelledAndEndsAtItsDeadline) {
  server.Serve(kVersionFileName, kNewer, Delivery::Never);
  Open();
  ASSERT_TRUE(QTest::qWaitFor([this] { return Shown("cancelButton"); }, kWaitMs));
  EXPECT_TRUE(Shown("checkingLabel"));
  Find<QPushButton>("cancelButton")->click();
  EXPECT_EQ(Result(), QDialog::Rejected);
  EXPECT_FALSE(InFolder("Ver.ini"));

  // 45 bytes at one each 200 ms would take 9 s, well within the stall timeout.
  server.Serve(kVersionFileName, kNewer, Delivery::Trickle);
  Services services = TestServices();
  services.deadlineMs = 300;
  Open(services);
  // Four seconds lie well above the 300 ms deadline and well below the time the trickled answer
  // needs, so an end within them is the deadline's doing.
  EXPECT_TRUE(QTest::qWaitFor([this] { return finished->count() > 0; }, 4000)) << "the deadline did not end the check";
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_FALSE(Find("yesButton")->isVisible());
  EXPECT_FALSE(InFolder("Ver.ini"));
}

// Every download has a bound, kept as the bytes arrive whether or not the server says the length up
// front: the check then ends as with any failed download, with the partial file gone.
TEST_F(AutoUpdateTest, DownloadsPastTheirBoundAreAbortedAsTheyArrive) {
  const QByteArray installer(1 << 20, 'i');
  const QString sig = QString(kInstaller) + ".sig";
  struct Case {
    const char* name;
    std::function<void(Services&)> arrange;
    // Whether the check gets as far as the offer. A bad version file ends it before that; a bad
    // signature or installer shows only after Yes.
    bool offered;
  };
  for (const Case& c : std::vector<Case>{
           {"a version file past 64 KiB",
            [this](Services&) { server.Serve(kVersionFileName, kNewer + QByteArray(64 * 1024, ' ')); }, false},
           {"a version file past 64 KiB of no stated length",
            [this](Services&) {
              // The first quarter is about 256 KiB, already past the 64 KiB bound, and then
              // nothing more comes. With no length stated, only counting the received bytes can
              // reveal the excess.
              server.Serve(kVersionFileName, kNewer + QByteArray(1 << 20, ' '),
                           Delivery::FirstQuarterWithoutLengthThenStall);
            },
            false},
           {"a signature longer than 64 bytes",
            [&](Services&) { server.Serve(sig, Sign(installer) + QByteArray(1 << 20, 's'), Delivery::FirstQuarterThenStall); },
            true},
           {"a signature of no stated length",
            [&](Services&) {
              // A quarter of 1 MiB and 64 bytes is about 256 KiB, far more than a signature's 64
              // bytes, so the bound is passed before the transfer stalls.
              server.Serve(sig, Sign(installer) + QByteArray(1 << 20, 's'), Delivery::FirstQuarterWithoutLengthThenStall);
            },
            true},
           {"an installer past the bound", [&](Services& s) { s.maxInstallerBytes = installer.size() - 1; }, true},
           {"an installer of no stated length past the bound",
            [&](Services& s) {
              // 262144 of the 1048576 bytes arrive, which is past the bound of 1000 set below
              // although the file is never complete.
              server.Serve(kInstaller, installer, Delivery::FirstQuarterWithoutLengthThenStall);
              s.maxInstallerBytes = 1000;
            },
            true},
       }) {
    // Puts all three files back in good order, so that arrange spoils just one thing and nothing
    // carries over from the case before.
    ServeNewerVersion(installer);
    Services services = TestServices();
    c.arrange(services);
    Open(services);
    if (c.offered) {
      ASSERT_TRUE(WaitForOffer()) << c.name;
      Find<QPushButton>("yesButton")->click();
    }
    EXPECT_EQ(Result(), QDialog::Rejected) << c.name;
    EXPECT_FALSE(Find("yesButton")->isVisible()) << c.name;
    EXPECT_TRUE(started.isEmpty()) << c.name;
    EXPECT_FALSE(InFolder(kInstaller)) << c.name;
    EXPECT_FALSE(InFolder("Ver.ini")) << c.name;
  }
}

// A link planted at the version file's name in the per-user folder carries nothing out of it.
TEST_F(AutoUpdateTest, TheVersionFileIsNeverWrittenThroughALink) {
  const QString outside = Folder() + "../outside.txt";
  QFile bystander(outside);
  ASSERT_TRUE(bystander.open(QIODevice::WriteOnly));
  bystander.write("keep me");
  bystander.close();
  ASSERT_TRUE(QFile::link(outside, Folder() + "Ver.ini"));
  server.Serve(kVersionFileName, kNewer);
  Open();
  ASSERT_TRUE(WaitForOffer());
  ASSERT_TRUE(bystander.open(QIODevice::ReadOnly));
  EXPECT_EQ(bystander.readAll(), "keep me");
  // isSymLink looks at the entry itself and not at its target, so this shows that the link was
  // removed or replaced rather than followed.
  EXPECT_FALSE(QFileInfo(Folder() + "Ver.ini").isSymLink());
  Find<QPushButton>("noButton")->click();
  EXPECT_EQ(Result(), QDialog::Rejected);
}

TEST_F(AutoUpdateTest, AVersionThatIsNotNewerClosesTheDialogByItself) {
  for (const char* text : {"1\n0\n23\n2\nSetup.AppImage\n", "1\n0\n22\n9\nSetup.AppImage\n",
                           "0\n9\n99\n99\nSetup.AppImage\n"}) {
    server.Serve(kVersionFileName, text);
    Open();
    EXPECT_EQ(Result(), QDialog::Rejected) << text;
    EXPECT_FALSE(Find("yesButton")->isVisible()) << text;
    EXPECT_FALSE(InFolder("Ver.ini")) << text;
  }
  // One request for each of the three dialogs: without an offer, no installer is asked for.
  EXPECT_EQ(server.Requests(), QStringList(3, kVersionFileName));
}

TEST_F(AutoUpdateTest, ANewerVersionIsOfferedAndNoDeclinesIt) {
  struct Case {
    const char* file;
    const char* shown;
  };
  for (Case c : {Case{kNewer, "V1.0.23.3"}, Case{"1\n1\n0\n0\nSetup.AppImage\n", "V1.1.0.0"},
                 Case{"2\r\n0\r\n0\r\n0\r\nSetup.AppImage\r\n", "V2.0.0.0"}}) {
    server.Serve(kVersionFileName, c.file);
    Open();
    ASSERT_TRUE(WaitForOffer()) << c.file;
    EXPECT_FALSE(Find("checkingLabel")->isVisible());
    for (const char* name : {"newerVersionLabel", "versionLabel", "questionLabel", "noButton"})
      EXPECT_TRUE(Shown(name)) << name;
    EXPECT_EQ(Find<QLabel>("newerVersionLabel")->text(), "Newer Version Found: ");
    EXPECT_EQ(Find<QLabel>("versionLabel")->text(), c.shown);
    EXPECT_EQ(Find<QLabel>("questionLabel")->text(), "Do you wish to download and install?");
    EXPECT_EQ(Find<QPushButton>("yesButton")->text(), "&Yes");
    EXPECT_EQ(Find<QPushButton>("noButton")->text(), "&No");
    EXPECT_TRUE(Find<QPushButton>("yesButton")->isDefault());
    EXPECT_FALSE(Find("progressLabel")->isVisible());
    EXPECT_FALSE(InFolder("Ver.ini"));  // read and gone
    Find<QPushButton>("noButton")->click();
    EXPECT_EQ(Result(), QDialog::Rejected);
  }
  EXPECT_EQ(server.Requests(), QStringList(3, kVersionFileName));
  EXPECT_TRUE(started.isEmpty());
}

TEST_F(AutoUpdateTest, EveryFailureToLearnTheVersionEndsQuietly) {
  struct Case {
    const char* name;
    std::function<void(Services&)> arrange;
  };
  for (const Case& c : std::vector<Case>{
           {"no server", [](Services& s) { s.baseUrl = LocalUpdateServer::UnreachableBaseUrl(); }},
           {"the default endpoint", [](Services& s) { s.baseUrl = kDefaultBaseUrl; }},
           {"no version file", [](Services&) {}},
           {"a version file cut short", [this](Services&) { server.Serve(kVersionFileName, "1\n1\n0\n"); }},
           {"a server that stalls",
            [this](Services& s) {
              server.Serve(kVersionFileName, kNewer, Delivery::Never);
              s.stallTimeoutMs = 200;
            }},
           {"a version file that stalls",
            [this](Services& s) {
              // The quarter that arrives holds several complete version texts, so a dialog that
              // read an unfinished transfer would make an offer here.
              server.Serve(kVersionFileName, QByteArray(kNewer).repeated(100), Delivery::FirstQuarterThenStall);
              s.stallTimeoutMs = 200;
            }},
       }) {
    // The server keeps what the previous case served; without this, the case with no version file
    // would depend on its place in the list.
    server.Forget(kVersionFileName);
    Services services = TestServices();
    c.arrange(services);
    Open(services);
    EXPECT_EQ(Result(), QDialog::Rejected) << c.name;
    EXPECT_FALSE(Find("yesButton")->isVisible()) << c.name;
    EXPECT_FALSE(InFolder("Ver.ini")) << c.name;
  }
  EXPECT_TRUE(started.isEmpty());
}

TEST_F(AutoUpdateTest, AVerifiedInstallerIsDownloadedWithProgressAndStarted) {
  QByteArray installer(300001, '\0');
  // Varying bytes, so that a lost, repeated or misplaced block would show in the comparison of the
  // contents.
  for (int i = 0; i < installer.size(); ++i) installer[i] = static_cast<char>(i * 7);
  ServeNewerVersion(installer);
  Open();
  ASSERT_TRUE(WaitForOffer());
  Find<QPushButton>("yesButton")->click();
  // Checked right after the click, before the test waits again: the switch from question to
  // progress happens within the click itself.
  EXPECT_TRUE(Shown("progressLabel"));
  EXPECT_TRUE(Shown("downloadProgress"));
  EXPECT_TRUE(Shown("cancelButton"));
  EXPECT_TRUE(Find<QPushButton>("cancelButton")->isDefault());
  EXPECT_EQ(Find<QPushButton>("cancelButton")->text(), "&Cancel");
  EXPECT_EQ(Find<QLabel>("progressLabel")->text(), "Download Progress");
  EXPECT_FALSE(Find("questionLabel")->isVisible());
  EXPECT_FALSE(Find("yesButton")->isVisible());
  EXPECT_FALSE(Find("noButton")->isVisible());
  EXPECT_TRUE(Shown("versionLabel"));
  EXPECT_EQ(Result(), QDialog::Accepted);

  EXPECT_EQ(started, QStringList{Folder() + kInstaller});
  EXPECT_EQ(startedContent, installer);
  // The bar counts in units of four bytes: 300001 / 4 gives a maximum of 75000.
  EXPECT_EQ(Find<QProgressBar>("downloadProgress")->maximum(), installer.size() / 4);
  // The order counts: the signature is fetched after the installer, and both only after Yes.
  EXPECT_EQ(server.Requests(), (QStringList{kVersionFileName, kInstaller, QString(kInstaller) + ".sig"}));
  EXPECT_TRUE(InFolder(kInstaller));  // the installer runs from there
  EXPECT_FALSE(InFolder("Ver.ini"));
}

TEST_F(AutoUpdateTest, AnInstallerWithoutThePublishersSignatureIsNeverStarted) {
  QByteArray installer(5000, 'i');
  // Taken from a second SigningKeys object, so it does not belong to the key that signs the
  // installer.
  const QByteArray otherPublic = SigningKeys().publicKey;
  struct Case {
    const char* name;
    std::function<void(Services&)> arrange;
  };
  QString sig = QString(kInstaller) + ".sig";
  for (const Case& c : std::vector<Case>{
           {"no signature", [&](Services&) { server.Forget(sig); }},
           {"a short signature", [&](Services&) { server.Serve(sig, Sign(installer).left(63)); }},
           {"an empty signature", [&](Services&) { server.Serve(sig, ""); }},
           {"a tampered installer", [&](Services&) { server.Serve(kInstaller, installer + "!"); }},
           {"another key", [&](Services& s) { s.publicKey = otherPublic; }},
           {"an unreadable key in the profile", [&](Services& s) { s.publicKey.clear(); }},
           {"a signature that stalls",
            [&](Services& s) {
              server.Serve(sig, Sign(installer), Delivery::FirstQuarterThenStall);
              s.stallTimeoutMs = 300;
            }},
       }) {
    // Restores a good installer and signature before each case; the cases below replace or forget
    // a single file, or change the key or the timeout.
    ServeNewerVersion(installer);
    Services services = TestServices();
    c.arrange(services);
    Open(services);
    ASSERT_TRUE(WaitForOffer()) << c.name;
    Find<QPushButton>("yesButton")->click();
    EXPECT_EQ(Result(), QDialog::Rejected) << c.name;
    EXPECT_TRUE(started.isEmpty()) << c.name;
    // The installer is already on disk when its signature is judged, so a refusal has to delete it
    // as well as not start it.
    EXPECT_FALSE(InFolder(kInstaller)) << c.name;
    EXPECT_FALSE(InFolder("Ver.ini")) << c.name;
  }
}

TEST_F(AutoUpdateTest, AnInstallerThatCannotBeStartedIsRemoved) {
  startSucceeds = false;
  ServeNewerVersion("installer");
  Open();
  ASSERT_TRUE(WaitForOffer());
  Find<QPushButton>("yesButton")->click();
  EXPECT_EQ(Result(), QDialog::Rejected);
  // The starter records the path before it answers, so one entry means that the start was tried
  // once and not repeated.
  EXPECT_EQ(started.size(), 1);
  EXPECT_FALSE(InFolder(kInstaller));
}

TEST_F(AutoUpdateTest, AnInstallerNameWithAFolderPartIsNotDownloaded) {
  // A file beside the per-user folder that a name climbing out of it would reach.
  QString outside = Folder() + "../Setup.AppImage";
  QFile bystander(outside);
  ASSERT_TRUE(bystander.open(QIODevice::WriteOnly));
  bystander.write("keep me");
  bystander.close();
  // Covers a climb out of the folder, a subfolder, a backslash path, an absolute path and an empty
  // name. The backslash form is refused even where the system does not treat it as a separator.
  for (const char* name : {"../Setup.AppImage", "sub/Setup.AppImage", "..\\Setup.exe", "/tmp/Setup.AppImage", ""}) {
    server.Serve(kVersionFileName, QByteArray("1\n0\n24\n0\n") + name + "\n");
    // The server could deliver the file, so its absence from the requests shows that the name was
    // refused before anything was asked for.
    server.Serve(name, "installer");
    Open();
    // The version is newer, so the offer still appears; a bad name ends the dialog after Yes.
    ASSERT_TRUE(WaitForOffer()) << name;
    Find<QPushButton>("yesButton")->click();
    EXPECT_EQ(Result(), QDialog::Rejected) << name;
  }
  EXPECT_EQ(server.Requests(), QStringList(5, kVersionFileName));
  EXPECT_TRUE(started.isEmpty());
  EXPECT_TRUE(QFile::exists(outside));
  EXPECT_TRUE(QDir(Folder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AutoUpdateTest, AnInstallerNameOfAFileAlreadyInTheFolderLeavesThatFileAlone) {
  const QString recovery = "Shop.cfb-ar";
  QFile existing(Folder() + recovery);
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("unsaved work");
  existing.close();
  server.Serve(kVersionFileName, QByteArray("1\n0\n24\n0\n") + recovery.toLatin1() + "\n");
  server.Serve(recovery, "installer");
  // Both answers end in Rejected, and neither may delete or overwrite a file that was there before
  // the dialog.
  for (const char* answer : {"yesButton", "noButton"}) {
    Open();
    ASSERT_TRUE(WaitForOffer()) << answer;
    Find<QPushButton>(answer)->click();
    EXPECT_EQ(Result(), QDialog::Rejected) << answer;
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly)) << answer;
    EXPECT_EQ(existing.readAll(), "unsaved work") << answer;
    existing.close();
  }
  EXPECT_TRUE(started.isEmpty());
  EXPECT_EQ(server.Requests(), QStringList(2, kVersionFileName));
}

TEST_F(AutoUpdateTest, CancelDuringTheDownloadAbortsItAndRemovesThePartialFile) {
  ServeNewerVersion(QByteArray(1 << 20, 'i'), Delivery::FirstQuarterThenStall);
  Open();
  ASSERT_TRUE(WaitForOffer());
  Find<QPushButton>("yesButton")->click();
  // Waits until part of the installer is on disk, so that Cancel has something to remove. The
  // stalled delivery then keeps the download open for as long as the test needs.
  ASSERT_TRUE(QTest::qWaitFor([this] { return QFileInfo(Folder() + kInstaller).size() > 0; }, kWaitMs));
  EXPECT_FALSE(finished->count());
  Find<QPushButton>("cancelButton")->click();
  EXPECT_EQ(Result(), QDialog::Rejected);
  EXPECT_FALSE(InFolder(kInstaller));
  EXPECT_FALSE(InFolder("Ver.ini"));
  EXPECT_TRUE(started.isEmpty());
  // No signature request: the cancelled download never got to that step.
  EXPECT_EQ(server.Requests(), (QStringList{kVersionFileName, kInstaller}));
}

// Presses a button of the open update dialog once it is shown; the dialog runs modally, so the
// test cannot press it in between.
void PressWhenShown(const char* button) {
  // Lives on the heap because this function returns before the dialog opens; it deletes itself
  // once it has pressed the button.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, button] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* found = window->findChild<QPushButton*>(button);
      // The cast passes over other top-level windows that might have a button of the same name,
      // such as the main window.
      if (qobject_cast<CAutoUpdate*>(window) && found && found->isVisible()) {
        timer->deleteLater();
        // Stopped before the click, since deleteLater takes effect only later and a tick during
        // the click could press again.
        timer->stop();
        found->click();
        return;
      }
    }
  });
  timer->start();
}

TEST_F(AutoUpdateTest, CheckForUpdatesIsAlwaysAvailableAndEndsTheProgramOnceAnInstallerStarts) {
  NewAndSave(Scratch("Shop.cfb"));
  CVantrellBasFrame mainFrame(*document, *recent);
  mainFrame.show();
  QAction* command = mainFrame.Action(Command::CheckForUpdates);
  EXPECT_TRUE(command->isEnabled());
  EXPECT_EQ(command->text(), "Check For Updates");
  InstallUpdateCommand(mainFrame, [this] { return TestServices(); });

  server.Serve(kVersionFileName, "1\n0\n23\n2\nSetup.AppImage\n");
  // Needs no helper to press a button: the version is not newer, so the modal dialog closes by
  // itself and trigger() returns.
  command->trigger();
  EXPECT_TRUE(mainFrame.isVisible());

  ServeNewerVersion("installer");
  // Has to be set up before trigger(), which does not return until the dialog has ended.
  PressWhenShown("yesButton");
  command->trigger();
  EXPECT_EQ(started, QStringList{Folder() + kInstaller});
  EXPECT_FALSE(mainFrame.isVisible());
}

TEST_F(AutoUpdateTest, StartUpContinuesWhenTheServerCannotBeReached) {
  AppServices services;
  services.prompts = &prompts;
  services.fileDialogs = &fileDialogs;
  services.chooseRegion = [](int preset) { return preset; };
  services.registerFileType = false;
  Services unreachable = TestServices();
  unreachable.baseUrl = LocalUpdateServer::UnreachableBaseUrl();
  // Holds unreachable by reference, so that object is declared before app and outlives it. The
  // failed check returns its refusal to InitInstance, which must go on and show the window.
  services.runUpdateCheck = [&] { return CAutoUpdate::Run(nullptr, unreachable); };
  CVantrellApp app(services);
  ASSERT_TRUE(app.InitInstance({}));
  EXPECT_TRUE(app.Frame()->isVisible());
  EXPECT_FALSE(InFolder("Ver.ini"));
}

}  // namespace
