#pragma once
// The subcommands of vantrell-report and the dispatch over them. A subcommand is one entry of the
// table in commands.cpp: its name, its usage line, its help and the function that runs it.
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace Report {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadFile = 1;  // a file that cannot be read, is no workbook, or cannot be written
inline constexpr int kExitUsage = 2;    // also summary's status when any of its files could not be read

// Runs a subcommand on its arguments (without the subcommand's name); returns the exit status.
using Run = int (*)(std::span<const std::string> args, std::ostream& out, std::ostream& err);

struct Command {
  std::string_view name;
  std::string_view usage;  // the arguments, as the usage message shows them
  std::string_view help;   // what it does and what its options mean, for --help
  Run run;
};

// Runs the subcommand that args[0] names. "--help" or "-h", for the tool or after a subcommand, prints
// the help on `out`; "--version" prints the version. Without a subcommand, or with an unknown one,
// prints the usage on `err`.
int Main(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// Prints "usage: vantrell-report <name> <usage>" for the command and returns kExitUsage.
int UsageError(std::string_view name, std::ostream& err);

int RunAdjust(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunCompare(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunConvert(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunImportBankStatement(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunExportXlsx(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunStatement(std::span<const std::string> args, std::ostream& out, std::ostream& err);
int RunSummary(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace Report
