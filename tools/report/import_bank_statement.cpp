// import-bank-statement FILE.cfb STATEMENT [options]: adds the rows of a bank statement into the
// actual figures of the lines its descriptions are matched to, and writes the workbook back.
#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

#include "model/bank_statement_import.h"
#include "model/line_types.h"
#include "model/shown_copy.h"
#include "model/whole_file_reader.h"
#include "tools/report/commands.h"
#include "tools/report/workbook_io.h"

namespace Report {

namespace {


// The command line split up but not yet interpreted. Setting values stay text until SettingsOf and
// line names until LineNamed, because both need the company of the loaded workbook.
struct ImportOptions {
  std::string workbookPath;
  std::string statementPath;
  std::vector<std::pair<std::string, std::string>> settings;  // option name without "--", value
  std::vector<std::pair<std::string, std::string>> matches;  // description, line name
};

// The options whose next argument is their value. The same words, without the dashes, are what
// Import::Apply is given, so a new setting has to be known in both places; ParseImport refuses an
// option that is missing here.
constexpr std::string_view kValueOptions[] = {"format",        "delimiter",          "date-format",        "decimal",
                                              "header",        "date-column",        "description-column",
                                              "amount-column", "debit-column",       "credit-column"};

bool TakesValue(std::string_view option) {
  for (std::string_view known : kValueOptions)
    if (option == known) return true;
  return false;
}

// Nothing when the arguments do not fit the usage line.
std::optional<ImportOptions> ParseImport(std::span<const std::string> args) {
  ImportOptions options;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const std::string name = arg.starts_with("--") ? arg.substr(2) : std::string();
    // An option standing last has no value and fails this test; as it starts with "--" it cannot
    // be a path either, and ends in the refusal below.
    if (TakesValue(name) && i + 1 < args.size()) {
      options.settings.emplace_back(name, args[++i]);
    } else if (name == "match" && i + 1 < args.size()) {
      const std::string& rule = args[++i];
      // The last equals sign divides the rule, so a description may hold one but a line name may
      // not: "REF=12=Rent" gives "REF=12" and "Rent". "=Rent" and "Rent=" are refused, since both
      // sides must be there.
      const std::size_t equals = rule.rfind('=');
      if (equals == std::string::npos || equals == 0 || equals + 1 == rule.size()) return std::nullopt;
      options.matches.emplace_back(rule.substr(0, equals), rule.substr(equals + 1));
    } else if (!arg.starts_with("--") && paths.size() < 2) {
      paths.push_back(arg);
    } else {
      return std::nullopt;
    }
  }
  if (paths.size() != 2) return std::nullopt;
  options.workbookPath = paths[0];
  options.statementPath = paths[1];
  return options;
}

// The remembered settings with the options given over them; nothing (after a line) when one is bad.
// Whether the columns fit together is asked once the file's format is known.
std::optional<Import::ImportSettings> SettingsOf(const ImportOptions& options, Import::ImportSettings settings,
                                                 std::ostream& err) {
  bool columnsOfTheirOwn = false;
  for (const auto& [name, value] : options.settings) {
    // Settings are applied in the order given, onto this function's own copy of the remembered
    // ones; the first bad value ends the command.
    if (!Import::Apply(settings, name, value)) {
      err << "vantrell-report: \"" << value << "\" is no value for --" << name << '\n';
      return std::nullopt;
    }
    columnsOfTheirOwn = columnsOfTheirOwn || name == "debit-column" || name == "credit-column";
  }
  // Debit and credit columns given without an amount column replace the remembered amount column.
  const bool amountGiven = std::any_of(options.settings.begin(), options.settings.end(),
                                       [](const auto& option) { return option.first == "amount-column"; });
  // This waits until the loop is over, so the order of the options does not matter. With a
  // remembered amount column of 3, --debit-column 4 alone sets it to 0, while --amount-column 2
  // beside it leaves 2 in place.
  if (columnsOfTheirOwn && !amountGiven) settings.amountColumn = 0;
  return settings;
}

// The ordinary line of that name in the company's first year; nothing (after a line) when there is
// none or more than one.
std::optional<Import::LineRef> LineNamed(const Database::CCompany& company, const std::string& lineName,
                                         std::ostream& err) {
  // Holds the latest match and counts on, so that a name used twice is told from a name not found;
  // it is handed back only when the count is exactly 1. The loop over types relies on their
  // numeric order from kIncome to kCapitalPayment, both included.
  std::optional<Import::LineRef> found;
  int count = 0;
  if (company.YearCount() > 0)
    for (int t = Database::kIncome; t <= Database::kCapitalPayment; ++t)
      for (int p = 0; p < company.GetYear(0).LineCount(t); ++p)
        if (company.GetYear(0).GetLine(t, p).GetName() == lineName) {
          found = Import::LineRef{t, p};
          ++count;
        }
  if (count == 1) return found;
  err << "vantrell-report: " << (count == 0 ? "no line is named \"" : "more than one line is named \"") << lineName
      << "\"\n";
  return std::nullopt;
}

// Looks the name up in the first year, as LineNamed does, so the company must have a year and the
// line must stand in it.
std::string LineText(const Database::CCompany& company, Import::LineRef line) {
  return std::string(Database::LineTypeName(line.lineType)) + " \"" +
         company.GetYear(0).GetLine(line.lineType, line.position).GetName() + "\"";
}

std::string DateText(const Import::Date& date) {
  char text[40];  // room for any int the compiler can imagine
  // The month is held from 0 and printed from 1: year 2024, month 2, day 5 becomes "2024-03-05".
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month + 1, date.day);
  return text;
}

