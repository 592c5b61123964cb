#include "model/qif_reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "model/archive.h"

namespace Import {

namespace {

constexpr std::array<DateFormat, 3> kFormats = {DateFormat::kDayMonthYear, DateFormat::kMonthDayYear,
                                                DateFormat::kYearMonthDay};

struct Line {
  int number;
  std::string_view text;
};

// The lines of the text, whatever their ends, without blank ones.
std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  int number = 1;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    if (!Trimmed(text.substr(at, end - at)).empty()) lines.push_back({number, Trimmed(text.substr(at, end - at))});
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++number;
  }
  return lines;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

enum class Section { kNone, kBank, kOther };

// The kinds of account a QIF section can be of that are no bank account, in the user's words.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kOtherAccounts = {
    {{"invst", "an investment account"}, {"ccard", "a credit card account"}, {"oth a", "an asset account"},
     {"oth l", "a liability account"}}};

// The section a "!Type:" header opens; another kind of account leaves a problem.
Section SectionOf(const Line& line, StatementRows& read) {
  const std::string type = Lower(Trimmed(line.text.substr(6)));
  if (type == "bank" || type == "cash") return Section::kBank;
  for (const auto& [name, kind] : kOtherAccounts)
    if (type == name)
      AddProblem(read, line.number, "the file is a QIF of " + std::string(kind) + ", not a bank account");
  return Section::kOther;  // lists of categories, classes, memorised transactions: no transactions
}

// The record being read: the lines of one transaction up to its "^".
struct Record {
  int line = 0;
  std::string_view date, amount, payee, memo;
  bool Empty() const { return line == 0; }
};

void Take(Record& record, const Line& line) {
  if (record.Empty()) record.line = line.number;
  const std::string_view value = Trimmed(line.text.substr(1));
  switch (line.text.front()) {
    case 'D': record.date = value; break;
    case 'T':
    case 'U': record.amount = value; break;
    case 'P': record.payee = value; break;
    case 'M': record.memo = value; break;
    default: break;  // number, cleared mark, category, address and splits say nothing the import keeps
  }
}

void Finish(const Record& record, DateFormat format, StatementRows& read) {
  if (record.date.empty() || record.amount.empty()) {
    AddProblem(read, record.line, "a transaction without a date (D) or an amount (T)");
    return;
  }
  const auto date = ParseQifDate(record.date, format);
  if (!date) {
    AddProblem(read, record.line,
               "\"" + std::string(record.date) + "\" is no date of the form " + std::string(DateFormatName(format)));
    return;
  }
  // QIF writers put the decimal point of their desktop; a comma with two decimals is one too.
  auto amount = ParseAmount(record.amount, '.');
  if (!amount) amount = ParseAmount(record.amount, ',');
  if (!amount) {
    AddProblem(read, record.line, "\"" + std::string(record.amount) + "\" is no amount");
    return;
  }
  read.rows.push_back({record.line, *date, std::string(record.payee.empty() ? record.memo : record.payee), *amount, {}});
}

std::optional<int> Digits(std::string_view text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  int value = 0;
  for (char c : text) value = value * 10 + (c - '0');
  return value;
}

std::string TextOf(std::span<const std::uint8_t> bytes) { return Archive::ExternalTextToUtf8(bytes); }

}  // namespace

std::optional<Date> ParseQifDate(std::string_view text, DateFormat format) {
  std::string compact;  // writers pad single digits with blanks: " 1/ 5'24"
  for (char c : text)
    if (c != ' ') compact.push_back(c);
  const std::size_t first = compact.find_first_of("/-.'");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t second = compact.find_first_of("/-.'", first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string_view all(compact);
  const std::array<std::string_view, 3> parts = {all.substr(0, first), all.substr(first + 1, second - first - 1),
                                                 all.substr(second + 1)};
  const bool yearFirst = format == DateFormat::kYearMonthDay;
  const std::string_view yearText = yearFirst ? parts[0] : parts[2];
  auto year = Digits(yearText);
  if (!year || (yearText.size() != 2 && yearText.size() != 4)) return std::nullopt;
  if (yearText.size() == 2) *year += compact[yearFirst ? first : second] == '\'' || *year < 70 ? 2000 : 1900;
  const std::string_view month = format == DateFormat::kMonthDayYear ? parts[0] : parts[1];
  const std::string_view day =
      format == DateFormat::kDayMonthYear ? parts[0] : format == DateFormat::kMonthDayYear ? parts[1] : parts[2];
  if (month.size() > 2 || day.size() > 2) return std::nullopt;
  // The calendar's own check, on the parts put in the one order it reads.
  return ParseDate(std::to_string(*year) + "-" + std::string(month) + "-" + std::string(day), DateFormat::kYearMonthDay);
}

namespace {

// How many of the file's dates each order reads, and how many dates there are.
struct Fits {
  std::array<std::size_t, 3> counts{};
  std::size_t dates = 0;
};

Fits FitsOf(std::string_view text) {
  Fits fits;
  for (const Line& line : LinesOf(text)) {
    if (line.text.front() != 'D') continue;
    ++fits.dates;
    for (std::size_t f = 0; f < kFormats.size(); ++f) fits.counts[f] += ParseQifDate(Trimmed(line.text.substr(1)), kFormats[f]).has_value();
  }
  return fits;
}

// The order that reads every date when only one does; else, when none does, the one that reads the
// most (so that messages name the dates at fault); else `chosen`.
DateFormat FormatFor(const Fits& fits, DateFormat chosen) {
  const auto all = std::count(fits.counts.begin(), fits.counts.end(), fits.dates);
  if (all == 1) return kFormats[std::find(fits.counts.begin(), fits.counts.end(), fits.dates) - fits.counts.begin()];
  if (all > 1) return chosen;
  const auto most = std::max_element(fits.counts.begin(), fits.counts.end());
  return std::count(fits.counts.begin(), fits.counts.end(), *most) == 1 ? kFormats[most - fits.counts.begin()] : chosen;
}

}  // namespace

std::optional<DateFormat> QifDateFormat(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > kMaxMarkupBytes) return std::nullopt;
  const Fits fits = FitsOf(TextOf(bytes));
  if (std::count(fits.counts.begin(), fits.counts.end(), fits.dates) != 1) return std::nullopt;
  return FormatFor(fits, DateFormat::kDayMonthYear);
}

StatementRows ReadQif(std::span<const std::uint8_t> bytes, DateFormat format) {
  StatementRows read;
  if (RefusedAsTooLarge(bytes, read)) return read;
  const std::string text = TextOf(bytes);
  format = FormatFor(FitsOf(text), format);
  Section section = Section::kNone;
  bool banked = false;  // a bank section was seen
  Record record;
  for (const Line& line : LinesOf(text)) {
    if (line.text.front() == '!') {
      // "!Account" lists accounts and "!Option" switches the writer's modes; only types open sections.
      section = Lower(line.text.substr(0, 6)) == "!type:" ? SectionOf(line, read) : Section::kOther;
      banked = banked || section == Section::kBank;
      record = {};
      continue;
    }
    if (section != Section::kBank) continue;
    if (line.text.front() == '^') {
      if (!record.Empty()) Finish(record, format, read);
      record = {};
      continue;
    }
    Take(record, line);
  }
  if (!record.Empty() && section == Section::kBank) Finish(record, format, read);  // the last "^" is often left out
  if (!banked && read.problems.empty()) AddProblem(read, 0, "the file holds no transactions of a bank account");
  if (!read.problems.empty()) read.rows.clear();
  return read;
}

}  // namespace Import
