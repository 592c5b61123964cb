/*
 * Formats cells for the two report styles. CsvLineWriter gathers a line in its buffer, with
 * Separate placing the commas and EndLine passing the whole line to the stream. WriteTextGrid
 * makes two passes, one to find the column widths and one to pad and write. Widths count
 * characters on the assumption that text is UTF-8.
 */
#include "view/layout/text_table.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace Layout {

namespace {

void AppendCsvField(std::string& line, std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += text;
    return;
  }
  // Quotes inside the field are doubled, so a"b is written as "a""b".
  line += '"';
  for (char c : text) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// Text wider than the column is returned whole, without padding. Centring puts the odd space on
// the right: 2 characters in a width of 5 get 1 space before and 2 after.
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
  std::string text;
  AppendPlainDecimal(text, hundredths);
  return text;
}

void AppendPlainDecimal(std::string& text, std::int64_t hundredths) {
  // The magnitude is taken unsigned so that the most negative value has one too.
  const std::uint64_t magnitude = hundredths < 0 ? 0 - static_cast<std::uint64_t>(hundredths) : hundredths;
  // The longest result takes 21 characters: a sign, 17 digits, the point and 2 decimals.
  char digits[24];
  char* end = digits;
  // The sign is written apart from the digits because the whole part may be 0: -5 gives "-0.05".
  if (hundredths < 0) *end++ = '-';
  end = std::to_chars(end, std::end(digits), magnitude / 100).ptr;
  const auto fraction = static_cast<unsigned>(magnitude % 100);
  *end++ = '.';
  *end++ = static_cast<char>('0' + fraction / 10);
  *end++ = static_cast<char>('0' + fraction % 10);
  text.append(digits, static_cast<std::size_t>(end - digits));
}

void WriteCsvLine(std::ostream& out, const Cells& cells) {
  CsvLineWriter line(out);
  for (const std::string& cell : cells) line.Field(cell);
  line.EndLine();
}

// Must run once before every field, empty ones included; an empty field consists of nothing but
// this call.
void CsvLineWriter::Separate() {
  if (!firstField_) line_ += ',';
  firstField_ = false;
}

void CsvLineWriter::Field(std::string_view text) {
  Separate();
  AppendCsvField(line_, text);
}

void CsvLineWriter::Decimal(std::int64_t hundredths) {
  Separate();
  AppendPlainDecimal(line_, hundredths);
}

// Nothing reaches the stream before this call, so a line left unended is not written.
void CsvLineWriter::EndLine() {
  line_ += '\n';
  out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
  line_.clear();
  firstField_ = true;
}

// UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts
// once.
int CharacterCount(std::string_view text) {
  return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Stops at the first byte of the character after the last one wanted, so no character is split.
// For "éab" and a count of 2 it stops at b and returns the 3 bytes of "éa".
std::string FirstCharacters(const std::string& text, int count) {
  std::size_t end = 0;
  for (int taken = 0; end < text.size(); ++end) {
    if ((text[end] & 0xC0) != 0x80 && taken++ == count) break;
  }
  return text.substr(0, end);
}

void WriteTextGrid(std::ostream& out, const Cells& header, const std::vector<Align>& headerAligns,
                   const std::vector<Cells>& rows, const std::vector<Align>& aligns) {
  // The header fixes the number of columns; a row with more cells would index past the widths.
  std::vector<int> widths(header.size(), 0);
  for (std::size_t i = 0; i < header.size(); ++i) widths[i] = CharacterCount(header[i]);
  for (const Cells& cells : rows)
    for (std::size_t i = 0; i < cells.size(); ++i) widths[i] = std::max(widths[i], CharacterCount(cells[i]));
  WriteGridLine(out, header, widths, headerAligns);
  for (const Cells& cells : rows) WriteGridLine(out, cells, widths, aligns);
}

}  // namespace Layout
