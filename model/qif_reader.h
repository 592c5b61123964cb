#pragma once
// Bank statements in QIF: records of lines, each led by a letter (D date, T amount, P payee,
// M memo, ...) and ended by "^", in sections headed "!Type:Bank" or "!Type:Cash". A section of an
// investment, credit card, asset or liability account makes the file no bank statement.
//
// QIF writes dates as its writer pleased: "1/31'24", "31/01/2024", "01.31.24", "2024-01-31". The
// order of day and month is taken from the file where some date allows only one; otherwise it is the
// one the user chooses, as for comma-separated text. A year of two digits lies in 2000..2069 after
// an apostrophe or below 70, else in 1970..1999.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "model/statement_rows.h"

namespace Import {

// A date of a QIF file in the order of the format; nothing when it is no date of the calendar.
std::optional<Date> ParseQifDate(std::string_view text, DateFormat format);

// The one order of day and month every date of the file allows; nothing when more than one fits.
std::optional<DateFormat> QifDateFormat(std::span<const std::uint8_t> bytes);

// The rows of the file's bank sections, their dates read in the file's own order or else in `format`.
StatementRows ReadQif(std::span<const std::uint8_t> bytes, DateFormat format);

}  // namespace Import
