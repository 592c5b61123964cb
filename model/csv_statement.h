#pragma once
// The rows of a bank statement in comma-separated text, laid out as the settings say.
#include <cstdint>
#include <span>

#include "model/import_settings.h"
#include "model/statement_rows.h"

namespace Import {

// Every record has as many fields as the first, and each row's date and amount must read in the
// chosen forms; every fault is named with its line, and then there are no rows.
StatementRows ReadStatementRows(std::span<const std::uint8_t> bytes, const ImportSettings& settings);

}  // namespace Import
