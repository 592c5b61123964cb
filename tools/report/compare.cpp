// compare FILE [--company C] [--base S] [--format text|csv|json]: recalculates the workbook and sets the
// scenarios of a company side by side, month by month and year by year, as their statements show them.
#include <optional>
#include <vector>

#include "model/errors.h"
#include "tools/report/arguments.h"
#include "tools/report/commands.h"
#include "tools/report/compare_formats.h"
#include "tools/report/copy_choice.h"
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

// The copy a choice names: its index, -1 for the computed one; the first real one when not given.
std::optional<int> Chosen(const std::optional<std::string>& choice, std::vector<std::string> names,
                          std::string_view computedWord, std::string_view kind, const std::string& path,
                          std::ostream& err) {
  if (!choice) return 0;
  // The computed copy is listed last, and chosen by its word rather than its name.
  if (names.size() > 1) names.pop_back();
  return ChooseCopy(*choice, names, computedWord, kind, path, err);
}

}  // namespace

int RunCompare(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<CompareOptions> options = ParseCompare(args);
  if (!options) return UsageError("compare", err);
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(options->path, settings, workbook, err)) return kExitBadFile;
  workbook.Recalculate();
  const std::optional<int> company =
      Chosen(options->company, Layout::ComparedNames(workbook, Layout::CompareAxis::kCompanies), "consolidated",
             "company", options->path, err);
  const std::vector<std::string> scenarios = Layout::ComparedNames(workbook, Layout::CompareAxis::kScenarios);
  const std::optional<int> base = Chosen(options->base, scenarios, "weighted", "scenario", options->path, err);
  if (!company || !base) return kExitUsage;
  try {
    const int baseIndex = *base < 0 ? static_cast<int>(scenarios.size()) - 1 : *base;
    const Layout::CompareFigures figures =
        Layout::CompareCopies(workbook, {0, 0, *company}, Layout::CompareAxis::kScenarios, baseIndex);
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
