#pragma once
// Edit > Undo and Redo, their toolbar buttons and accelerators, named after the step they take back
// or make again ("Undo Add Item").
class CMainFrame;
class UndoHistory;

void InstallUndoCommands(CMainFrame& frame, UndoHistory& history);
