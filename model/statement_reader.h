#pragma once
// The rows of a bank statement file in the format the settings name, or in the one its content
// shows for kAuto.
#include <cstdint>
#include <span>

#include "model/import_settings.h"
#include "model/statement_rows.h"

namespace Import {

// Text in UTF-16 is refused whatever the format: every reader takes eight-bit text.
StatementRows ReadStatement(std::span<const std::uint8_t> bytes, const ImportSettings& settings);

}  // namespace Import
