/*
 * Moves one line of one year between the workbook and the editing state, where figures are held as
 * text, and decides which fields and buttons that line gets. LoadTaxCodes comes before LoadLine,
 * because the tax choice and its field are judged against the loaded codes. LoadLine reads the
 * line named by the state's indices, and the copy and percentage functions then change the state
 * alone. Before SaveLine, FirstBadCell must have found nothing, since the storing code takes the
 * parsed numbers without testing them. Amounts and rates are whole hundredths in the workbook, and
 * ShownHundredths, NumberOf and StoredHundredths convert between the two forms.
 */
#include "dialogs/edit_item_state.h"

#include <QDate>

#include <cmath>

#include "model/actuals.h"
#include "model/bank.h"
#include "model/errors.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/pert.h"
#include "model/tax_sum.h"
#include "view/number_edit.h"

namespace Dialog {
namespace {

using namespace Database;

constexpr int kNoNewType = -1;  // set line properties: the line keeps its type
// The order in which Next Item visits the line types; Other Income is never offered.
constexpr std::array<int, 10> kVisitOrder = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10};

bool HasPercentBoxes(int lineType) {
  return lineType == kDirectCost || lineType == kExpense || lineType == kCapitalReceipt ||
         lineType == kCapitalExpense || lineType == kCapitalPayment;
}
bool IsBalanceLine(int lineType) {
  return lineType == kBankAccount || lineType == kInvestment || lineType == kLoan;
}

}  // namespace

// The company comes back writable even from a const workbook, so a const CPERT in a signature here
// does not by itself mean that the model stays unchanged.
CCompany& CompanyOf(const CPERT& pert, const EditItemState& state) {
  return pert.GetView(state.view).GetScenario(state.scenario).GetCompany(state.company);
}

