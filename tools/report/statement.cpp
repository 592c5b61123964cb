// statement FILE [--year NUMBER] [--format csv|text] [--figures expected|actual|variance]: recalculates
// the workbook and prints the statement of the year with that number, or of every year one after
// another, in the chosen set of figures (expected by default).
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "model/shown_copy.h"
#include "tools/report/commands.h"
#include "tools/report/copy_option.h"
#include "tools/report/workbook_io.h"
#include "view/layout/figure_set.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_report.h"

namespace Report {

namespace {

struct StatementOptions {
  std::string path;
  std::optional<int> yearNumber;  // every year when not given
  bool text = false;              // the aligned grid rather than CSV
  Layout::FigureSet figures = Layout::FigureSet::kExpected;
  CopyOption copy;
};

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// Nothing when the arguments do not fit the usage line.
std::optional<StatementOptions> ParseStatement(std::span<const std::string> args) {
  StatementOptions options;
  bool havePath = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--year" && i + 1 < args.size()) {
      options.yearNumber = WholeNumber(args[++i]);
      if (!options.yearNumber) return std::nullopt;
    } else if (arg == "--format" && i + 1 < args.size()) {
      const std::string& format = args[++i];
      if (format != "csv" && format != "text") return std::nullopt;
      options.text = format == "text";
    } else if (arg == "--figures" && i + 1 < args.size()) {
      const std::optional<Layout::FigureSet> figures = Layout::FigureSetOfWord(args[++i]);
      if (!figures) return std::nullopt;
      options.figures = *figures;
    } else if (TakeCopyOption(args, i, options.copy)) {
    } else if (!havePath && !arg.starts_with("--")) {
      options.path = arg;
      havePath = true;
    } else {
      return std::nullopt;
    }
  }
  if (!havePath) return std::nullopt;
  return options;
}

// The positions of the years to print: the first with the number asked for, or all of them.
std::vector<int> YearsToPrint(const Database::CCompany& company, std::optional<int> yearNumber) {
  std::vector<int> positions;
  for (int position = 0; position < company.YearCount(); ++position) {
    if (!yearNumber) {
      positions.push_back(position);
    } else if (company.GetYear(position).yearNumber == *yearNumber) {
      positions.push_back(position);
      break;
    }
  }
  return positions;
}

}  // namespace

int RunStatement(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<StatementOptions> options = ParseStatement(args);
  if (!options) return UsageError("statement", err);
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(options->path, settings, workbook, err)) return kExitBadFile;
  workbook.Recalculate();
  const std::optional<Database::CopyAddress> copy = ResolveCopy(workbook, options->copy, options->path, err);
  if (!copy) return kExitUsage;
  // Each year goes out as soon as it is laid out, so that one year's text is held at a time; what the
  // command checks (the shown company, the year asked for) is checked before anything is printed.
  try {
    const Database::CCompany* company = Database::ShownCompany(workbook, *copy);
    if (!company) Database::ThrowNotFound();
    const std::vector<int> years = YearsToPrint(*company, options->yearNumber);
    if (options->yearNumber && years.empty()) {
      err << "vantrell-report: " << options->path << " has no year " << *options->yearNumber << '\n';
      return kExitUsage;
    }
    for (int position : years) {
      const Layout::StatementPage page = Layout::BuildStatement(workbook, *copy, position, options->figures);
      if (!options->text) {
        Layout::WriteStatementCsv(out, page);
        continue;
      }
      if (position != years.front()) out << '\n';
      Layout::WriteStatementText(out, page);
    }
  } catch (const Database::ModelError& error) {
    err << "vantrell-report: " << options->path << ": " << error.what() << '\n';
    return kExitBadFile;
  }
  return kExitOk;
}

}  // namespace Report
