// vantrell-report: statements, conversions and checks of workbook files without a display.
#include <iostream>
#include <string>
#include <vector>

#include "tools/report/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return Report::Main(args, std::cout, std::cerr);
}
