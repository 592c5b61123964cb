// compare FILE [--company C] [--base S] [--format text|csv|json]: recalculates the workbook and sets the
// scenarios of a company side by side, month by month and year by year, as their statements show them.
#include <optional>
#include <vector>

#include "model/errors.h"
#include "tools/report/arguments.h"
#include "tools/report/commands.h"
#include "tools/report/compare_formats.h"
#include "tools/report/copy_option.h"
#include "tools/report/workbook_io.h"
#include "view/layout/compare_figures.h"

namespace Report {

namespace {

enum class CompareFormat { kText, kCsv, kJson };

struct CompareOptions {
  std::string path;
  std::optional<std::string> company;  // the first real one when not given
  std::optional<std::string> base;     // the first real scenario when not given
  CompareFormat format = CompareFormat::kText;
};

std::optional<CompareFormat> FormatOfWord(const std::string& word) {
  if (word == "text") return CompareFormat::kText;
  if (word == "csv") return CompareFormat::kCsv;
  if (word == "json") return CompareFormat::kJson;
  return std::nullopt;
}

// Nothing when the arguments do not fit the usage line.
std::optional<CompareOptions> ParseCompare(std::span<const std::string> args) {
  CompareOptions options;
  const std::optional<std::string> path = FileAndOptions(args, [&](std::string_view name, const std::string& value) {
    if (name == "--company") options.company = value;
    if (name == "--base") options.base = value;
    if (name == "--format") {
      const std::optional<CompareFormat> format = FormatOfWord(value);
      if (format) options.format = *format;
      return format.has_value();
    }
    return name == "--company" || name == "--base";
  });
  if (!path) return std::nullopt;
  options.path = *path;
  return options;
}

}  // namespace

int RunCompare(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<CompareOptions> options = ParseCompare(args);
  if (!options) return UsageError("compare", err);
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(options->path, settings, workbook, err)) return kExitBadFile;
  workbook.Recalculate();
  // The base is a scenario of the company, chosen as --scenario chooses one.
  const std::optional<Database::CopyAddress> chosen =
      ResolveCopy(workbook, CopyOption{options->base, options->company}, options->path, err);
  if (!chosen) return kExitUsage;
  try {
    // The weighted scenario is listed after the real ones.
    const int base = chosen->scenario < 0 ? workbook.GetView(0).ScenarioCount() : chosen->scenario;
    const Layout::CompareFigures figures =
        Layout::CompareCopies(workbook, {0, 0, chosen->company}, Layout::CompareAxis::kScenarios, base);
    switch (options->format) {
      case CompareFormat::kText: WriteCompareText(out, figures); break;
      case CompareFormat::kCsv: WriteCompareCsv(out, figures); break;
      case CompareFormat::kJson: WriteCompareJson(out, options->path, figures); break;
    }
  } catch (const Database::ModelError& error) {
    err << "vantrell-report: " << options->path << ": " << error.what() << '\n';
    return kExitBadFile;
  }
  return kExitOk;
}

}  // namespace Report
