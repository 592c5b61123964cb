#include "tools/report/copy_choice.h"

#include <charconv>

namespace Report {

std::optional<int> ChooseCopy(const std::string& choice, const std::vector<std::string>& names,
                              std::string_view computedWord, std::string_view kind, const std::string& path,
                              std::ostream& err) {
  if (choice == computedWord) return -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == choice) return static_cast<int>(i);
  int number = 0;
  const char* end = choice.data() + choice.size();
  const auto [stop, error] = std::from_chars(choice.data(), end, number);
  if (error == std::errc() && stop == end && number >= 1 && number <= static_cast<int>(names.size()))
    return number - 1;
  err << "vantrell-report: " << path << " has no " << kind << " \"" << choice << "\"; it has";
  for (std::size_t i = 0; i < names.size(); ++i) err << ' ' << i + 1 << " \"" << names[i] << "\",";
  err << ' ' << computedWord << '\n';
  return std::nullopt;
}

}  // namespace Report
