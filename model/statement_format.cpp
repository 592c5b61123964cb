#include "model/statement_format.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace Import {

namespace {

constexpr std::array<std::pair<StatementFormat, std::string_view>, 5> kWords = {{{StatementFormat::kAuto, "auto"},
                                                                                 {StatementFormat::kCsv, "csv"},
                                                                                 {StatementFormat::kOfx, "ofx"},
                                                                                 {StatementFormat::kQif, "qif"},
                                                                                 {StatementFormat::kCamt, "camt"}}};

// A header's marks lie near its start; a look further would only slow the detection of a large CSV.
constexpr std::size_t kLookAhead = 4096;

std::string LowerHead(std::span<const std::uint8_t> bytes) {
  std::string head(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), kLookAhead));
  for (char& c : head)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return head;
}

}  // namespace

std::string_view FormatWord(StatementFormat format) {
  for (const auto& [known, word] : kWords)
    if (known == format) return word;
  return "auto";
}

std::optional<StatementFormat> FormatOfWord(std::string_view word) {
  for (const auto& [format, known] : kWords)
    if (known == word) return format;
  return std::nullopt;
}

std::string_view FormatName(StatementFormat format) {
  switch (format) {
    case StatementFormat::kOfx: return "OFX";
    case StatementFormat::kQif: return "QIF";
    case StatementFormat::kCamt: return "CAMT.053";
    case StatementFormat::kAuto:
    case StatementFormat::kCsv: break;
  }
  return "CSV";
}

StatementFormat DetectFormat(std::span<const std::uint8_t> bytes) {
  const std::string head = LowerHead(bytes);
  std::string_view text(head);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\r\n")));
  if (text.starts_with("ofxheader")) return StatementFormat::kOfx;
  if (text.starts_with("<")) {
    // OFX 2 is XML with an <?OFX ...?> header; any other XML is read as an account statement, whose
    // reader says what it is not.
    return text.find("<ofx") != std::string_view::npos || text.find("<?ofx") != std::string_view::npos
               ? StatementFormat::kOfx
               : StatementFormat::kCamt;
  }
  if (text.starts_with("!type:") || text.starts_with("!account") || text.starts_with("!option"))
    return StatementFormat::kQif;
  return StatementFormat::kCsv;
}

StatementFormat ResolvedFormat(StatementFormat format, std::span<const std::uint8_t> bytes) {
  return format == StatementFormat::kAuto ? DetectFormat(bytes) : format;
}

bool IsUtf16(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF)))
    return true;
  // Text of eight-bit characters holds no zero byte; UTF-16 of Latin text has one in every pair,
  // all on the same side. A quarter of the pairs on one side is plainly that.
  const std::size_t pairs = std::min(bytes.size(), kLookAhead) / 2;
  std::array<std::size_t, 2> zeros = {0, 0};
  for (std::size_t i = 0; i < pairs * 2; ++i) zeros[i % 2] += bytes[i] == 0;
  return pairs > 0 && std::max(zeros[0], zeros[1]) * 4 >= pairs;
}

}  // namespace Import
