#pragma once
// What each command shows: its menu text ("\t" before the shortcut text), its accelerator and
// its status-bar prompt.
#include <QKeySequence>
#include <span>

struct CommandInfo {
  int id;
  const char* text;
  const char* accelerator;  // empty: none bound
  const char* prompt;
};

std::span<const CommandInfo> CommandTable();
const CommandInfo* FindCommand(int id);
