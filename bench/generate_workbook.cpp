// generate_workbook SCENARIOS COMPANIES YEARS LINES FILE: saves a generated workbook of that shape, so
// that the report commands can be timed on it as a whole process (for example with /usr/bin/time -v).
#include <charconv>
#include <iostream>
#include <sstream>
#include <string_view>

#include "bench/workbook_generator.h"
#include "model/workbook_file.h"
#include "tools/report/workbook_io.h"

namespace {

bool Positive(std::string_view text, int& value) {
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && stop == text.data() + text.size() && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Bench::WorkbookShape shape;
  if (argc != 6 || !Positive(argv[1], shape.scenarios) || !Positive(argv[2], shape.companies) ||
      !Positive(argv[3], shape.years) || !Positive(argv[4], shape.linesPerYear) ||
      shape.linesPerYear <= Bench::Detail::kFixedLines) {
    std::cerr << "usage: generate_workbook SCENARIOS COMPANIES YEARS LINES FILE (LINES above "
              << Bench::Detail::kFixedLines << ")\n";
    return 2;
  }
  std::ostringstream err;
  if (Report::SaveFile(argv[5], Database::WriteWorkbook({}, Bench::GenerateWorkbook(shape)), err)) return 0;
  std::cerr << err.str();
  return 1;
}
