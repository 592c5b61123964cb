/*
 * Texts about opening, saving and recovering files are built here as plain strings, and showing
 * them is left to the caller. For a failure, the error's kind picks the wording; a kind without
 * one falls back to the system's text, and to a general sentence when that is empty too.
 */
#include "app/document_messages.h"

namespace DocumentMessages {

using Platform::IoErrorKind;

QString OpenFailure(const Platform::IoError& error, const QString& title) {
  switch (error.kind) {
    case IoErrorKind::NotFound:
      return QString("%1\nCannot find this file.\nVerify that the correct path and file name are "
                     "given.")
          .arg(title);
    case IoErrorKind::AccessDenied:
      return QString("Unable to read from %1, it is opened by someone else.").arg(title);
    case IoErrorKind::DiskFull: return "Destination disk drive is full.";
    // With no default label, a compiler that checks enum switches can point out a kind added
    // later.
    case IoErrorKind::Other:
    case IoErrorKind::None: break;
  }
  return error.systemText.isEmpty() ? "Failed to open document." : error.systemText;
}

QString SaveFailure(const Platform::IoError& error, const QString& title) {
  switch (error.kind) {
    case IoErrorKind::AccessDenied:
      return QString("Unable to write to %1, it is read-only or opened by someone else.")
          .arg(title);
    case IoErrorKind::DiskFull: return "Destination disk drive is full.";
    // A missing path has no wording of its own when saving, so the system's text speaks for it.
    case IoErrorKind::NotFound:
    case IoErrorKind::Other:
    case IoErrorKind::None: break;
  }
  return error.systemText.isEmpty() ? "Failed to save document." : error.systemText;
}

QString SaveChanges(const QString& title) { return QString("Save changes to %1?").arg(title); }

QString UnreadableRecoveryCopy(const QString& path, const QString& keptAs) {
  // Joined with + rather than arg(), so a "%1" within a path stays as it is.
  const QString text = path + "\n" + kUnexpectedFormat;
  return keptAs.isEmpty() ? text : text + "\nThe file is kept as " + keptAs + ".";
}

QString RecoveryRestored(const QString& recoveryFile, const QString& dataFile) {
  return "An Auto-Recovery File:\n" + recoveryFile + "\n\nFor data file:\n" + dataFile +
         "\n\nHas been found and restored.\n\nTo keep the recovered file:\n\n1) Select "
         "File>Save to overwrite the last saved version of the data file\nor\n2) Select File>Save "
         "As... to save to a new location";
}

}  // namespace DocumentMessages