namespace {

CYear& YearOf(const CPERT& pert, const EditItemState& state, int year) {
  return CompanyOf(pert, state).GetYear(year);
}

// Seventeen significant digits carry a double into text without loss, so any rounding for display
// is left to Reformatted.
QString ShownNumber(double value) { return CNumberEdit::Reformatted(QString::number(value, 'g', 17)); }

// Fills twelve months even when the year has fewer, so a month outside the year still holds valid
// text.
template <class T>
void ShowMonths(Months<QString>& cells, const Months<T>& figures) {
  for (int m = 0; m < 12; ++m) cells[m] = ShownHundredths(figures[m]);
}

// Writes back just the months that belong to the year; the other entries of the array keep their
// stored figures. The dereference needs text that parses, which FirstBadCell has to establish
// beforehand for each shown column.
template <class T>
void StoreMonths(const EditItemState& state, const CYear& year, int column, Months<T>& figures) {
  for (int k = 0; k < year.monthCount; ++k) {
    const int m = year.MonthAt(k);
    figures[m] = StoredHundredths(*NumberOf(state.values[column][m]));
  }
}

// Column 0 of an ordinary line: its percentage in the months of a percentage mode, else its amount;
// the actual figures are always amounts.
void ShowOrdinaryMonths(EditItemState& state, const Item::CItem& item) {
  // The modes are taken over even for the actual figures, which ignore them, so the state carries
  // the line's own modes in both sets.
  state.monthMode = item.mode;
  if (state.actual) {
    ShowMonths(state.values[0], item.actual);
    return;
  }
  for (int m = 0; m < 12; ++m)
    state.values[0][m] = ShownHundredths(item.mode[m] != 0 ? item.percentage[m] : item.expected[m]);
}

// The arrays of the bank and of investments and loans that the editor shows by column in each set
// (amounts in cents, rates in hundredths of a percent); a column without one is not shown in that
// set. The rates are settings of the forecast and show with the expected figures only.
using ColumnArrays = std::array<Months<Money>*, kValueColumns>;
// Loading and saving both go through these pointers, so a column is read from and written to the
// same array. The null entries must agree with the columns DecideShown switches off: FirstBadCell
// checks the shown columns only, while StoreBalanceColumns stores each column that has a pointer.
ColumnArrays ColumnsOf(const EditItemState& state, Item::CBank& bank) {
  if (state.actual) return {&bank.actualCreditInterest, &bank.actualOdInterest, nullptr, &bank.actualAdjustments};
  return {&bank.odLimit, &bank.odRate, &bank.excessOdRate, &bank.expectedAdjustments};
}
ColumnArrays ColumnsOf(const EditItemState& state, Item::CLoan& loan) {
  if (state.actual) return {&loan.actualAdvances, nullptr, &loan.actualPayments, &loan.actualAdjustments};
  return {&loan.expectedAdvances, &loan.interestRate, &loan.expectedPayments, &loan.expectedAdjustments};
}

// Returns a reference so that the same choice between the two sets serves for reading the balance
// and for assigning it.
template <class Line>
Money& OpeningBalanceOf(const EditItemState& state, Line& line) {
  return state.actual ? line.actualOpeningBalance : line.expectedOpeningBalance;
}

template <class Line>
void ShowBalanceColumns(EditItemState& state, Line& line) {
  const ColumnArrays columns = ColumnsOf(state, line);
  for (int column = 0; column < kValueColumns; ++column)
    if (columns[column]) ShowMonths(state.values[column], *columns[column]);
}

Months<Money>& TaxAdjustmentsOf(const EditItemState& state, Item::CTaxSum& tax) {
  return state.actual ? tax.actualAdjustments : tax.expectedAdjustments;
}

// Uses the first tax choice alone. An empty list, or an index outside the loaded codes, gives -1:
// with three codes loaded, 0 to 2 are kept and 3 becomes -1.
int TaxCodeOf(const Item::CItem& item, const EditItemState& state) {
  const int choice = item.taxChoices.empty() ? -1 : item.taxChoices.front();
  return choice >= 0 && choice < state.taxCodes.size() ? choice : -1;
}

// Reads the line's fields; false when the line is not there or not of its type's class.
bool ReadLine(const CYear& year, EditItemState& state) {
  // The class test made in each branch below is what later lets the save functions cast the line
  // without checking it again.
  Item::CBaseItem* line = state.lineType == kNoLineType ? nullptr : year.FindLine(state.lineType, state.position);
  if (!line) return false;
  state.name = QString::fromStdString(line->name);
  state.hidden = line->GetHidden();
  if (IsOrdinaryLineType(state.lineType)) {
    auto* item = Item::ExactlyAs<Item::CItem>(line);
    if (!item) return false;
    ShowOrdinaryMonths(state, *item);
    state.taxCode = TaxCodeOf(*item, state);
  } else if (state.lineType == kTax) {
    auto* tax = Item::ExactlyAs<Item::CTaxSum>(line);
    if (!tax) return false;
    ShowMonths(state.values[0], TaxAdjustmentsOf(state, *tax));
  } else if (state.lineType == kBankAccount) {
    auto* bank = Item::ExactlyAs<Item::CBank>(line);
    if (!bank) return false;
    state.openingBalance = ShownHundredths(OpeningBalanceOf(state, *bank));
    ShowBalanceColumns(state, *bank);
  } else if (state.lineType == kInvestment || state.lineType == kLoan) {
    auto* loan = Item::ExactlyAs<Item::CLoan>(line);
    if (!loan) return false;
    state.openingBalance = ShownHundredths(OpeningBalanceOf(state, *loan));
    ShowBalanceColumns(state, *loan);
  } else {
    return false;
  }
  return true;
}

// Leaves "0.00"-style text rather than empty cells, so fields that a line does not use still
// parse. The spare column that SwitchPercentage swaps with is reset here too.
void ClearLineFields(EditItemState& state) {
  state.name.clear();
  state.hidden = false;
  state.taxCode = -1;
  state.openingBalance = ShownHundredths(0);
  state.monthMode.fill(0);
  for (auto& column : state.values) column.fill(ShownHundredths(0));
}

// Appends to the list of type names, so it relies on DecideShown having just reset it. An ordinary
// line gets the whole list to choose from; another line gets its own type as the sole entry and so
// cannot be changed to a different one. itemType is an index into that list, not a line type.
void FillItemTypes(EditItemState& state) {
  const int type = state.lineType;
  state.itemType = -1;
  if (IsOrdinaryLineType(type)) {
    for (int index = 0; index < static_cast<int>(kItemTypeLineTypes.size()); ++index) {
      state.shown.itemTypes << QString::fromUtf8(LineTypeName(kItemTypeLineTypes[index]));
      if (kItemTypeLineTypes[index] == type) state.itemType = index;
    }
  } else if (type != kNoLineType) {
    state.shown.itemTypes << QString::fromUtf8(LineTypeName(type));
    state.itemType = 0;
  }
}

// Works from the line type, the set of figures and the year's place in the company, so it has to
// run after LoadLine has settled whether there is a line at all.
void DecideShown(const CCompany& company, const CYear& year, EditItemState& state) {
  const int type = state.lineType;
  const bool line = type != kNoLineType;
  EditItemShown& shown = state.shown;
  // Starts from defaults on each load, so nothing shown for the previous line lingers.
  shown = EditItemShown{};
  FillItemTypes(state);
  shown.columns = {line, IsBalanceLine(type), IsBalanceLine(type), IsBalanceLine(type)};
  if (type == kTax) {
    shown.headers = {"Adjustment ($)", "", "", ""};
  } else if (type == kBankAccount) {
    if (state.actual) {
      shown.headers = {"Credit Interest ($)", "O/D Interest ($)", "", "Adjustment ($)"};
      shown.columns[2] = false;
    } else {
      shown.headers = {"OD Limit ($)", "Interest Rate (%)", "OD Rate (%)", "Adjustment ($)"};
    }
  } else if (type == kInvestment || type == kLoan) {
    shown.headers = {"Advance ($)", state.actual ? "" : "Interest Rate (%)", "Payments ($)", "Adjustment ($)"};
    if (state.actual) shown.columns[1] = false;
  } else if (line) {
    shown.headers = {state.actual ? "Actual" : "Value", "", "", ""};
  }
  shown.percentBoxes = HasPercentBoxes(type) && !state.actual;
  // The opening balance can be entered in the company's first year only; SaveLine consults this
  // same flag before storing it.
  shown.openingBalance = state.year == 0 && IsBalanceLine(type);
  shown.taxCode = IsOrdinaryLineType(type) && !state.taxCodes.isEmpty();
  shown.hideBox = IsOrdinaryLineType(type) || type == kInvestment || type == kLoan;
  shown.nameEnabled = line && type != kTax;
  // With no line there are no rows, and FirstBadCell then has no month cells to check.
  shown.rows = line ? year.monthCount : 0;
  shown.deleteItem = line && type != kTax && type != kBankAccount;
  shown.previousYear = state.year > 0;
  shown.nextYear = state.year < company.YearCount() - 1;
  shown.nextItem = line && NextLine(year, type, state.position).has_value();
  shown.previousItem = line && PreviousLine(year, type, state.position).has_value();
  // LoadLine has just cleared the focused cell, so there is no figure yet to copy from.
  shown.copyDown = false;
  shown.copyPrevYear = state.year > 0;
}

// Actual figures do not depend on the scenario: what was entered goes into every scenario's copy.
void ShareActualsOf(CPERT& pert, const EditItemState& state, int lineType, int position) {
  if (state.actual && Actuals::ShareActuals(pert, {state.view, state.scenario, state.company}, state.year, lineType,
                                            position) != 0)
    ThrowNotFound();
}

// The order matters: the tax choice, the hidden flag, the months and the sharing of actuals all
// address the line by its old type and position, so the change of type comes last.
void SaveOrdinaryLine(CPERT& pert, CYear& year, EditItemState& state) {
  const int type = state.lineType, position = state.position;
  auto& item = static_cast<Item::CItem&>(year.GetLine(type, position));
  // (a) The tax choice, in every year of this company of every scenario, the weighted one included.
  if (!state.taxCodes.isEmpty()) {
    for (const auto& view : pert.views)
      for (const auto& scenario : view->scenarios)
        scenario->GetCompany(state.company).SetLineProperties(type, position, "", 0, state.taxCode, kNoNewType);
  }
  // (b) The hidden flag of this year, in every copy as every copy has the same lines, (c) the months: a
  // percentage or an amount, the other kept. The actual figures are amounts and leave the modes alone.
  if (pert.SetLineHidden(state.year, type, position, state.hidden) != 0) ThrowNotFound();
  for (int k = 0; k < year.monthCount; ++k) {
    const int m = year.MonthAt(k);
    const Money stored = StoredHundredths(*NumberOf(state.values[0][m]));
    if (state.actual) {
      item.actual[m] = stored;
      continue;
    }
    // The mode goes in together with the figure it describes. With a non-zero mode and "25.00" in
    // the cell, percentage becomes 2500 and the amount in expected stays as it was.
    item.mode[m] = state.monthMode[m];
    (state.monthMode[m] != 0 ? item.percentage[m] : item.expected[m]) = stored;
  }
  // Has to run while type and position still name this line, before a new type moves it.
  ShareActualsOf(pert, state, type, position);
  // (d) Name and type in every copy; a new type takes the line to the end of that type's list.
  const bool retype = state.itemType >= 0 && state.itemType < static_cast<int>(kItemTypeLineTypes.size()) &&
                      kItemTypeLineTypes[state.itemType] != type;
  // A choice of -1, or one equal to the present type, leaves the line where it is.
  const int newType = retype ? kItemTypeLineTypes[state.itemType] : kNoNewType;
  pert.SetLineProperties(type, position, NonEmptyName(state.name.toStdString()), -1, 0, newType);
  // The state follows the line to its new place: if the new type has four lines after the move,
  // the position becomes 3.
  if (retype) {
    state.lineType = newType;
    state.position = year.LineCount(newType) - 1;
  }
}

// The opening balance (first year only) and the columns of the set shown.
template <class Line>
void StoreBalanceColumns(const EditItemState& state, const CYear& year, Line& line) {
  // The flag tested here is the one FirstBadCell tests, so the balance is dereferenced only when
  // it has been checked.
  if (state.shown.openingBalance) OpeningBalanceOf(state, line) = StoredHundredths(*NumberOf(state.openingBalance));
  const ColumnArrays columns = ColumnsOf(state, line);
  for (int column = 0; column < kValueColumns; ++column)
    if (columns[column]) StoreMonths(state, year, column, *columns[column]);
}

void SaveBank(CPERT& pert, CYear& year, const EditItemState& state) {
  pert.SetLineProperties(kBankAccount, state.position, NonEmptyName(state.name.toStdString()), -1, 0, kNoNewType);
  StoreBalanceColumns(state, year, static_cast<Item::CBank&>(year.GetLine(kBankAccount, state.position)));
}

void SaveLoan(CPERT& pert, CYear& year, const EditItemState& state) {
  pert.SetLineProperties(state.lineType, state.position, NonEmptyName(state.name.toStdString()), -1, 0, kNoNewType);
  auto& loan = static_cast<Item::CLoan&>(year.GetLine(state.lineType, state.position));
  loan.SetHidden(state.hidden);
  StoreBalanceColumns(state, year, loan);
}

}  // namespace

