/*
 * Splits a subcommand's arguments into one path and option pairs handed to a callback, giving up
 * at the first argument that fits neither.
 */
#include "tools/report/arguments.h"

namespace Report {

std::optional<std::string> FileAndOptions(
    std::span<const std::string> args,
    const std::function<bool(std::string_view name, const std::string& value)>& option) {
  std::optional<std::string> path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.starts_with("--")) {
      if (i + 1 >= args.size() || !option(arg, args[i + 1])) return std::nullopt;
      // Steps over the value, which may itself begin with dashes.
      ++i;
    } else if (!path) {
      path = arg;
    } else {
      return std::nullopt;
    }
  }
  return path;
}

}  // namespace Report
