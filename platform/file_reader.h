#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "model/whole_file_reader.h"
#include "platform/io_error.h"

namespace Platform {

// Reads the whole file into bytes; on failure bytes are left empty and the error says why. Only a
// regular file of workbook size is read (model/whole_file_reader.h); anything else is refused with
// a message that says so.
IoError ReadWholeFile(const QString& path, std::vector<uint8_t>& bytes);

// Opens the file with the same checks, for a reader that takes it a window at a time.
IoError OpenFile(const QString& path, Files::FileSource& file);

// A failure to open or read the file, in the terms the user is told about.
IoError IoErrorOf(const Files::ReadFailure& failure, const QString& path);

}  // namespace Platform
