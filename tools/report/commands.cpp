#include "tools/report/commands.h"

#include <array>

namespace Report {

namespace {

constexpr std::array kCommands = {
    Command{"convert", "IN.cfb OUT.cfb", RunConvert},
    Command{"export-xlsx", "IN.cfb OUT.xlsx", RunExportXlsx},
    Command{"statement", "FILE.cfb [--year NUMBER] [--format csv|text]", RunStatement},
};

void PrintUsage(const Command& command, std::ostream& err) {
  err << "usage: vantrell-report " << command.name << ' ' << command.usage << '\n';
}

}  // namespace

int UsageError(std::string_view name, std::ostream& err) {
  for (const Command& command : kCommands) {
    if (command.name == name) PrintUsage(command, err);
  }
  return kExitUsage;
}

int Main(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty()) {
    for (const Command& command : kCommands) {
      if (command.name == args.front()) return command.run(args.subspan(1), out, err);
    }
    err << "vantrell-report: unknown command \"" << args.front() << "\"\n";
  }
  for (const Command& command : kCommands) PrintUsage(command, err);
  return kExitUsage;
}

}  // namespace Report
