/*
 * Splits delimited text into records in one forward walk. Run takes records until the text ends or
 * an error is set; ReadRecord gathers the fields of one, and ReadField or ReadQuotedField moves
 * the position to just past each field. These steps share one position, line count and result, and
 * Run moves the result out, so a Parser serves a single run. The first fault ends the walk and
 * discards the records read before it.
 */
#include "model/csv_parser.h"

#include "model/whole_file_reader.h"

namespace Csv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class Parser {
 public:
  Parser(std::string_view text, char delimiter) : text_(text), delimiter_(delimiter) {
    if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
  }

  ParseResult Run() {
    while (pos_ < text_.size() && result_.error.empty()) {
      if (AtLineEnd()) {  // an empty line holds no record
        SkipLineEnd();
        continue;
      }
      ReadRecord();
    }
    if (!result_.error.empty()) result_.records.clear();
    return std::move(result_);
  }

 private:
  // Spreadsheets on older desktops end lines in a lone CR; a CR before LF is one line end with it.
  bool AtLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

  void SkipLineEnd() {
    pos_ += text_.substr(pos_, 2) == "\r\n" ? 2 : 1;
    ++line_;
  }

  void Fail(std::string message, int line) {
    result_.error = std::move(message);
    result_.errorLine = line;
  }

  void ReadRecord() {
    Record record{line_, {}};
    for (;;) {
      // Checked before a field is added, so a record of exactly 256 fields passes and the start of
      // a 257th fails it.
      if (record.fields.size() == kMaxFieldsPerRecord) {
        Fail("more than " + std::to_string(kMaxFieldsPerRecord) + " fields in a record", record.line);
        return;
      }
      record.fields.emplace_back();
      if (!ReadField(record.fields.back())) return;
      if (pos_ >= text_.size()) break;
      if (text_[pos_] == delimiter_) {
        // Going round again after a delimiter gives "a," at the end of the text two fields, the
        // second empty.
        ++pos_;
        continue;
      }
      SkipLineEnd();  // ReadField stops only at a delimiter, a line end or the end of the text
      break;
    }
    result_.records.push_back(std::move(record));
  }

  bool ReadField(std::string& field) {
    if (pos_ < text_.size() && text_[pos_] == '"') return ReadQuotedField(field);
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != delimiter_ && !AtLineEnd()) {
      if (text_[pos_] == '"') {
        Fail("a quote inside an unquoted field", line_);
        return false;
      }
      ++pos_;
    }
    field.assign(text_.substr(start, pos_ - start));
    return true;
  }

  bool ReadQuotedField(std::string& field) {
    // Kept because line_ moves on over breaks inside the quotes, while an unclosed field is
    // reported where it opened.
    const int opened = line_;
    ++pos_;
    for (;;) {
      const std::size_t quote = text_.find('"', pos_);
      if (quote == std::string_view::npos) {
        Fail("a quoted field that is never closed", opened);
        return false;
      }
      const std::string_view part = text_.substr(pos_, quote - pos_);
      // A CRLF is counted once, at its LF; a CR that ends the part stands before a quote, so it
      // counts by itself.
      for (std::size_t i = 0; i < part.size(); ++i)
        line_ += part[i] == '\n' || (part[i] == '\r' && (i + 1 == part.size() || part[i + 1] != '\n'));
      field.append(part);
      pos_ = quote + 1;
      // For "a""b" the first pass appends a and one quote, and the next appends b, giving a"b.
      if (pos_ < text_.size() && text_[pos_] == '"') {  // a doubled quote stands for one
        field.push_back('"');
        ++pos_;
        continue;
      }
      break;
    }
    if (pos_ < text_.size() && text_[pos_] != delimiter_ && !AtLineEnd()) {
      Fail("text after the closing quote of a field", line_);
      return false;
    }
    return true;
  }

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
  int line_ = 1;
  ParseResult result_;
};

}  // namespace

ParseResult Parse(std::string_view text, char delimiter) { return Parser(text, delimiter).Run(); }

ParseResult Parse(std::span<const std::uint8_t> bytes, char delimiter) {
  if (bytes.size() > Files::kMaxFileBytes) {
    ParseResult tooLarge;
    tooLarge.error = kTooLarge;
    return tooLarge;
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), delimiter);
}

}  // namespace Csv