// Reads the first tax type only. Without one the lists stay empty, which hides the tax field,
// makes TaxCodeOf return -1 and makes the save skip the tax choice.
void LoadTaxCodes(const CPERT& pert, EditItemState& state) {
  state.taxCodes.clear();
  state.taxRates.clear();
  state.taxName.clear();
  const CCompany& company = CompanyOf(pert, state);
  const CTaxSetup* taxType = company.GetTaxType(0);
  if (!taxType) return;
  const QDate today = QDate::currentDate();
  for (const auto& rate : taxType->rates) {
    state.taxCodes << QString::fromStdString(rate->GetName());
    // QDate counts months from 1 and the lookup is given them from 0, so March is passed as 2. The
    // rate is the one for today, not for the year being edited: 825 shows as "8.25 %". Names and
    // rates share an index.
    const Rate percent = rate->Lookup(today.year(), today.month() - 1);
    state.taxRates << QString("%1 %").arg(static_cast<double>(percent) / 100.0, 0, 'f', 2);
  }
  // The name on the first year's tax line wins over that of the tax type, which serves when there
  // is no such line.
  const Item::CTaxSum* taxLine = company.YearCount() > 0 ? company.GetYear(0).TaxLine(0) : nullptr;
  state.taxName = QString::fromStdString(taxLine ? taxLine->name : taxType->name);
}

