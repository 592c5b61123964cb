#pragma once
// The kinds of bank statement file the import reads, told apart by what the file holds: the
// comma-separated text every bank offers, OFX (1.x in SGML, 2.x in XML, and the QFX variant), QIF and
// the ISO 20022 account statement CAMT.053.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Import {

enum class StatementFormat { kAuto, kCsv, kOfx, kQif, kCamt };

// "auto", "csv", "ofx", "qif", "camt": the words of the command line.
std::string_view FormatWord(StatementFormat format);
std::optional<StatementFormat> FormatOfWord(std::string_view word);
// "CSV", "OFX", "QIF", "CAMT.053": the names the user reads.
std::string_view FormatName(StatementFormat format);

// The format of a file by its first bytes; CSV when it looks like none of the others.
StatementFormat DetectFormat(std::span<const std::uint8_t> bytes);
// The given format, or the detected one for kAuto.
StatementFormat ResolvedFormat(StatementFormat format, std::span<const std::uint8_t> bytes);

inline constexpr const char* kUtf16 = "the file is UTF-16; save it as UTF-8 or CSV";
// Whether the text is in UTF-16: a byte order mark of either order, or the zero bytes that every
// other byte of Latin text holds in it.
bool IsUtf16(std::span<const std::uint8_t> bytes);

}  // namespace Import
