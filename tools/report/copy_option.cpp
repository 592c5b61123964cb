/*
 * Keeps the words of the copy options while a subcommand walks its arguments, and turns them into
 * an address once the workbook is loaded, since names and counts are known only then. The scenario
 * is settled before the company, because companies are looked up within the scenario chosen.
 */
#include "tools/report/copy_option.h"

#include <charconv>
#include <vector>

#include "model/pert.h"

namespace Report {

namespace {

// The index a word names among the names of the real copies (entry 0, the computed one, answers to
// `computedWord`); nothing when it names none.
std::optional<int> IndexNamed(const std::string& word, const std::vector<std::string>& names,
                              const char* computedWord) {
  if (word == computedWord) return -1;
  int number = 0;
  const char* end = word.data() + word.size();
  // A word that parses whole as an int is settled here and not compared with the names: with two
  // names "2" gives 1 and "3" gives nothing. "2 b" stops short of the end and goes on to the
  // names.
  if (const auto [stop, error] = std::from_chars(word.data(), end, number); error == std::errc() && stop == end)
    return number >= 1 && number <= static_cast<int>(names.size()) ? std::optional<int>(number - 1) : std::nullopt;
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    if (names[i] == word) return i;
  return std::nullopt;
}

// "1 Expected, 2 Worst case, weighted": what may be asked for.
std::string Offered(const std::vector<std::string>& names, const char* computedWord) {
  std::string text;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) text += std::to_string(i + 1) + " " + names[i] + ", ";
  return text + computedWord;
}

std::vector<std::string> ScenarioNames(const Database::CTabView& view) {
  std::vector<std::string> names;
  for (int s = 0; s < view.ScenarioCount(); ++s) names.push_back(view.GetScenario(s).name);
  return names;
}

std::vector<std::string> CompanyNames(const Database::CScenario& scenario) {
  std::vector<std::string> names;
  for (int c = 0; c < scenario.CompanyCount(); ++c) names.push_back(scenario.GetCompany(c).name);
  return names;
}

}  // namespace

// An option given twice keeps its last value.
bool TakeCopyOption(std::span<const std::string> args, std::size_t& i, CopyOption& option) {
  if (i + 1 >= args.size()) return false;
  if (args[i] == "--scenario")
    option.scenario = args[i + 1];
  else if (args[i] == "--company")
    option.company = args[i + 1];
  else
    return false;
  // The caller's loop adds its own step, which then passes the value.
  ++i;
  return true;
}

std::optional<Database::CopyAddress> ResolveCopy(const Database::CPERT& workbook, const CopyOption& option,
                                                 const std::string& path, std::ostream& err) {
  Database::CopyAddress copy;
  // The default address goes back with the options unread, as there is no scenario to look names
  // up in.
  if (workbook.ViewCount() == 0 || workbook.GetView(0).ScenarioCount() == 0) return copy;
  const Database::CTabView& view = workbook.GetView(copy.view);
  // The index a word asks for of one kind of copy; nothing, after the line on `err`, when it names none.
  const auto indexOf = [&](const std::string& word, const std::vector<std::string>& names, const char* kind,
                           const char* computedWord) {
    const std::optional<int> index = IndexNamed(word, names, computedWord);
    if (!index)
      err << "vantrell-report: " << path << " has no " << kind << " \"" << word
          << "\"; it has: " << Offered(names, computedWord) << '\n';
    return index;
  };
  if (option.scenario) {
    const std::optional<int> index = indexOf(*option.scenario, ScenarioNames(view), "scenario", "weighted");
    if (!index) return std::nullopt;
    copy.scenario = *index;
  }
  if (option.company) {
    // copy.scenario is by now the one asked for, or -1 for the weighted one, so a company number
    // counts within that scenario.
    const std::optional<int> index =
        indexOf(*option.company, CompanyNames(view.GetScenario(copy.scenario)), "company", "consolidated");
    if (!index) return std::nullopt;
    copy.company = *index;
  }
  return copy;
}

}  // namespace Report
