#pragma once
// --scenario NAME|NUMBER|weighted and --company NAME|NUMBER|consolidated: which copy of a workbook a
// subcommand reads. Numbers count from 1, as a user counts; without either option the first real
// scenario and company, so that the output is as it always was.
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "model/shown_copy.h"

namespace Database {
class CPERT;
}

namespace Report {

struct CopyOption {
  std::optional<std::string> scenario;
  std::optional<std::string> company;
};

// Takes args[i] and the value after it when args[i] is --scenario or --company, moving i onto the
// value; false, touching nothing, for any other argument or when the value is missing.
bool TakeCopyOption(std::span<const std::string> args, std::size_t& i, CopyOption& option);

// The copy the option names in the workbook; nothing, after one line on `err` naming the scenarios or
// companies there are, when a name or number is not there.
std::optional<Database::CopyAddress> ResolveCopy(const Database::CPERT& workbook, const CopyOption& option,
                                                 const std::string& path, std::ostream& err);

}  // namespace Report
