#include "view/layout/text_table.h"

#include <algorithm>

namespace Layout {

namespace {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string Padded(const std::string& text, int width, Align align) {
  const int room = std::max(0, width - CharacterCount(text));
  const int before = align == Align::kRight ? room : align == Align::kCentre ? room / 2 : 0;
  return std::string(before, ' ') + text + std::string(room - before, ' ');
}

void WriteGridLine(std::ostream& out, const Cells& cells, const std::vector<int>& widths,
                   const std::vector<Align>& aligns) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "  " : "") + Padded(cells[i], widths[i], aligns[i]);
  line.erase(line.find_last_not_of(' ') + 1);
  out << line << '\n';
}

}  // namespace

std::string PlainDecimal(std::int64_t hundredths) {
  // The magnitude is taken unsigned so that the most negative value has one too.
  const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : hundredths;
  std::string fraction = std::to_string(magnitude % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

void WriteCsvLine(std::ostream& out, const Cells& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? "," : "") << CsvField(cells[i]);
  out << '\n';
}

int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::string FirstCharacters(const std::string& text, int count) {
  std::size_t end = 0;
  for (int taken = 0; end < text.size(); ++end) {
    if ((text[end] & 0xC0) != 0x80 && taken++ == count) break;
  }
  return text.substr(0, end);
}

void WriteTextGrid(std::ostream& out, const Cells& header, const std::vector<Align>& headerAligns,
                   const std::vector<Cells>& rows, const std::vector<Align>& aligns) {
  std::vector<int> widths(header.size(), 0);
  for (std::size_t i = 0; i < header.size(); ++i) widths[i] = CharacterCount(header[i]);
  for (const Cells& cells : rows)
    for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(cells[i]));
  WriteGridLine(out, header, widths, headerAligns);
  for (const Cells& cells : rows) WriteGridLine(out, cells, widths, aligns);
}

}  // namespace Layout
