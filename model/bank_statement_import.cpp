#include "model/bank_statement_import.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "model/imported_rows.h"
#include "model/item.h"
#include "model/line_types.h"
#include "model/sha256.h"

namespace Import {

namespace {

using Database::CCompany;
using Database::CMatchingList;
using Database::Money;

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

// What the steps of an import hand on: the month sums to add, and the record of each row taken.
struct Postings {
  std::map<PostingKey, Money> sums;
  std::vector<std::string> records;  // one for each row of ImportOutcome::imported
};

// A row not yet imported, with its fingerprint.
struct FreshRow {
  StatementRow row;
  std::string fingerprint;
};

ImportOutcome Failed(std::string message) {
  ImportOutcome out;
  out.message = std::move(message);
  return out;
}

// Step 3: every row read and checked; nothing when the file cannot be imported (out says why).
std::optional<std::vector<StatementRow>> ReadRows(std::span<const std::uint8_t> bytes, const ImportSettings& settings,
                                                  ImportOutcome& out) {
  const bool csv = ResolvedFormat(settings.format, bytes) == StatementFormat::kCsv;
  if (auto problem = ColumnProblem(settings); problem && csv) {
    out.message = *problem;
    return std::nullopt;
  }
  StatementRows read = ReadStatement(bytes, settings);
  if (!read.problems.empty()) {
    out.status = ImportStatus::kMalformed;
    out.problems = std::move(read.problems);
    return std::nullopt;
  }
  if (read.rows.empty()) {
    out.message = "the file holds no transactions";
    return std::nullopt;
  }
  return std::move(read.rows);
}

// Step 4: the rows the company has not imported before; the others go to out.alreadyImported.
std::vector<FreshRow> LeaveOutImported(std::vector<StatementRow> rows, const CCompany& company, ImportOutcome& out) {
  const ImportedRows recorded(company);
  const std::vector<std::string> fingerprints = RowFingerprints(rows);
  std::vector<FreshRow> fresh;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (recorded.Holds(fingerprints[i], rows[i].id))
      out.alreadyImported.push_back(std::move(rows[i]));
    else
      fresh.push_back({std::move(rows[i]), fingerprints[i]});
  }
  return fresh;
}

// The line of a description: its matching, else the answer to the question, asked once. False when
// the import ends here (out says why).
bool LineOfDescription(const std::string& description, const CCompany& company, const AskLine& ask,
                       std::optional<LineRef>& line, ImportOutcome& out) {
  line = MatchedLine(company, description);
  if (line) return true;
  const MatchAnswer answer = ask(description);
  if (answer.kind == MatchAnswer::Kind::kCancel) {
    out.status = ImportStatus::kCancelled;
    return false;
  }
  if (answer.kind == MatchAnswer::Kind::kSkip) return true;
  if (!LineExists(company, answer.line)) {
    out.message = "there is no " + std::string(Database::LineTypeName(answer.line.lineType)) + " line " +
                  std::to_string(answer.line.position + 1) + " to match " + Quoted(description) + " to";
    return false;
  }
  line = answer.line;
  out.newMatchings.emplace_back(description, answer.line);
  return true;
}

// Step 5: each row's year and line, summed by month; false when the import ends here.
bool Post(std::vector<FreshRow> rows, const CCompany& company, const AskLine& ask, Postings& postings,
          ImportOutcome& out) {
  std::map<std::string, std::optional<LineRef>> lineOfDescription;
  for (FreshRow& fresh : rows) {
    StatementRow& row = fresh.row;
    const int year = YearHolding(company, row.date);
    if (year < 0) {
      out.outsideYears.push_back(std::move(row));
      continue;
    }
    auto known = lineOfDescription.find(Folded(row.description));
    if (known == lineOfDescription.end()) {
      std::optional<LineRef> line;
      if (!LineOfDescription(row.description, company, ask, line, out)) return false;
      known = lineOfDescription.emplace(Folded(row.description), line).first;
    }
    if (!known->second) {
      out.skipped.push_back(std::move(row));
      continue;
    }
    Money& sum = postings.sums[{year, known->second->lineType, known->second->position, row.date.month}];
    if (__builtin_add_overflow(sum, row.amount, &sum)) {
      out.message = "the amounts of the statement add up to more than a figure holds";
      return false;
    }
    postings.records.push_back(RowRecordText(fresh.fingerprint, row.id));
    out.imported.push_back(std::move(row));
  }
  return true;
}

// Step 6: every new figure worked out for every copy; one out of bounds stops the import unchanged.
std::optional<std::vector<Change>> ChangesOf(const std::vector<Target>& targets, const Postings& postings,
                                             ImportOutcome& out) {
  std::vector<Change> changes;
  for (const Target& target : targets) {
    for (const auto& [key, sum] : postings.sums) {
      const auto [y, lineType, position, month] = key;
      const Database::CYear& year = target.company->GetYear(y);
      auto* line = Item::ExactlyAs<Item::CItem>(year.FindLine(lineType, position));
      const std::optional<Money> figure =
          line ? AddedFigure(*line, *target.company, year, month, sum, target.taxExclusive) : std::nullopt;
      if (!figure) {
        out.message = "the actual figure of " + Quoted(line ? line->GetName() : std::string()) + " in " +
                      std::to_string(month + 1) + "/" + year.GetName() + " would be larger than a money field holds";
        out.imported.clear();
        return std::nullopt;
      }
      changes.push_back({line, month, *figure});
    }
  }
  return changes;
}

// Step 7: the figures, the new matchings, the record of every row taken and of the file, in every copy.
void Apply(const std::vector<Change>& changes, const std::vector<Target>& targets, const Postings& postings,
           const ImportOutcome& out) {
  for (const Change& change : changes) change.line->actual[change.month] = change.figure;
  for (const Target& target : targets) {
    CMatchingList& matchings = target.company->matchings;
    for (const auto& [description, line] : out.newMatchings)
      matchings.entries.push_back({description, std::string(), line.lineType, line.position, 0});
    for (const std::string& record : postings.records) AppendRecord(matchings, kImportedRowTag, record, 0);
    if (!out.imported.empty())
      AppendRecord(matchings, kImportedFileTag, out.fingerprint, static_cast<std::int32_t>(out.imported.size()));
  }
}

}  // namespace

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
  // 1. The company in every copy, and the one its matchings and years are read from.
  const std::vector<Target> targets = TargetsOf(workbook, company);
  if (targets.empty()) return Failed("the workbook has no company " + std::to_string(company + 1));
  const CCompany& reference = *targets.front().company;

  // 2. A file imported before is refused whole, as it always was.
  ImportOutcome out;
  out.fingerprint = Files::Sha256Hex(bytes);
  if (WasImported(reference, out.fingerprint)) {
    out.status = ImportStatus::kAlreadyImported;
    return out;
  }

  // 3. Every row read and checked before anything changes.
  std::optional<std::vector<StatementRow>> rows = ReadRows(bytes, settings, out);
  if (!rows) return out;

  // 4. Rows imported before are left out; a file of nothing else is refused.
  std::vector<FreshRow> fresh = LeaveOutImported(std::move(*rows), reference, out);
  if (fresh.empty()) {
    out.status = ImportStatus::kAlreadyImported;
    return out;
  }

  // 5. Each row's year and line; a description without a matching is asked about once.
  Postings postings;
  if (!Post(std::move(fresh), reference, ask, postings, out)) return out;

  // 6. Every new figure worked out for every copy.
  const std::optional<std::vector<Change>> changes = ChangesOf(targets, postings, out);
  if (!changes) return out;

  // 7. Applied: the figures, the new matchings, the rows' records and the settings.
  Apply(*changes, targets, postings, out);
  RememberSettings(workbook, company, settings);
  out.status = ImportStatus::kImported;
  return out;
}

}  // namespace Import
