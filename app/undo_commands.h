#pragma once
// Edit > Undo and Redo, their toolbar buttons and accelerators, named after the step they take back
// or make again ("Undo Add Item").
class CMainFrame;
class UndoHistory;

void InstallUndoCommands(CMainFrame& frame, UndoHistory& history);

class CMainDoc;
class CVantrellBasView;

// Each step remembers the year tab it was made on, and its undo or redo shows that tab again.
void ShowTheYearOfEachStep(CMainDoc& document, CVantrellBasView& view);
