#pragma once
// Reading a subcommand's arguments: one file, and options that each take a value.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Report {

// Walks the arguments: every "--NAME VALUE" pair goes to `option`, which says whether it takes it; the
// one argument that is no option is the file, which is returned. Nothing when an option is not taken
// or lacks its value, or when there is no file or more than one.
std::optional<std::string> FileAndOptions(
    std::span<const std::string> args,
    const std::function<bool(std::string_view name, const std::string& value)>& option);

}  // namespace Report
