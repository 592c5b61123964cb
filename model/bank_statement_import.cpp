#include "model/bank_statement_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <variant>

#include "model/archive.h"
#include "model/csv_parser.h"
#include "model/item.h"
#include "model/line_types.h"
#include "model/sha256.h"
#include "model/whole_file_reader.h"

namespace Import {

namespace {

using Database::CCompany;
using Database::CMatchingList;
using Database::Money;

// A file with more faults than this is plainly of another layout; the first ones say so.
constexpr std::size_t kMaxProblems = 100;

std::string Folded(std::string_view text) {
  std::string folded(Trimmed(text));
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

bool IsRecord(const CMatchingList::Entry& entry, std::string_view tag) {
  return entry.lineType == CMatchingList::kNoLine && entry.linePosition == CMatchingList::kNoLine &&
         entry.account == tag;
}

// The company at index `company` of every real scenario of every view, with its view's tax mode.
struct Target {
  CCompany* company;
  bool taxExclusive;
};

std::vector<Target> TargetsOf(const Database::CPERT& workbook, int company) {
  std::vector<Target> targets;
  if (company < 0) return targets;
  for (const auto& view : workbook.views)
    for (int s = 0; s < view->ScenarioCount(); ++s) {
      const Database::CScenario& scenario = view->GetScenario(s);
      if (company < scenario.CompanyCount()) targets.push_back({&scenario.GetCompany(company), view->taxExclusive != 0});
    }
  return targets;
}

int YearHolding(const CCompany& company, const Date& date) {
  for (int y = 0; y < company.YearCount(); ++y) {
    const Database::CYear& year = company.GetYear(y);
    for (int k = 0; k < year.monthCount; ++k)
      if (year.MonthAt(k) == date.month && year.CalendarYearAt(k) == date.year) return y;
  }
  return -1;
}

bool LineExists(const CCompany& company, LineRef line) {
  return Database::IsOrdinaryLineType(line.lineType) && company.YearCount() > 0 && line.position >= 0 &&
         line.position < company.GetYear(0).LineCount(line.lineType);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// One field of a row as an amount; an empty field is none.
std::optional<Money> OptionalAmount(const std::vector<std::string>& fields, int column, char decimal, bool& bad) {
  if (column == 0 || Trimmed(fields[column - 1]).empty()) return std::nullopt;
  const auto amount = ParseAmount(fields[column - 1], decimal);
  bad = bad || !amount;
  return amount;
}

// The row a record holds, or the reason it holds none.
std::variant<StatementRow, std::string> RowOf(const Csv::Record& record, const ImportSettings& s) {
  const std::string& dateText = record.fields[s.dateColumn - 1];
  const auto date = ParseDate(dateText, s.dateFormat);
  if (!date)
    return Quoted(dateText) + " is no date of the form " + std::string(DateFormatName(s.dateFormat));
  StatementRow row{record.line, *date, std::string(Trimmed(record.fields[s.descriptionColumn - 1])), 0};
  if (s.amountColumn != 0) {
    const std::string& amountText = record.fields[s.amountColumn - 1];
    const auto amount = ParseAmount(amountText, s.decimalSeparator);
    if (!amount) return Quoted(amountText) + " is no amount";
    row.amount = *amount;
    return row;
  }
  bool bad = false;
  const auto debit = OptionalAmount(record.fields, s.debitColumn, s.decimalSeparator, bad);
  const auto credit = OptionalAmount(record.fields, s.creditColumn, s.decimalSeparator, bad);
  if (bad) return std::string("the debit or credit is no amount");
  if (!debit && !credit) return std::string("neither a debit nor a credit is given");
  row.amount = credit.value_or(0) - debit.value_or(0);
  return row;
}

// Where the month sums go: year position, line, calendar month.
using PostingKey = std::tuple<int, int, int, int>;

struct Change {
  Item::CItem* line;
  int month;
  Money figure;  // the new actual figure
};

// The actual figure a line ends with once the statement's month sum is added, or nothing when it
// would pass what a money field holds.
std::optional<Money> AddedFigure(const Item::CItem& line, const CCompany& company, const Database::CYear& year,
                                 int month, Money sum, bool taxExclusive) {
  Money delta = sum;
  if (taxExclusive) {
    const int k = (month - year.startMonth + 12) % 12;
    const double factor = line.TaxFactor(company, year.CalendarYearAt(k), month);
    delta = Database::TruncatedCents(static_cast<double>(sum) / factor);
  }
  if (line.direction < 0) delta = -delta;
  Money figure = 0;
  if (__builtin_add_overflow(line.actual[month], delta, &figure)) return std::nullopt;
  if (figure > Database::kMaxEnteredAmount || figure < -Database::kMaxEnteredAmount) return std::nullopt;
  return figure;
}

void AppendRecord(CMatchingList& matchings, std::string_view tag, std::string text, std::int32_t value) {
  matchings.entries.push_back(
      {std::string(tag), std::move(text), CMatchingList::kNoLine, CMatchingList::kNoLine, value});
}

}  // namespace

StatementRows ReadStatementRows(std::span<const std::uint8_t> bytes, const ImportSettings& settings) {
  StatementRows result;
  auto problem = [&](int line, std::string message) {
    if (result.problems.size() < kMaxProblems) result.problems.push_back({line, std::move(message)});
  };
  if (bytes.size() > Files::kMaxFileBytes) {  // bounded before a byte is converted
    problem(0, Csv::kTooLarge);
    return result;
  }
  // The rows' texts go into the workbook, whose strings are UTF-8.
  const Csv::ParseResult parsed =
      Csv::Parse(std::string_view(Archive::ExternalTextToUtf8(bytes)), settings.delimiter);
  if (!parsed) {
    problem(parsed.errorLine, parsed.error);
    return result;
  }
  if (parsed.records.empty()) return result;

  // Every record has as many fields as the first, and the chosen columns lie within them.
  const std::size_t fieldCount = parsed.records.front().fields.size();
  const int widest = std::max({settings.dateColumn, settings.descriptionColumn, settings.amountColumn,
                               settings.debitColumn, settings.creditColumn});
  if (static_cast<std::size_t>(widest) > fieldCount) {
    problem(parsed.records.front().line, "the file has " + std::to_string(fieldCount) + " columns; column " +
                                             std::to_string(widest) + " is chosen");
    return result;
  }
  for (std::size_t i = settings.headerRow ? 1 : 0; i < parsed.records.size(); ++i) {
    const Csv::Record& record = parsed.records[i];
    if (record.fields.size() != fieldCount) {
      problem(record.line, std::to_string(record.fields.size()) + " fields where the file has " +
                               std::to_string(fieldCount));
      continue;
    }
    auto row = RowOf(record, settings);
    if (auto* reason = std::get_if<std::string>(&row))
      problem(record.line, std::move(*reason));
    else if (result.problems.empty())
      result.rows.push_back(std::move(std::get<StatementRow>(row)));
  }
  if (!result.problems.empty()) result.rows.clear();
  return result;
}

std::optional<LineRef> MatchedLine(const CCompany& company, std::string_view description) {
  const std::string wanted = Folded(description);
  const auto& entries = company.matchings.entries;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const LineRef line{entry->lineType, entry->linePosition};
    if (LineExists(company, line) && Folded(entry->account) == wanted) return line;
  }
  return std::nullopt;
}

bool WasImported(const CCompany& company, std::string_view fingerprint) {
  return std::any_of(company.matchings.entries.begin(), company.matchings.entries.end(),
                     [&](const auto& entry) { return IsRecord(entry, kImportedFileTag) && entry.accountName == fingerprint; });
}

ImportSettings RememberedSettings(const CCompany& company) {
  for (const auto& entry : company.matchings.entries)
    if (IsRecord(entry, kSettingsTag)) return Decode(entry.accountName);
  return {};
}

void RememberSettings(Database::CPERT& workbook, int company, const ImportSettings& settings) {
  for (const Target& target : TargetsOf(workbook, company)) {
    auto& entries = target.company->matchings.entries;
    std::erase_if(entries, [](const auto& entry) { return IsRecord(entry, kSettingsTag); });
    AppendRecord(target.company->matchings, kSettingsTag, Encode(settings), 0);
  }
}

ImportOutcome ImportBankStatement(Database::CPERT& workbook, int company, std::span<const std::uint8_t> bytes,
                                  const ImportSettings& settings, const AskLine& ask) {
  ImportOutcome out;
  // 1. The company in every copy, and the one its matchings and years are read from.
  const std::vector<Target> targets = TargetsOf(workbook, company);
  if (targets.empty()) {
    out.message = "the workbook has no company " + std::to_string(company + 1);
    return out;
  }
  const CCompany& reference = *targets.front().company;

  // 2. A file imported before is refused.
  out.fingerprint = Files::Sha256Hex(bytes);
  if (WasImported(reference, out.fingerprint)) {
    out.status = ImportStatus::kAlreadyImported;
    return out;
  }

  // 3. Every row read and checked before anything changes.
  if (auto problem = ColumnProblem(settings)) {
    out.message = *problem;
    return out;
  }
  StatementRows read = ReadStatementRows(bytes, settings);
  if (!read.problems.empty()) {
    out.status = ImportStatus::kMalformed;
    out.problems = std::move(read.problems);
    return out;
  }

  // 4. Each row's year and line; a description without a matching is asked about once.
  std::map<std::string, std::optional<LineRef>> lineOfDescription;
  std::map<PostingKey, Money> sums;
  for (StatementRow& row : read.rows) {
    const int year = YearHolding(reference, row.date);
    if (year < 0) {
      out.outsideYears.push_back(std::move(row));
      continue;
    }
    const std::string key = Folded(row.description);
    auto known = lineOfDescription.find(key);
    if (known == lineOfDescription.end()) {
      std::optional<LineRef> line = MatchedLine(reference, row.description);
      if (!line) {
        const MatchAnswer answer = ask(row.description);
        if (answer.kind == MatchAnswer::Kind::kCancel) {
          out.status = ImportStatus::kCancelled;
          return out;
        }
        if (answer.kind == MatchAnswer::Kind::kLine) {
          if (!LineExists(reference, answer.line)) {
            out.message = "there is no " + std::string(Database::LineTypeName(answer.line.lineType)) + " line " +
                          std::to_string(answer.line.position + 1) + " to match " + Quoted(row.description) + " to";
            return out;
          }
          line = answer.line;
          out.newMatchings.emplace_back(row.description, answer.line);
        }
      }
      known = lineOfDescription.emplace(key, line).first;
    }
    if (!known->second) {
      out.skipped.push_back(std::move(row));
      continue;
    }
    Money& sum = sums[{year, known->second->lineType, known->second->position, row.date.month}];
    if (__builtin_add_overflow(sum, row.amount, &sum)) {
      out.message = "the amounts of the statement add up to more than a figure holds";
      return out;
    }
    out.imported.push_back(std::move(row));
  }

  // 5. Every new figure worked out for every copy; one out of bounds stops the import unchanged.
  std::vector<Change> changes;
  for (const Target& target : targets) {
    for (const auto& [key, sum] : sums) {
      const auto [y, lineType, position, month] = key;
      const Database::CYear& year = target.company->GetYear(y);
      auto* line = Item::ExactlyAs<Item::CItem>(year.FindLine(lineType, position));
      const std::optional<Money> figure =
          line ? AddedFigure(*line, *target.company, year, month, sum, target.taxExclusive) : std::nullopt;
      if (!figure) {
        out.message = "the actual figure of " + Quoted(line ? line->GetName() : std::string()) + " in " +
                      std::to_string(month + 1) + "/" + year.GetName() + " would be larger than a money field holds";
        out.imported.clear();
        return out;
      }
      changes.push_back({line, month, *figure});
    }
  }

  // 6. Applied: the figures, the new matchings, the file's fingerprint and the settings.
  for (const Change& change : changes) change.line->actual[change.month] = change.figure;
  for (const Target& target : targets) {
    CMatchingList& matchings = target.company->matchings;
    for (const auto& [description, line] : out.newMatchings)
      matchings.entries.push_back({description, std::string(), line.lineType, line.position, 0});
    if (!out.imported.empty())
      AppendRecord(matchings, kImportedFileTag, out.fingerprint, static_cast<std::int32_t>(out.imported.size()));
  }
  RememberSettings(workbook, company, settings);
  out.status = ImportStatus::kImported;
  return out;
}

}  // namespace Import
