#pragma once
#include <QString>

namespace Platform {

// The per-user folder of auto-recovery files and downloads, with a trailing "/": "Vantrell-Bas"
// in the user's data folder, created with its parents. When the data folder cannot be
// determined, a fixed folder under the temporary folder.
QString PerUserFolder();

}  // namespace Platform
