/*
 * Gives the program's commands their numbers, as compile-time integers that other code uses as
 * keys. FindCommand looks up a command's row by such a number, and the main frame takes the same
 * number in Action and SetCommand to reach or wire up that command. The values must stay distinct,
 * because a lookup by number stops at the first row that matches. The constants are grouped by
 * subject rather than by value, so check a new number against the whole list.
 */
#pragma once
// Command ids of the menus, accelerators and toolbars; one QAction per id.

namespace Command {

inline constexpr int New = 57600;
inline constexpr int Open = 57601;
inline constexpr int Save = 57603;
inline constexpr int SaveAs = 57604;
inline constexpr int PrintSetup = 57606;
inline constexpr int Print = 57607;
inline constexpr int PrintPreview = 57609;
inline constexpr int PageSetup = 32851;
// Undo at 57643 is the next number taken above this one, which leaves 57616 to 57642, 27 ids,
// before the run would collide with it.
inline constexpr int RecentFile1 = 57616;  // the recently-used files follow on
inline constexpr int Exit = 57665;

inline constexpr int Undo = 57643;
inline constexpr int Redo = 57644;

inline constexpr int FileToolbar = 32802;
inline constexpr int FontToolbar = 32803;
inline constexpr int CashflowToolbar = 32799;
inline constexpr int ItemToolbar = 32801;
inline constexpr int StatusBar = 59393;

inline constexpr int TaxSetup = 32782;
inline constexpr int DisplayOptions = 32781;
inline constexpr int ExportToExcel = 32783;
inline constexpr int AddYear = 32795;
inline constexpr int EditYear = 32796;
inline constexpr int RemoveYear = 32797;

inline constexpr int EditItem = 32777;
inline constexpr int AddItem = 32776;
inline constexpr int MergeItem = 32872;
inline constexpr int DeleteItem = 32778;
inline constexpr int HideItem = 32779;
inline constexpr int UnhideItem = 32780;

inline constexpr int ShowExpected = 32901;
inline constexpr int ShowActual = 32902;
inline constexpr int ShowVariance = 32903;
inline constexpr int ActualsUpTo = 32904;
inline constexpr int ImportBankStatement = 32905;
inline constexpr int NextScenario = 32906;
inline constexpr int PreviousScenario = 32907;
inline constexpr int Scenarios = 32910;
inline constexpr int Companies = 32911;
inline constexpr int AdjustFigures = 32912;

inline constexpr int HelpTopics = 57667;
inline constexpr int About = 57664;
inline constexpr int CheckForUpdates = 32893;
inline constexpr int Help = 57670;
inline constexpr int ContextHelp = 57669;

// No command has the number 0 and no row of the command table carries it, so FindCommand(0) gives
// null; a layout's reader has to test for it before looking up a row.
inline constexpr int Separator = 0;  // a separator in menu and toolbar layouts

}  // namespace Command
