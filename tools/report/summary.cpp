// summary FILE... [--format text|csv|json] [--scenario S] [--company C] [--all-copies]: recalculates each
// workbook and prints the cash low point of each year and of all years, with the figures around it, as
// the statements show them, of one copy of it or of every scenario and company.
#include <optional>
#include <vector>

#include "model/errors.h"
#include "model/pert.h"
#include "model/shown_copy.h"
#include "tools/report/commands.h"
#include "tools/report/copy_option.h"
#include "tools/report/summary_formats.h"
#include "tools/report/workbook_io.h"
#include "view/layout/copy_names.h"
#include "view/layout/statement_cash.h"

namespace Report {

namespace {

enum class SummaryFormat { kText, kCsv, kJson };

struct SummaryOptions {
  std::vector<std::string> paths;
  SummaryFormat format = SummaryFormat::kText;
  CopyOption copy;
  bool allCopies = false;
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
    } else if (TakeCopyOption(args, i, options.copy)) {
    } else if (arg == "--all-copies") {
      options.allCopies = true;
    } else if (!arg.starts_with("--")) {
      options.paths.push_back(arg);
    } else {
      return std::nullopt;
    }
  }
  if (options.paths.empty()) return std::nullopt;
  // Every copy and one named copy cannot both be had.
  if (options.allCopies && (options.copy.scenario || options.copy.company)) return std::nullopt;
  return options;
}

// Every scenario and company, each computed one first where the workbook has more than one real one,
// as the export writes them.
std::vector<Database::CopyAddress> EveryCopy(const Database::CPERT& workbook) {
  std::vector<Database::CopyAddress> copies;
  if (workbook.ViewCount() == 0) return copies;
  const Database::CTabView& view = workbook.GetView(0);
  const auto first = [](int count) { return count < 2 ? 0 : -1; };
  for (int s = first(view.ScenarioCount()); s < view.ScenarioCount(); ++s)
    for (int c = first(view.GetScenario(s).CompanyCount()); c < view.GetScenario(s).CompanyCount(); ++c)
      copies.push_back({0, s, c});
  return copies;
}

// The summaries of one file, of the copy asked for or of every copy; nothing (after a line on `err`)
// when it cannot be read, lacks that copy or cannot be laid out.
std::optional<std::vector<FileSummary>> SummariseFile(const std::string& path, const SummaryOptions& options,
                                                      std::ostream& err) {
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(path, settings, workbook, err)) return std::nullopt;
  workbook.Recalculate();
  std::vector<Database::CopyAddress> copies;
  if (options.allCopies) {
    copies = EveryCopy(workbook);
  } else if (const std::optional<Database::CopyAddress> copy = ResolveCopy(workbook, options.copy, path, err)) {
    copies.push_back(*copy);
  } else {
    return std::nullopt;
  }
  // Without a choice of copy the summary is the one it always was, naming none.
  const bool named = options.allCopies || options.copy.scenario || options.copy.company;
  std::vector<FileSummary> summaries;
  try {
    for (const Database::CopyAddress& copy : copies)
      summaries.push_back({path, Layout::WorkbookNumberStyle(workbook), Layout::SummariseStatements(workbook, copy),
                           named ? Layout::CopyText(workbook, copy) : std::string()});
  } catch (const Database::ModelError& error) {
    err << "vantrell-report: " << path << ": " << error.what() << '\n';
    return std::nullopt;
  }
  return summaries;
}

}  // namespace

int RunSummary(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<SummaryOptions> options = ParseSummary(args);
  if (!options) return UsageError("summary", err);
  // A file that cannot be read does not keep the others from being summarised; the status tells.
  std::vector<FileSummary> files;
  bool allRead = true;
  for (const std::string& path : options->paths) {
    std::optional<std::vector<FileSummary>> summaries = SummariseFile(path, *options, err);
    if (summaries)
      files.insert(files.end(), summaries->begin(), summaries->end());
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