// Expects the view, scenario, company, year, line type, position and choice of figures to be set,
// and derives the rest, dropping whatever was unsaved in the state.
void LoadLine(const CPERT& pert, EditItemState& state) {
  const CCompany& company = CompanyOf(pert, state);
  const CYear& year = company.GetYear(state.year);
  state.yearNumber = year.yearNumber;
  state.startMonth = year.startMonth;
  state.changed = false;
  state.focusedColumn = state.focusedMonth = -1;
  ClearLineFields(state);
  // ReadLine may have filled in the name and the hidden flag before it finds the wrong class,
  // hence the second clearing. The state then stands for "no line" instead of a half-read one.
  if (!ReadLine(year, state)) {
    ClearLineFields(state);
    state.lineType = kNoLineType;
    state.position = 0;
  }
  DecideShown(company, year, state);
}

// A default CellRef stands for the opening balance, which is tested first; the cells follow column
// by column, from the top row down. Hidden columns are passed over, as they are not stored either.
std::optional<CellRef> FirstBadCell(const EditItemState& state) {
  if (state.shown.openingBalance && !NumberOf(state.openingBalance)) return CellRef{};
  for (int column = 0; column < kValueColumns; ++column) {
    if (!state.shown.columns[column]) continue;
    for (int row = 0; row < state.shown.rows; ++row) {
      const int month = state.MonthOfRow(row);
      if (!NumberOf(state.values[column][month])) return CellRef{column, month};
    }
  }
  return std::nullopt;
}

