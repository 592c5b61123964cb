#pragma once
#include <cstdint>
#include <vector>

#include "platform/io_error.h"

namespace Platform {

// Reads the whole file into bytes; on failure bytes are left empty and the error says why.
IoError ReadWholeFile(const QString& path, std::vector<uint8_t>& bytes);

}  // namespace Platform