void PrintOutcome(const Import::ImportOutcome& outcome, const Database::CCompany& company, std::ostream& out) {
  out << "Imported " << outcome.imported.size() << (outcome.imported.size() == 1 ? " row" : " rows") << ".\n";
  if (!outcome.alreadyImported.empty())
    out << "Left out " << outcome.alreadyImported.size() << (outcome.alreadyImported.size() == 1 ? " row" : " rows")
        << " imported before.\n";
  for (const auto& [description, line] : outcome.newMatchings)
    out << "Matched \"" << description << "\" to " << LineText(company, line) << ".\n";
  for (const Import::StatementRow& row : outcome.skipped)
    out << "Skipped line " << row.line << ": \"" << row.description << "\" is matched to no line.\n";
  for (const Import::StatementRow& row : outcome.outsideYears)
    out << "Not imported line " << row.line << ": " << DateText(row.date) << " lies outside every year.\n";
}

}  // namespace

// The arguments, settings and line names are checked before the statement is read, and the import
// works on the workbook in memory. Every refusal up to SaveFile therefore returns without this
// command having written to the workbook's path.
int RunImportBankStatement(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<ImportOptions> options = ParseImport(args);
  if (!options) return UsageError("import-bank-statement", err);

  Database::DocumentSettings document;
  Database::CPERT workbook;
  if (!LoadWorkbook(options->workbookPath, document, workbook, err)) return kExitBadFile;
  // The default address picks the first real scenario and company, and the import below is given
  // the company of the same address. PrintOutcome reads this company again after the import, so it
  // must stay valid until then.
  const Database::CCompany* shown = Database::ShownCompany(workbook, Database::CopyAddress{});
  if (!shown) {
    err << "vantrell-report: " << options->workbookPath << ": the workbook has no company\n";
    return kExitBadFile;
  }
  const Database::CCompany& company = *shown;
  const auto settings = SettingsOf(*options, Import::RememberedSettings(company), err);
  if (!settings) return kExitUsage;
  std::map<std::string, Import::LineRef> matches;
  // Every rule is looked up before the import, so an unknown line name stops the command even if
  // no row has that description. A description given twice keeps the last line.
  for (const auto& [description, lineName] : options->matches) {
    const auto line = LineNamed(company, lineName, err);
    if (!line) return kExitUsage;
    matches[description] = *line;
  }

  std::vector<std::uint8_t> bytes;
  if (const Files::ReadFailure failure = Files::ReadWholeFile(options->statementPath, bytes)) {
    // The reader's own words for a file too large speak of workbooks.
    const std::string cause = failure.kind == Files::ReadFailure::Kind::TooLarge ? "larger than 256 MB"
                                                                                 : Files::Describe(failure);
    err << "vantrell-report: cannot read " << options->statementPath << ": " << cause << '\n';
    return kExitBadFile;
  }
  // The format may depend on the bytes, so this check has to follow the reading of the file. Only
  // CSV has its columns checked; for another format the column settings raise no complaint here.
  if (Import::ResolvedFormat(settings->format, bytes) == Import::StatementFormat::kCsv)
    if (auto problem = Import::ColumnProblem(*settings)) {
      err << "vantrell-report: " << *problem << '\n';
      return kExitUsage;
    }
  // Without a window to ask in, a description no matching names takes its --match line, or is skipped.
  const auto answer = [&](const std::string& description) {
    const auto match = matches.find(description);
    return match == matches.end() ? Import::MatchAnswer::Skip() : Import::MatchAnswer::Line(match->second);
  };
  const Import::ImportOutcome outcome = Import::ImportBankStatement(workbook, Database::CopyAddress{}.company, bytes, *settings, answer);

  const std::string& file = options->statementPath;
  // Only kImported goes on to the saving below; each of the other statuses listed returns
  // kExitBadFile first.
  switch (outcome.status) {
    case Import::ImportStatus::kImported:
      break;
    case Import::ImportStatus::kAlreadyImported:
      err << "vantrell-report: " << file << " has been imported into this workbook before; nothing was imported\n";
      return kExitBadFile;
    case Import::ImportStatus::kMalformed:
      for (const Import::RowProblem& problem : outcome.problems) {
        err << "vantrell-report: " << file << ": ";
        // A problem without a positive line number is printed with the file name alone.
        if (problem.line > 0) err << "line " << problem.line << ": ";
        err << problem.message << '\n';
      }
      err << "vantrell-report: nothing was imported\n";
      return kExitBadFile;
    case Import::ImportStatus::kCancelled:
    case Import::ImportStatus::kFailed:
      err << "vantrell-report: " << file << ": " << outcome.message << "; nothing was imported\n";
      return kExitBadFile;
  }
  // The new actual figures have to be worked through before WriteWorkbook, so that the saved
  // workbook holds results that include them.
  workbook.Recalculate();
  if (!SaveFile(options->workbookPath, Database::WriteWorkbook(document, workbook), err)) return kExitBadFile;
  // Printed last, so that "Imported 3 rows." appears only once the workbook has been saved.
  PrintOutcome(outcome, company, out);
  return kExitOk;
}

}  // namespace Report
