// main() of the GUI test programs. The folders are set before QApplication exists, because Qt
// reads them once; the offscreen platform is chosen when ctest did not choose one (test
// discovery runs the program without ctest's environment).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

QString MakeFolder(const QString& path) {
  QDir().mkpath(path);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // A test that runs this program as a child process hands it its own home folder.
  std::optional<QTemporaryDir> temporaryHome;
  QDir home(qEnvironmentVariable("VANTRELL_TEST_HOME"));
  if (!qEnvironmentVariableIsSet("VANTRELL_TEST_HOME")) {
    temporaryHome.emplace();
    if (!temporaryHome->isValid()) return 2;
    home.setPath(temporaryHome->path());
  }
  qputenv("HOME", home.path().toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", MakeFolder(home.path() + "/config").toLocal8Bit());
  qputenv("XDG_DATA_HOME", MakeFolder(home.path() + "/data").toLocal8Bit());
  qputenv("XDG_CACHE_HOME", MakeFolder(home.path() + "/cache").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", MakeFolder(home.path() + "/runtime").toLocal8Bit());
  MakeFolder(home.path() + "/scratch");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
