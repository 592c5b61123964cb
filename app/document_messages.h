#pragma once
// The texts the document shows about files, exactly as the application has always worded them.
#include <QString>

#include "platform/io_error.h"

namespace DocumentMessages {

inline constexpr const char* kCaption = "Vantrell Basic";
inline constexpr const char* kRestoreCaption = "Vantrell";
inline constexpr const char* kUnexpectedFormat = "Unexpected file format.";

QString OpenFailure(const Platform::IoError& error, const QString& title);
QString SaveFailure(const Platform::IoError& error, const QString& title);
QString SaveChanges(const QString& title);
// A recovery copy that reads badly, and the name it is now kept under (empty when it could not be moved).
QString UnreadableRecoveryCopy(const QString& path, const QString& keptAs);
QString RecoveryRestored(const QString& recoveryFile, const QString& dataFile);

}  // namespace DocumentMessages
