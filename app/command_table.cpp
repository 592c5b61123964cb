/*
 * Holds one constant table with a row for each command, giving its id, menu text, shortcut and
 * status-bar prompt, and offers it whole or one row at a time. CommandTable hands out a view of
 * all the rows, while FindCommand searches the same rows for one id, so both give access to the
 * same objects. Nothing changes the table after compilation, so it needs no set-up call and can be
 * read from several threads. The shortcut shown in the menu text and the one in the accelerator
 * field are separate strings that nothing compares: Exit has Ctrl+Q but does not show it in its
 * text. A change of shortcut therefore usually means editing both. The last three fields have the
 * same type, so the compiler accepts them in the wrong order.
 */
#include "app/command_table.h"

#include <algorithm>

#include "app/command_ids.h"

namespace {

using namespace Command;

// The Merge entry shows "Alt+M" but has never had an accelerator bound.
constexpr CommandInfo kCommands[] = {
    {New, "&New\tCtrl+N", "Ctrl+N", "Create a new workbook"},
    {Open, "&Open...\tCtrl+O", "Ctrl+O", "Open an existing workbook"},
    {Save, "&Save\tCtrl+S", "Ctrl+S", "Save the workbook"},
    {SaveAs, "Save &As...", "", "Save the workbook with a new name"},
    {Print, "&Print...\tCtrl+P", "Ctrl+P", "Print the statement"},
    {PrintPreview, "Print Pre&view", "", "Display full pages"},
    {PrintSetup, "P&rint Setup...", "", "Change the printer and printing options"},
    {PageSetup, "Page Setup", "", "Change the page margins"},
    {Exit, "E&xit", "Ctrl+Q", "Quit the application; prompts to save the workbook"},
    {Undo, "&Undo\tCtrl+Z", "Ctrl+Z", "Undo the last action"},
    {Redo, "&Redo\tCtrl+Y", "Ctrl+Y", "Redo the previously undone action"},
    {FileToolbar, "&File Toolbar", "", "Show or hide the File toolbar"},
    {FontToolbar, "F&ont Toolbar", "", "Show or hide the Font toolbar"},
    {CashflowToolbar, "&Cashflow Toolbar", "", "Show or hide the Cashflow toolbar"},
    {ItemToolbar, "&Item Toolbar", "", "Show or hide the Item toolbar"},
    {StatusBar, "&Status Bar", "", "Show or hide the status bar"},
    {TaxSetup, "&Tax Setup \tAlt+T", "Alt+T", "Set up the tax types, codes and rates"},
    {DisplayOptions, "Display &Options \tAlt+O", "Alt+O", "Change what the statement shows"},
    {ExportToExcel, "Export To E&xcel \tAlt+X", "Alt+X", "Export the Cashflow to a spreadsheet"},
    {AddYear, "Add &Year \tAlt+Y", "Alt+Y", "Add a year to the Cashflow"},
    {EditYear, "Edit Year \tAlt+Shift+Y", "Alt+Shift+Y", "Change the current year"},
    {RemoveYear, "Remove Year \tCtrl+Alt+Shift+Y", "Ctrl+Alt+Shift+Y",
     "Remove the current year from the Cashflow"},
    {EditItem, "&Edit Item \tAlt+E", "Alt+E", "Edit the selected item"},
    {AddItem, "&Add Item \tAlt+A", "Alt+A", "Add an item to the Cashflow"},
    {MergeItem, "&Merge Item \tAlt+M", "", "Merge the selected item into another item"},
    {DeleteItem, "&Delete Item  \tAlt+D", "Alt+D", "Delete the selected item"},
    {HideItem, "&Hide Item \tAlt+H", "Alt+H", "Hide the selected item"},
    {UnhideItem, "&Unhide Item \tAlt+U", "Alt+U", "Show hidden items again"},
    {ShowExpected, "&Expected", "", "Show the expected figures: the forecast"},
    {ShowActual, "&Actual", "", "Show the actual figures: what happened"},
    {ShowVariance, "Va&riance", "", "Show the actual figures less the expected ones"},
    {ActualsUpTo, "Actuals &Up To...", "", "Choose the month up to which the actual figures are in"},
    {ImportBankStatement, "&Import Bank Statement...", "", "Add a bank statement to the actual figures"},
    {NextScenario, "&Next Scenario\tCtrl+PgDown", "Ctrl+PgDown", "Show the next scenario of the workbook"},
    {PreviousScenario, "&Previous Scenario\tCtrl+PgUp", "Ctrl+PgUp", "Show the previous scenario of the workbook"},
    {Scenarios, "&Scenarios...", "", "Add, rename, weigh, remove and order the scenarios"},
    {Companies, "Co&mpanies...", "", "Add, rename, remove and order the companies and set their share"},
    {AdjustFigures, "Ad&just Figures...", "", "Scale or shift the expected figures of lines from a month on"},
    {HelpTopics, "&Help Topics", "", "List Help topics"},
    {About, "&About Vantrell Basic...", "", "Display program information, version number and copyright"},
    {CheckForUpdates, "Check For Updates", "", "Check for a newer version of Vantrell Basic"},
    {Help, "Help", "F1", "Display help for the current task or command"},
    {ContextHelp, "Help on a Command", "Shift+F1", "Display help for clicked on buttons, menus and windows"},
};

}  // namespace

// The span points at the static array itself and copies no rows, so it and pointers to its rows
// stay valid while the program runs. Rows come in the order they are written above, not in order
// of id.
std::span<const CommandInfo> CommandTable() { return kCommands; }

// The result points into the table, so the caller must not delete it. Ids without a row, such as
// RecentFile1 and Separator, give null, which a caller has to check before reading a field.
const CommandInfo* FindCommand(int id) {
  // The rows are not sorted by id, so the search goes through them from the top and stops at the
  // first match: 57601 passes the row of New and ends at Open. A second row with the same id would
  // never be found here, though CommandTable would still list it.
  auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                            [id](const CommandInfo& info) { return info.id == id; });
  // The end position lies one past the last row and must not be read, so it is turned into null.
  return found == std::end(kCommands) ? nullptr : found;
}