// The state must come from LoadLine on this workbook, because the casts depend on the class it
// verified, and its shown texts must parse.
void SaveLine(CPERT& pert, EditItemState& state) {
  CYear& year = YearOf(pert, state, state.year);
  switch (state.lineType) {
    case kTax: {
      auto& tax = static_cast<Item::CTaxSum&>(year.GetLine(kTax, state.position));
      StoreMonths(state, year, 0, TaxAdjustmentsOf(state, tax));
      break;
    }
    case kBankAccount: SaveBank(pert, year, state); break;
    case kInvestment:
    case kLoan: SaveLoan(pert, year, state); break;
    case kOtherIncome: return;  // never offered for editing
    default:
      if (IsOrdinaryLineType(state.lineType)) SaveOrdinaryLine(pert, year, state);
      return;  // shares its own actuals before it may move to another type
  }
  ShareActualsOf(pert, state, state.lineType, state.position);
}

// Taking the first larger type works because kVisitOrder is ascending. After the last line of type
// 2 it goes to the first line of type 4, or to the next later type that has lines; type 3 is not
// in the list.
std::optional<std::pair<int, int>> NextLine(const CYear& year, int lineType, int position) {
  if (year.FindLine(lineType, position + 1)) return std::pair{lineType, position + 1};
  for (int type : kVisitOrder)
    if (type > lineType && year.LineCount(type) > 0) return std::pair{type, 0};
  return std::nullopt;
}

// The mirror of NextLine: it enters an earlier type at its last line, so stepping forward and back
// over a boundary between types returns to the same line.
std::optional<std::pair<int, int>> PreviousLine(const CYear& year, int lineType, int position) {
  if (position > 0 && year.FindLine(lineType, position - 1)) return std::pair{lineType, position - 1};
  for (auto type = kVisitOrder.rbegin(); type != kVisitOrder.rend(); ++type)
    if (*type < lineType && year.LineCount(*type) > 0) return std::pair{*type, year.LineCount(*type) - 1};
  return std::nullopt;
}

// Expects the year as it is after the deletion. With three lines, deleting position 1 leaves the
// old third line at 1, which is shown next; deleting position 2 falls back to 1. Once the type is
// empty, a later type is tried before an earlier one.
std::pair<int, int> LineAfterDelete(const CYear& year, int lineType, int position) {
  if (year.FindLine(lineType, position)) return {lineType, position};
  if (year.LineCount(lineType) > 0) return {lineType, year.LineCount(lineType) - 1};
  for (int type : kVisitOrder)
    if (type > lineType && year.LineCount(type) > 0) return {type, 0};
  // Position 0 skips the search within this type, which is known to be empty here.
  if (auto earlier = PreviousLine(year, lineType, 0)) return *earlier;
  return {kNoLineType, 0};
}

// Fills the rows below the focused cell, going by row and not by month index, as the first row
// need not be month 0. The text is copied unparsed, so a bad entry is copied as well and is caught
// by FirstBadCell on saving.
void CopyDown(EditItemState& state) {
  const int column = state.focusedColumn, month = state.focusedMonth;
  if (column < 0 || column >= kValueColumns || month < 0 || month > 11) return;
  for (int row = state.RowOfMonth(month) + 1; row < state.shown.rows; ++row) {
    const int later = state.MonthOfRow(row);
    state.values[column][later] = state.values[column][month];
    // A copied percentage without its mode would be saved as an amount, so the mode travels with
    // the text.
    if (state.shown.percentBoxes) state.monthMode[later] = state.monthMode[month];
  }
  state.changed = true;
  state.shown.copyDown = false;
}

