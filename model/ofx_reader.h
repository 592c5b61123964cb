#pragma once
// Bank statements in OFX 1.x (SGML), 2.x (XML) and QFX, read through LibOFX.
//
// LibOFX reads only files and answers through callbacks; this reader hands it a temporary copy of
// the bytes and collects what the callbacks give. Two things are checked here first, because the
// library passes over them: a file cut short (no closing </OFX>), and the texts of the dates and
// amounts, each of which must be one this import can read exactly. The dates are cut to the day the
// bank wrote before the library sees them: it turns a time of day with a zone into an instant, and an
// instant read back in any zone can fall on another day, even in another month.
#include <cstdint>
#include <span>

#include "model/statement_rows.h"

namespace Import {

StatementRows ReadOfx(std::span<const std::uint8_t> bytes);

}  // namespace Import
