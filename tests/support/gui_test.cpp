/*
 * Finds the folders of a test run through the environment variables that the test main() sets, and
 * empties them between tests.
 */
#include "tests/support/gui_test.h"

#include <QDir>
#include <QSettings>

namespace TestSupport {
namespace {

void EmptyFolder(const QString& path) {
  QDir dir(path);
  // This removes the folder itself too, so it has to be made again for the tests that write
  // straight into it.
  dir.removeRecursively();
  QDir().mkpath(path);
}

}  // namespace

QString DataFolder() { return qEnvironmentVariable("XDG_DATA_HOME"); }
QString ConfigFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME"); }
QString ScratchFolder() { return qEnvironmentVariable("HOME") + "/scratch"; }

void ResetUserState() {
  // Cleared through QSettings rather than by deleting the file, because QSettings objects for the
  // same file share values held in memory.
  QSettings("Vantrell Limited", "Vantrell Basic").clear();
  EmptyFolder(DataFolder());
  EmptyFolder(ScratchFolder());
}

}  // namespace TestSupport
