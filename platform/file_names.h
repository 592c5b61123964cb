#pragma once
// File names as the system holds them are bytes, most often UTF-8. Qt's own conversions
// (QFile::encodeName and decodeName, QCoreApplication::arguments, QFileInfo's absolute paths) turn
// bytes that are not UTF-8 into U+FFFD and so name another file. These keep each such byte as a code
// point of its own, U+DC80 to U+DCFF (lone surrogates, which no text holds), so that a name taken from
// the system and given back is the same bytes; valid UTF-8 reads as Qt reads it.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>

namespace Platform {

QString FileNameFromBytes(const QByteArray& bytes);
QByteArray BytesOfFileName(const QString& name);
// The bytes as the system calls take them.
std::string LocalPath(const QString& name);

// The absolute, cleaned form of a path, kept byte for byte.
QString AbsoluteFileName(const QString& path);
// The folder a path names its file in, absolute.
QString AbsoluteFolderOf(const QString& path);

// The names of the files in the folder that end in suffix, sorted; QDir leaves out names that are not
// UTF-8.
QStringList FileNamesIn(const QString& folder, const QString& suffix);

// Removes the file (a link itself, not what it names); false when it could not.
bool RemoveFile(const QString& path);

}  // namespace Platform