// Looks up the same type and position one year earlier and changes the state only; the workbook
// keeps its figures until a save. The name and the opening balance are not taken over. In the
// first year, or with no line, nothing happens.
void CopyPreviousYear(const CPERT& pert, EditItemState& state) {
  if (state.year <= 0 || state.lineType == kNoLineType) return;
  const CYear& previous = YearOf(pert, state, state.year - 1);
  Item::CBaseItem* line = previous.FindLine(state.lineType, state.position);
  if (auto* item = Item::ExactlyAs<Item::CItem>(line); item && IsOrdinaryLineType(state.lineType)) {
    state.taxCode = TaxCodeOf(*item, state);
    state.hidden = item->GetHidden();
    ShowOrdinaryMonths(state, *item);
  } else if (auto* tax = Item::ExactlyAs<Item::CTaxSum>(line)) {
    ShowMonths(state.values[0], TaxAdjustmentsOf(state, *tax));
  } else if (auto* bank = Item::ExactlyAs<Item::CBank>(line)) {
    ShowBalanceColumns(state, *bank);
  } else if (auto* loan = Item::ExactlyAs<Item::CLoan>(line)) {
    ShowBalanceColumns(state, *loan);
    state.hidden = loan->GetHidden();
  } else {
    return;
  }
  state.changed = true;
  state.shown.copyDown = false;
}

// Adds up the expected amounts of the visible income lines as stored in the workbook. It does so
// whichever set is shown, and divides by 100 to match the units of the cells.
double IncomeBase(const CPERT& pert, const EditItemState& state, int month) {
  Money sum = 0;
  for (const auto& line : YearOf(pert, state, state.year).lines[kIncome])
    if (auto* item = Item::ExactlyAs<Item::CItem>(line.get()); item && !item->GetHidden()) sum += item->expected[month];
  return static_cast<double>(sum) / 100.0;
}

// Returns false with the state untouched when the cell does not hold a number. Asking for the mode
// already in force succeeds without marking a change.
bool SwitchPercentage(const CPERT& pert, EditItemState& state, int month, bool percentage) {
  if ((state.monthMode[month] != 0) == percentage) return true;
  const std::optional<double> value = NumberOf(state.values[0][month]);
  if (!value) return false;
  // With an income of 2000.00, an amount of 500 becomes 500 / 2000 * 100 = 25, and switching back
  // gives 25 * 2000 / 100 = 500. Without income neither formula works, so the cell trades places
  // with the spare column: the typed figure is set aside and returns when the box is switched
  // back.
  const double base = IncomeBase(pert, state, month);
  if (base == 0.0)
    std::swap(state.values[0][month], state.values[kSpareColumn][month]);
  else
    state.values[0][month] = ShownNumber(percentage ? *value / base * 100.0 : *value * base / 100.0);
  state.monthMode[month] = percentage ? Item::kModeOfIncome : Item::kModeEntered;
  state.changed = true;
  return true;
}

QString ShownHundredths(Money hundredths) {
  const bool negative = hundredths < 0;
  // Negating in unsigned arithmetic keeps the most negative value from overflowing. The sign is
  // written separately because whole units alone would lose it: -5 has 0 units and 5 hundredths
  // and gives "-0.05".
  const auto magnitude = negative ? 0ULL - static_cast<unsigned long long>(hundredths)
                                  : static_cast<unsigned long long>(hundredths);
  return CNumberEdit::Reformatted(QString("%1%2.%3")
                                      .arg(negative ? "-" : "")
                                      .arg(magnitude / 100)
                                      .arg(magnitude % 100, 2, 10, QChar(u'0')));
}

// Rounds to the nearest hundredth with halves going upwards, also below zero: 0.125 is stored as
// 13 and -0.125 as -12.
Money StoredHundredths(double shown) { return static_cast<Money>(std::floor(shown * 100.0 + 0.5)); }

// Drops the grouping commas before parsing, so "1,234.56" is read as 1234.56. It works on a copy
// because remove changes the string in place.
std::optional<double> NumberOf(const QString& shown) { return CNumberEdit::ParseNumber(QString(shown).remove(u',')); }

}  // namespace Dialog
