#pragma once
// How the application makes itself known to the desktop: the desktop entry, MIME type and icons
// that an install puts in place are embedded in the program too, so that a program started from
// its build folder can register itself from the user's data folder.
#include <QString>
#include <QStringList>

#include "platform/desktop_registration.h"

// The embedded desktop files, to be written into dataFolder for this executable.
Platform::DesktopRegistration EmbeddedDesktopFiles(const QString& dataFolder, const QString& executable);

// Registers the executable from userDataFolder unless installed files the desktop reads already
// register it (dataFolders: where the desktop looks, userDataFolder first); an installed program
// removes instead what an earlier start from a build folder left in userDataFolder.
void RegisterWithDesktop(const QString& executable, const QString& userDataFolder, const QStringList& dataFolders);
