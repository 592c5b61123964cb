#pragma once
// Tables as the reports write them: CSV fields and lines, plain decimals, and aligned text grids.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Layout {

using Cells = std::vector<std::string>;

// Hundredths as a plain decimal with two places: -123450 gives "-1234.50".
std::string PlainDecimal(std::int64_t hundredths);

// Appends the plain decimal to the text, formatted in place.
void AppendPlainDecimal(std::string& text, std::int64_t hundredths);

// The cells joined by commas, each quoted as RFC 4180 asks, ended by "\n".
void WriteCsvLine(std::ostream& out, const Cells& cells);

// One CSV line at a time, built in a buffer that every line reuses, the numbers formatted straight into
// it: a long report makes no string per field.
class CsvLineWriter {
 public:
  explicit CsvLineWriter(std::ostream& out) : out_(out) {}
  void Field(std::string_view text);
  void Decimal(std::int64_t hundredths);
  void Empty() { Separate(); }
  // Ends the line with "\n" and writes it.
  void EndLine();

 private:
  void Separate();

  std::ostream& out_;
  std::string line_;
  bool firstField_ = true;
};

// Characters, not bytes, so that text in any script lines up.
int CharacterCount(std::string_view text);
// The text's first `count` characters.
std::string FirstCharacters(const std::string& text, int count);

enum class Align { kLeft, kCentre, kRight };

// A grid for people: each column as wide as its widest cell, header included; columns two spaces
// apart; no spaces at the end of a line.
void WriteTextGrid(std::ostream& out, const Cells& header, const std::vector<Align>& headerAligns,
                   const std::vector<Cells>& rows, const std::vector<Align>& aligns);

}  // namespace Layout
