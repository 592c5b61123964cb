#pragma once
#include <QString>

namespace Platform {

// The per-user folder of auto-recovery files and downloads, with a trailing "/": "Vantrell-Bas"
// in the user's data folder, created with its parents. When the data folder cannot be
// determined, a fixed folder under the temporary folder.
QString PerUserFolder();

// Where files made for the user go: the desktop's documents folder when it is there, else the home
// folder. Never the temporary folder, which the next start of the machine empties.
QString DocumentsFolder();

}  // namespace Platform
