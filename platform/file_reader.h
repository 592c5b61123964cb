#pragma once
#include <cstdint>
#include <vector>

#include "platform/io_error.h"

namespace Platform {

// Reads the whole file into bytes; on failure bytes are left empty and the error says why. Only a
// regular file of workbook size is read (model/whole_file_reader.h); anything else is refused with
// a message that says so.
IoError ReadWholeFile(const QString& path, std::vector<uint8_t>& bytes);

}  // namespace Platform
