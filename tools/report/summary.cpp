// summary FILE... [--format text|csv|json]: recalculates each workbook and prints the cash low point of
// each year and of all years, with the figures around it, as the statements show them.
#include <optional>
#include <vector>

#include "model/errors.h"
#include "model/shown_copy.h"
#include "tools/report/commands.h"
#include "tools/report/summary_formats.h"
#include "tools/report/workbook_io.h"
#include "view/layout/statement_cash.h"

namespace Report {

namespace {

enum class SummaryFormat { kText, kCsv, kJson };

struct SummaryOptions {
  std::vector<std::string> paths;
  SummaryFormat format = SummaryFormat::kText;
};

// Nothing when the arguments do not fit the usage line.
std::optional<SummaryOptions> ParseSummary(std::span<const std::string> args) {
  SummaryOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--format" && i + 1 < args.size()) {
      const std::string& format = args[++i];
      if (format == "text")
        options.format = SummaryFormat::kText;
      else if (format == "csv")
        options.format = SummaryFormat::kCsv;
      else if (format == "json")
        options.format = SummaryFormat::kJson;
      else
        return std::nullopt;
    } else if (!arg.starts_with("--")) {
      options.paths.push_back(arg);
    } else {
      return std::nullopt;
    }
  }
  if (options.paths.empty()) return std::nullopt;
  return options;
}

// The summary of one file; nothing (after a line on `err`) when it cannot be read or laid out.
std::optional<FileSummary> SummariseFile(const std::string& path, std::ostream& err) {
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(path, settings, workbook, err)) return std::nullopt;
  workbook.Recalculate();
  try {
    return FileSummary{path, Layout::WorkbookNumberStyle(workbook), Layout::SummariseStatements(workbook, Database::CopyAddress{})};
  } catch (const Database::ModelError& error) {
    err << "vantrell-report: " << path << ": " << error.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace

int RunSummary(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<SummaryOptions> options = ParseSummary(args);
  if (!options) return UsageError("summary", err);
  // A file that cannot be read does not keep the others from being summarised; the status tells.
  std::vector<FileSummary> files;
  bool allRead = true;
  for (const std::string& path : options->paths) {
    std::optional<FileSummary> file = SummariseFile(path, err);
    if (file)
      files.push_back(std::move(*file));
    else
      allRead = false;
  }
  switch (options->format) {
    case SummaryFormat::kText: WriteSummaryText(out, files); break;
    case SummaryFormat::kCsv: WriteSummaryCsv(out, files); break;
    case SummaryFormat::kJson: WriteSummaryJson(out, files); break;
  }
  return allRead ? kExitOk : kExitUsage;
}

}  // namespace Report
