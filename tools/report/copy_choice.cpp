/*
 * Settles a word from the command line by trying the computed word, then an exact name, then a
 * number, and lists the choices when none fits.
 */
#include "tools/report/copy_choice.h"

#include "tools/report/arguments.h"

namespace Report {

std::optional<int> ChooseCopy(const std::string& choice, const std::vector<std::string>& names,
                              std::string_view computedWord, std::string_view kind, const std::string& path,
                              std::ostream& err) {
  if (choice == computedWord) return -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == choice) return static_cast<int>(i);
  // Names come first, so a copy named "2" wins over the second copy. With three names "3" gives 2.
  if (const std::optional<int> number = WholeNumber(choice);
      number && *number >= 1 && *number <= static_cast<int>(names.size()))
    return *number - 1;
  err << "vantrell-report: " << path << " has no " << kind << " \"" << choice << "\"; it has";
  for (std::size_t i = 0; i < names.size(); ++i) err << ' ' << i + 1 << " \"" << names[i] << "\",";
  err << ' ' << computedWord << '\n';
  return std::nullopt;
}

}  // namespace Report
