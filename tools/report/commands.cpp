/*
 * Holds the table of subcommands and turns the program's arguments into a call of one of its
 * entries. Main answers requests for general help and for the version first, then looks the first
 * argument up in the table and passes the remaining ones to that entry's function, whose result
 * becomes the exit status. The general help, the help of one subcommand and the usage errors are
 * all printed from the same table, so a new entry appears in each of them. Help that was asked for
 * goes to the output stream with kExitOk; usage shown because of a mistake goes to the error
 * stream with kExitUsage.
 */
#include "tools/report/commands.h"

#include <algorithm>
#include <array>

#include "model/program_version.h"

namespace Report {

namespace {

// The array takes its size from the entries, so adding one needs no count elsewhere, and the order
// here is the order in which help lists them. Names must differ, since Main runs the first match.
// Adjacent string literals join into one, so the comma between usage and help is what keeps them
// apart. A usage text has no final newline because PrintUsage adds it, while a help text must end
// with its own. Defaults and ranges quoted in the help are plain text, so a change in a
// subcommand's parsing has to be repeated here.
constexpr std::array kCommands = {
    Command{"adjust",
            "IN.cfb OUT.cfb --scenario S [--company C] --lines WHICH --from YYYY-MM [--to YYYY-MM]\n"
            "       (--percent P | --amount A)",
            "Adjust Figures without a window: scales the expected figures of the chosen lines of one\n"
            "scenario and company by a percentage, or moves them by a fixed amount a month, from a month to\n"
            "the end of the forecast or to a later month, and writes the workbook to OUT.cfb, replaced only\n"
            "once it is written whole. Actual figures and months that are a percentage of another figure\n"
            "stay as they are; a scaled figure is rounded to the cent, halves up.\n"
            "\n"
            "  --scenario S, --company C  by name or by number from 1 (the company: the first by default)\n"
            "  --lines WHICH              income (income and other income), costs (direct costs and\n"
            "                             expenses), all, group:TYPE (every line of a type, such as\n"
            "                             group:Expense) or line:NAME (the line of that name)\n"
            "  --from YYYY-MM, --to YYYY-MM  the first and the last month (the last: the forecast's end)\n"
            "  --percent P                -100 to 1000, for example -20 for a fifth less\n"
            "  --amount A                 currency units added to each month, for example -150.00\n",
            RunAdjust},
    Command{"compare", "FILE.cfb [--company C] [--base S] [--format text|csv|json]",
            "Recalculates the workbook and sets the scenarios of a company side by side: month by month the\n"
            "closing bank balance of each scenario and of the weighted one, the O/D limit, and each one's\n"
            "difference from the base; then year by year and over all years each one's net surplus, net\n"
            "cash movement, lowest closing balance with its month, and months beyond the limit, all as the\n"
            "statements show them.\n"
            "\n"
            "  --company C           the company by name, by number from 1, or consolidated (the first)\n"
            "  --base S              the scenario the differences are taken from: by name, by number\n"
            "                        from 1, or weighted (the first)\n"
            "  --format text|csv|json  text (the default): grids in the statement's number format;\n"
            "                        csv: plain decimals, months as YYYY-MM; json: amounts in whole cents\n",
            RunCompare},
    Command{"convert", "IN.cfb OUT.cfb",
            "Reads a workbook of any version, or an auto-recovery file, recalculates it and writes it to OUT.cfb\n"
            "in the current format. OUT.cfb is replaced only once it is written whole.\n",
            RunConvert},
    Command{"export-xlsx", "IN.cfb OUT.xlsx [--scenario S] [--company C]",
            "Recalculates the workbook and writes its spreadsheet export to OUT.xlsx: one sheet per scenario,\n"
            "company and year, every total a live formula. OUT.xlsx is replaced only once it is written whole;\n"
            "it opens on the first sheet of the scenario and company chosen (the first real ones).\n"
            "\n"
            "  --scenario S          the scenario: its name, its number from 1, or weighted\n"
            "  --company C           the company: its name, its number from 1, or consolidated\n",
            RunExportXlsx},
    Command{"import-bank-statement", "FILE.cfb STATEMENT [OPTIONS] [--match TEXT=LINE]...",
            "Adds the rows of a bank statement (date, description, amount) in CSV, OFX or QFX, QIF or\n"
            "CAMT.053 into the actual figures of the\n"
            "lines their descriptions are matched to, month by month in the year that holds each date, and\n"
            "writes FILE.cfb back, replaced only once it is written whole. A description no matching of the\n"
            "workbook names takes the line of its --match option, which is then stored as a matching, or\n"
            "its rows are skipped. Rows dated outside every year are not imported. A statement with a\n"
            "faulty row, or one imported before, imports nothing; a row imported before from any file is\n"
            "left out. The options but --format are remembered in the workbook and are the defaults of its\n"
            "next import. The CSV options apply to CSV, --date-format also to a QIF whose dates could be\n"
            "read either way.\n"
            "\n"
            "  --format auto|csv|ofx|qif|camt             the file's format (auto: told by its content)\n"
            "  --delimiter comma|semicolon|tab            the field delimiter (comma)\n"
            "  --date-format DD/MM/YYYY|MM/DD/YYYY|YYYY-MM-DD  how dates are written (DD/MM/YYYY)\n"
            "  --decimal point|comma                      the decimal separator of amounts (point)\n"
            "  --header yes|no                            whether the first row holds column titles (yes)\n"
            "  --date-column N, --description-column N    the columns, counted from 1 (1 and 2)\n"
            "  --amount-column N                          a signed amount, money in positive (3)\n"
            "  --debit-column N, --credit-column N        money out and money in, instead of an amount\n"
            "  --match TEXT=LINE                          match the description TEXT to the line named LINE\n",
            RunImportBankStatement},
    Command{"statement",
            "FILE.cfb [--year NUMBER] [--format csv|text] [--figures expected|actual|variance] [--scenario S] "
            "[--company C]",
            "Recalculates the workbook and prints the statement of every year, one after another, as on\n"
            "its tabs, of the first real scenario and company or of the ones chosen.\n"
            "\n"
            "  --scenario S          the scenario: its name, its number from 1, or weighted\n"
            "  --company C           the company: its name, its number from 1, or consolidated\n"

            "  --year NUMBER         only the year with that number\n"
            "  --format csv|text     csv (the default): plain decimals, one line per statement row;\n"
            "                        text: an aligned grid in the statement's number format\n"
            "  --figures SET         expected (the default), actual, or variance (actual - expected)\n",
            RunStatement},
    Command{"summary", "FILE.cfb... [--format text|csv|json] [--scenario S] [--company C] [--all-copies]",
            "Recalculates each workbook and prints, for each year and for all years together, the lowest\n"
            "closing bank balance and its month, the first month the balance goes below zero, the months\n"
            "beyond the overdraft limit, and the opening balance, net surplus, net cash movement, tax paid\n"
            "and closing balance, all as the statement shows them.\n"
            "\n"
            "  --format text|csv|json  text (the default): a grid per file in the statement's number format;\n"
            "                          csv: one line per file and year, plain decimals, months as YYYY-MM;\n"
            "                          json: the same figures, amounts in whole cents\n"
            "  --scenario S            the scenario: its name, its number from 1, or weighted\n"
            "  --company C             the company: its name, its number from 1, or consolidated\n"
            "  --all-copies            every scenario and company, the weighted and consolidated ones first\n"
            "                          (instead of --scenario and --company)\n"
            "\n"
            "A file that cannot be read is named on standard error and the others are still summarised;\n"
            "the exit status is then 2.\n",
            RunSummary},
};

// Used for the messages of this file only. The subcommands write the same name literally in their
// own error lines, so a new name has to be changed there too.
constexpr std::string_view kProgram = "vantrell-report";

// Compares the whole argument, so "--help=summary" does not count. Main uses it for the first
// argument as well as for those after a subcommand.
bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// The caller picks the stream: standard help passes its output stream, a usage error its error
// stream. For convert the line reads "usage: vantrell-report convert IN.cfb OUT.cfb".
void PrintUsage(const Command& command, std::ostream& stream) {
  stream << "usage: " << kProgram << ' ' << command.name << ' ' << command.usage << '\n';
}

// The exit statuses described at the end are literal text that mirrors kExitOk, kExitBadFile and
// kExitUsage, so both must change together.
void PrintHelp(std::ostream& out) {
  out << "usage: " << kProgram << " COMMAND [ARGUMENTS]\n"
      << "       " << kProgram << " COMMAND --help\n"
      << "       " << kProgram << " --help | --version\n"
      << "\n"
      << "Statements, summaries, conversions and spreadsheet exports of workbooks without a display.\n"
      << "\n"
      << "Commands:\n";
  // A usage text that spans two lines, such as that of adjust, brings its own indentation for the
  // second one.
  for (const Command& command : kCommands) out << "  " << command.name << ' ' << command.usage << '\n';
  out << "\n"
      << "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a usage error\n"
      << "(summary goes on past a file it cannot read and ends with 2).\n";
}

// Repeats the usage line above the help text, so the help of an entry need not state its
// arguments' order again.
void PrintCommandHelp(const Command& command, std::ostream& out) {
  PrintUsage(command, out);
  out << '\n' << command.help;
}

}  // namespace

// Returns the status so that a subcommand can end with a single return statement. The name has to
// be spelled as in the table: with one that matches no entry nothing is printed, yet the status is
// still kExitUsage.
int UsageError(std::string_view name, std::ostream& err) {
  for (const Command& command : kCommands) {
    if (command.name == name) PrintUsage(command, err);
  }
  return kExitUsage;
}

// Expects the arguments without the program's own name, since the first element is taken as the
// subcommand. The emptiness checks come before each use of front(), which is undefined on an empty
// span.
int Main(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && AsksForHelp(args.front())) {
    PrintHelp(out);
    return kExitOk;
  }
  // Recognised only in first place; after a subcommand, "--version" is passed on like any other
  // argument.
  if (!args.empty() && args.front() == "--version") {
    out << kProgram << ' ' << ProgramVersion::kText << '\n';
    return kExitOk;
  }
  if (!args.empty()) {
    for (const Command& command : kCommands) {
      if (command.name != args.front()) continue;
      const auto rest = args.subspan(1);
      // Help wins wherever it stands after the subcommand, even in the place of an option's value:
      // "summary a.cfb --company -h" prints the help and opens no file. Checking before the run
      // also means that no subcommand has to handle these words itself.
      if (std::any_of(rest.begin(), rest.end(), AsksForHelp)) {
        PrintCommandHelp(command, out);
        return kExitOk;
      }
      // The status passes through unchanged, so 0, 1 and 2 keep the meaning the subcommand gave
      // them.
      return command.run(rest, out, err);
    }
    // Reached only when the loop found no entry of that name, as a match has returned by then. The
    // usage list below follows this line.
    err << kProgram << ": unknown command \"" << args.front() << "\"\n";
  }
  // Also reached with no arguments at all, which therefore counts as a usage error and ends with
  // status 2 rather than 0.
  for (const Command& command : kCommands) PrintUsage(command, err);
  err << "Run \"" << kProgram << " --help\" for more.\n";
  return kExitUsage;
}

}  // namespace Report
