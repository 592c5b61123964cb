// adjust IN OUT --scenario S [--company C] --lines WHICH --from YYYY-MM [--to YYYY-MM] --percent P|--amount A:
// Adjust Figures without a window. Scales or moves the expected figures of the chosen lines of a real
// scenario and company and writes the workbook to OUT.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "model/adjust_figures.h"
#include "model/company.h"
#include "model/line_types.h"
#include "tools/report/commands.h"
#include "tools/report/copy_option.h"
#include "tools/report/workbook_io.h"

namespace Report {

namespace {

struct AdjustOptions {
  std::string in, out;
  CopyOption copy;
  std::map<std::string, std::string> values;  // option name without "--", value
};

constexpr std::string_view kOptions[] = {"lines", "from", "to", "percent", "amount"};

bool IsOption(std::string_view name) { return std::ranges::find(kOptions, name) != std::end(kOptions); }

// Nothing when the arguments do not fit the usage line.
std::optional<AdjustOptions> ParseAdjust(std::span<const std::string> args) {
  AdjustOptions options;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i].starts_with("--") ? args[i].substr(2) : std::string();
    if (TakeCopyOption(args, i, options.copy)) continue;
    if (IsOption(name) && i + 1 < args.size() && !options.values.contains(name))
      options.values[name] = args[++i];
    else if (name.empty() && paths.size() < 2)
      paths.push_back(args[i]);
    else
      return std::nullopt;
  }
  const auto given = [&](const char* name) { return options.values.contains(name); };
  if (paths.size() != 2 || !options.copy.scenario || !given("lines") || !given("from") ||
      given("percent") == given("amount"))
    return std::nullopt;
  options.in = paths[0];
  options.out = paths[1];
  return options;
}

// A decimal in hundredths, halves up as the money field keeps them; nothing when it is not one.
std::optional<std::int64_t> Hundredths(const std::string& text) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (used != text.size() || !std::isfinite(value) || std::fabs(value) > 1e13) return std::nullopt;
  return static_cast<std::int64_t>(std::floor(value * 100.0 + 0.5));
}

// YYYY-MM as a month of the company's forecast; nothing, after a line, when no year spans it.
std::optional<Actuals::YearMonth> MonthOption(const Database::CCompany& company, const std::string& text,
                                              std::ostream& err) {
  int year = 0, month = 0;
  char dash = 0, rest = 0;
  if (std::sscanf(text.c_str(), "%4d%c%2d%c", &year, &dash, &month, &rest) == 3 && dash == '-' && month >= 1 &&
      month <= 12 && text.size() == 7)
    if (auto found = Adjust::MonthOfCalendar(company, year, month - 1)) return found;
  err << "vantrell-report: \"" << text << "\" is no month of the forecast (YYYY-MM)\n";
  return std::nullopt;
}

// The lines option: income, costs, all, group:TYPE or line:NAME; false, after a line, when it is none.
bool LinesOption(const Database::CCompany& company, const std::string& text, Adjust::Request& request,
                 std::ostream& err) {
  if (text == "income") return request.lines = Adjust::Lines::kIncome, true;
  if (text == "costs") return request.lines = Adjust::Lines::kCostsAndExpenses, true;
  if (text == "all") return request.lines = Adjust::Lines::kEveryLine, true;
  if (text.starts_with("group:")) {
    for (int t = Database::kIncome; t <= Database::kCapitalPayment; ++t)
      if (Database::LineTypeName(t) == text.substr(6) && company.YearCount() > 0 &&
          company.GetYear(0).LineCount(t) > 0) {
        request.lines = Adjust::Lines::kGroup;
        request.lineType = t;
        request.position = 0;
        return true;
      }
    err << "vantrell-report: the workbook has no line in a group \"" << text.substr(6) << "\"\n";
    return false;
  }
  if (text.starts_with("line:") && company.YearCount() > 0) {
    int count = 0;
    for (int t = Database::kIncome; t <= Database::kCapitalPayment; ++t)
      for (int p = 0; p < company.GetYear(0).LineCount(t); ++p)
        if (company.GetYear(0).GetLine(t, p).GetName() == text.substr(5)) {
          request.lines = Adjust::Lines::kSelectedLine;
          request.lineType = t;
          request.position = p;
          ++count;
        }
    if (count == 1) return true;
    err << "vantrell-report: " << (count == 0 ? "no line is" : "more than one line is") << " named \""
        << text.substr(5) << "\"\n";
    return false;
  }
  err << "vantrell-report: \"" << text << "\" is no value for --lines\n";
  return false;
}

// The request the options make; nothing, after a line, when one of them is bad.
std::optional<Adjust::Request> RequestOf(const Database::CPERT& workbook, const AdjustOptions& options,
                                         std::ostream& err) {
  const auto value = [&](const char* name) {
    const auto found = options.values.find(name);
    return found == options.values.end() ? std::string() : found->second;
  };
  const std::optional<Database::CopyAddress> copy = ResolveCopy(workbook, options.copy, options.in, err);
  if (!copy) return std::nullopt;
  Adjust::Request request;
  request.copy = *copy;
  // A computed copy has no company of its own to read the months and lines from; the model refuses it.
  const Database::CCompany& company =
      workbook.GetView(0).GetScenario(std::max(copy->scenario, 0)).GetCompany(std::max(copy->company, 0));
  if (!LinesOption(company, value("lines"), request, err)) return std::nullopt;
  const auto from = MonthOption(company, value("from"), err);
  if (!from) return std::nullopt;
  request.from = *from;
  if (!value("to").empty()) {
    const auto to = MonthOption(company, value("to"), err);
    if (!to) return std::nullopt;
    request.to = *to;
  }
  request.byPercent = !options.values.contains("amount");
  const std::string& figure = request.byPercent ? value("percent") : value("amount");
  const std::optional<std::int64_t> hundredths = Hundredths(figure);
  if (!hundredths) {
    err << "vantrell-report: \"" << figure << "\" is no number\n";
    return std::nullopt;
  }
  (request.byPercent ? request.percent : request.amount) = *hundredths;
  return request;
}

}  // namespace

int RunAdjust(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<AdjustOptions> options = ParseAdjust(args);
  if (!options) return UsageError("adjust", err);
  Database::DocumentSettings settings;
  Database::CPERT workbook;
  if (!LoadWorkbook(options->in, settings, workbook, err)) return kExitBadFile;
  if (workbook.ScenarioCount() == 0 || workbook.CompanyCount() == 0) {
    err << "vantrell-report: " << options->in << ": the workbook has no company\n";
    return kExitBadFile;
  }
  const std::optional<Adjust::Request> request = RequestOf(workbook, *options, err);
  if (!request) return kExitUsage;
  const Adjust::Plan plan = Adjust::PlanAdjustment(workbook, *request);
  if (plan.status != Adjust::Status::kAdjusted) {
    err << "vantrell-report: " << Adjust::RefusalText(plan.status) << " Nothing was changed.\n";
    return kExitUsage;
  }
  Adjust::ApplyPlan(workbook, *request, plan);
  workbook.Recalculate();
  if (!SaveFile(options->out, Database::WriteWorkbook(settings, workbook), err)) return kExitBadFile;
  out << "Adjusted " << plan.changes.size() << (plan.changes.size() == 1 ? " figure" : " figures") << ".\n";
  return kExitOk;
}

}  // namespace Report
