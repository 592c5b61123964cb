#pragma once
// The per-user folders of a GUI test run: everything the application would keep in the user's
// home goes below one temporary folder made by the test main().
#include <QString>

namespace TestSupport {

QString DataFolder();      // XDG_DATA_HOME
QString ConfigFolder();    // XDG_CONFIG_HOME
QString ScratchFolder();   // a folder for workbook files of the tests
// Forgets every profile value and removes every file of the per-user folders and scratch folder.
void ResetUserState();

}  // namespace TestSupport
