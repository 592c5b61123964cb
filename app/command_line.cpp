/*
 * Turns the arguments into one action with its files. They must come without the program name,
 * which would be taken as the file to open.
 */
#include "app/command_line.h"

CommandLineInfo ParseCommandLine(const QStringList& arguments) {
  CommandLineInfo info;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == "-p" || argument == "--print") {
      // A missing operand drops whatever was parsed before it.
      if (i + 1 >= arguments.size()) return {CommandLineInfo::Action::New, {}, {}, argument + " needs a file to print"};
      info.action = CommandLineInfo::Action::Print;
      info.file = arguments[++i];
    } else if (argument == "--print-to") {
      if (i + 2 >= arguments.size())
        return {CommandLineInfo::Action::New, {}, {}, argument + " needs a printer or .pdf file and a file to print"};
      info.action = CommandLineInfo::Action::PrintTo;
      info.printer = arguments[++i];
      info.file = arguments[++i];
    } else if (argument == "--version") {
      info.version = true;
    } else if (!argument.startsWith('-') && info.file.isEmpty()) {
      info.action = CommandLineInfo::Action::Open;
      info.file = argument;
    }
  }
  return info;
}

// Cycles through 0 to 7: 6 gives 7, and 7 or more gives 0.
int NextUpdateCount(int stored) { return (stored >= 7 ? -1 : stored) + 1; }
