#pragma once
// The command line: a file to open, or a file to print with "-p FILE", "--print FILE" or
// "--print-to PRINTER_OR_FILE.pdf FILE"; "--version" asks for the version alone.
#include <QString>
#include <QStringList>

struct CommandLineInfo {
  enum class Action { New, Open, Print, PrintTo };
  Action action = Action::New;
  QString file;
  QString printer;  // for PrintTo: a printer name or a .pdf path
  QString error;    // a switch without its arguments; empty when the line is usable
  bool version = false;

  bool Prints() const { return action == Action::Print || action == Action::PrintTo; }
};

// arguments: the program's arguments without the program name. Unknown switches are ignored.
CommandLineInfo ParseCommandLine(const QStringList& arguments);

// The start counter that decides when the update check runs: values of 7 and more wrap to 0,
// anything else counts up by one. The check runs when the result is 0.
int NextUpdateCount(int stored);
