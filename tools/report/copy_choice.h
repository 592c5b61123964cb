#pragma once
// A scenario or company named on the command line: by its name, by its number counted from 1, or by
// the word for the computed copy.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Report {

// The index of the copy `choice` names among the real copies `names` (0 onward), or -1 for
// `computedWord` ("weighted", "consolidated"). Nothing, after a line on `err` that names the file and
// lists the choices there are, when it names none of them.
std::optional<int> ChooseCopy(const std::string& choice, const std::vector<std::string>& names,
                              std::string_view computedWord, std::string_view kind, const std::string& path,
                              std::ostream& err);

}  // namespace Report
