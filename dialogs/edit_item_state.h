#pragma once
// What the item editor shows and holds for one line of one year, and the editor's work on it:
// loading a line, writing it back, stepping through lines, Copy Down, Copy Prev Year and the
// switch of a month between an amount and a percentage of income. Plain values, so that tests can
// fill and read the editor without showing it.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "model/money.h"

namespace Database {
class CCompany;
class CPERT;
class CYear;
}  // namespace Database

namespace Dialog {

inline constexpr int kNoLineType = -1;  // the editor shows no line
inline constexpr int kValueColumns = 4;
inline constexpr int kSpareColumn = 3;  // an ordinary line's hidden column: the value a % switch put aside

template <class T>
using Months = Database::Months<T>;

// Which controls show and which buttons are enabled.
struct EditItemShown {
  std::array<bool, kValueColumns> columns{};
  std::array<QString, kValueColumns> headers;
  bool percentBoxes = false;    // and the "%" header
  bool openingBalance = false;  // and its label
  bool taxCode = false;         // the tax code list and its label
  bool hideBox = false;
  bool nameEnabled = false;
  int rows = 0;                 // month rows shown, from the first month of the year
  QStringList itemTypes;        // the Item Type list
  bool deleteItem = false;
  bool previousItem = false, nextItem = false;
  bool previousYear = false, nextYear = false;
  bool copyDown = false;
  bool copyPrevYear = false;
};

struct EditItemState {
  // Which copy of which line: company `company` of scenario `scenario` of view `view`.
  int view = 0, scenario = 0, company = 0, year = 0;
  int lineType = kNoLineType, position = 0;

  // Filled once when the editor opens: the first tax type's codes and its tax line's name; no codes
  // when the workbook has no tax type.
  QStringList taxCodes;
  QStringList taxRates;  // each code's rate this month, "15.00 %"
  QString taxName;

  // The line as the controls show it. Amounts and percentages are texts as the money fields show
  // them, by column and calendar month.
  int yearNumber = 0;
  int startMonth = 0;  // the calendar month of the first row
  QString name;
  bool hidden = false;
  int taxCode = -1;   // index into taxCodes; -1 for none
  int itemType = -1;  // selection of the Item Type list; -1 for none
  QString openingBalance;
  Months<int> monthMode{};  // 0 an amount; otherwise the month's value is a percentage
  std::array<Months<QString>, kValueColumns> values;

  bool changed = false;
  // The last value cell that had the focus: what Copy Down copies. -1 when none.
  int focusedColumn = -1, focusedMonth = -1;

  // Which figures the value columns and the opening balance show and store: the expected ones (the
  // forecast) or the actual ones (what happened). Kept while stepping through lines and years.
  bool actual = false;

  EditItemShown shown;

  // The calendar month of row r.
  int MonthOfRow(int row) const { return (startMonth + row) % 12; }
  // The row of a calendar month.
  int RowOfMonth(int month) const { return (month - startMonth + 12) % 12; }
};

// A value cell, or the opening balance (column -1).
struct CellRef {
  int column = -1;
  int month = -1;
  friend bool operator==(const CellRef&, const CellRef&) = default;
};

// The line types offered by the Item Type list, in list order.
inline constexpr std::array<int, 6> kItemTypeLineTypes = {0, 1, 2, 4, 5, 6};

// The first tax type's codes and name, for the tax code list and its label.
void LoadTaxCodes(const Database::CPERT& pert, EditItemState& state);
// Reads the line at state's type and position of state's year into the state and decides what is
// shown; a line that is not there leaves the editor on no line. Clears the changed flag.
void LoadLine(const Database::CPERT& pert, EditItemState& state);
// The first shown cell that does not hold a number the editor can store; nothing when all do.
std::optional<CellRef> FirstBadCell(const EditItemState& state);
// Writes the shown figures, name, type, tax code and hidden flag into the model (every shown cell
// must hold a number). A change of type moves the state to the line's new place, to be reloaded.
// Raises the model's errors.
void SaveLine(Database::CPERT& pert, EditItemState& state);
// The company of the copy the state edits; "Not Found" when the workbook lacks it.
Database::CCompany& CompanyOf(const Database::CPERT& pert, const EditItemState& state);

// The line the Next Item and Previous Item buttons go to, in the line type order
// 0, 1, 2, 4, 5, 6, 7, 8, 9, 10; nothing past the last or before the first.
std::optional<std::pair<int, int>> NextLine(const Database::CYear& year, int lineType, int position);
std::optional<std::pair<int, int>> PreviousLine(const Database::CYear& year, int lineType, int position);
// The line to show once the line at (lineType, position) was deleted; (kNoLineType, 0) when none is left.
std::pair<int, int> LineAfterDelete(const Database::CYear& year, int lineType, int position);

// Copies the focused cell to the same column of every later month of the year, with its
// percentage mode for the expected figures of the lines that have one.
void CopyDown(EditItemState& state);
// Loads the same line's figures of the previous year, of the set shown, into the editor, without
// writing them.
void CopyPreviousYear(const Database::CPERT& pert, EditItemState& state);
// The sum of the expected amounts of the visible Income lines of the state's year in a month, in
// currency units: the base of a month's percentage of income.
double IncomeBase(const Database::CPERT& pert, const EditItemState& state, int month);
// Turns a month's value between an amount and a percentage of income (with a base of zero, the
// value and the spare value change places). False when the month's value is not a number.
bool SwitchPercentage(const Database::CPERT& pert, EditItemState& state, int month, bool percentage);

// The text a money field shows for hundredths (cents or hundredths of a percent).
QString ShownHundredths(Database::Money hundredths);
// What the editor stores for a shown number: ⌊shown × 100 + 0.5⌋, halves upwards.
Database::Money StoredHundredths(double shown);
// The number of a shown text, or nothing when it is not one the editor can store.
std::optional<double> NumberOf(const QString& shown);

}  // namespace Dialog
