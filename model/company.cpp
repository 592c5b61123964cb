/*
 * Edits a company's structure: its lines, years and tax types. A line is known by type and
 * position, and a position means the same line in every year, so a line edit is applied to all
 * years, and one that shifts positions is passed on to the matchings too. Tax lines run parallel
 * to taxTypes, and the tax choices of ordinary lines use the same index, so adding, removing or
 * moving a tax line changes all three together. Edits of existing lines check every year before
 * changing the first, so a missing line leaves the company untouched.
 */
#include "model/company.h"

#include "model/errors.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/object_lists.h"

namespace Database {
namespace {

// The ordinary lines of a year, the ones that carry tax choices.
template <class Visit>
void ForEachOrdinaryLine(CYear& year, Visit visit) {
  for (int t = kIncome; t <= kCapitalPayment; ++t)
    for (auto& line : year.lines[t]) visit(*line);
}

// True when exactly one of the two types is an income type; a change from kIncome to kOtherIncome
// does not cross.
bool CrossesIncomeSide(int from, int to) {
  auto incomeSide = [](int t) { return t == kIncome || t == kOtherIncome; };
  return incomeSide(from) != incomeSide(to);
}

}  // namespace

CYear& CCompany::GetYear(int position) const {
  if (position < 0 || position >= YearCount()) ThrowNotFound();
  return *years[position];
}

CTaxSetup* CCompany::GetTaxType(int position) const {
  return position >= 0 && position < TaxTypeCount() ? taxTypes[position].get() : nullptr;
}

int CCompany::AddYear(int yearNumber, int startMonth, int monthCount, CopyMode copyMode) {
  // 1. The new year starts as a copy of the last one, or empty with its bank and total lines.
  CYear* previous = years.empty() ? nullptr : years.back().get();
  // The years are held by pointer, so previous stays valid even if this append reallocates the
  // vector.
  years.push_back(CYear::NewYear());
  CYear& year = *years.back();
  if (previous && year.CopyYearFrom(*previous, copyMode, false, true) != 0) {
    years.pop_back();
    return 1;
  }
  // 2. Its span.
  year.yearNumber = yearNumber;
  // The start month and count must be set before the steps below, which find their months through
  // the year's span. With monthCount 9, places 9, 10 and 11 are cleared.
  year.startMonth = startMonth;
  year.monthCount = monthCount;
  // 3. Months outside the span hold nothing and count for nothing.
  for (int k = monthCount; k < 12; ++k) {
    year.ClearMonth(year.MonthAt(k));
    year.displaySettings.ClearMonthFlags(year.MonthAt(k));
  }
  // 4. The first month's flags continue the previous year's last month, and the span follows it.
  CDisplaySettings& flags = year.displaySettings;
  if (previous && copyMode != kCopyNoFigures) {
    flags.CopyMonthFlags(startMonth, previous->displaySettings, previous->MonthAt(previous->monthCount - 1));
  } else {
    flags.actualFlags[startMonth] = flags.expectedFlags[startMonth] = flags.thirdFlags[startMonth] = true;
  }
  // Every later month of the span takes the flags just given to the first one.
  for (int k = 1; k < monthCount; ++k) flags.CopyMonthFlags(year.MonthAt(k), flags, startMonth);
  return 0;
}

int CCompany::AddLine(const std::string& lineName, int lineType) {
  if (!IsValidLineType(lineType)) return 1;
  if (lineType != kTax) {
    for (auto& year : years) year->AppendLine(lineName, lineType, TaxTypeCount());
    return 0;
  }
  // A tax line belongs to a tax type of the same name; every ordinary line gains a choice for it.
  auto taxType = std::make_unique<CTaxSetup>();
  // An empty name keeps the default name of CTaxSetup, and the line below takes its name from the
  // tax type, so the two match either way.
  if (!lineName.empty()) taxType->name = lineName;
  for (auto& year : years) {
    year->AppendLine(taxType->name, kTax, 0);
    ForEachOrdinaryLine(*year, [](Item::CBaseItem& line) { line.AppendTaxChoice(); });
    year->RenameTotalLines();
  }
  taxTypes.push_back(std::move(taxType));
  return 0;
}

bool CCompany::RemoveLine(int lineType, int position) {
  if (lineType == kTotal || !IsValidLineType(lineType)) return false;
  for (auto& year : years)
    if (!year->FindLine(lineType, position)) return false;
  // A tax line is removed only together with its tax type; without one the call is refused before
  // any year changes.
  if (lineType == kTax && !GetTaxType(position)) return false;
  for (auto& year : years) year->TakeLine(lineType, position);
  if (lineType == kTax) {
    taxTypes.erase(taxTypes.begin() + position);
    for (auto& year : years) {
      // Dropping the choice at the same index keeps the remaining choices lined up with taxTypes
      // after the erase.
      ForEachOrdinaryLine(*year, [&](Item::CBaseItem& line) { line.RemoveTaxChoice(position); });
      year->RenameTotalLines();
    }
  }
  matchings.OnLineRemoved(lineType, position);
  return true;
}

int CCompany::MoveLine(int lineType, int from, int after) {
  if (lineType == kTotal || !IsValidLineType(lineType)) return 1;
  for (auto& year : years)
    if (!year->FindLine(lineType, from)) return 1;
  if (lineType == kTax && !GetTaxType(from)) return 1;
  int to = from;
  // Each year reports where the line ended up; the matchings need that position, since after only
  // names the line it should follow.
  for (auto& year : years) to = year->MoveLine(lineType, from, after);
  if (lineType == kTax) {
    auto taxType = std::move(taxTypes[from]);
    const bool afterExists = GetTaxType(after) != nullptr && after != from;
    taxTypes.erase(taxTypes.begin() + from);
    // The target index counts positions after the erase. Moving 3 after 0 inserts at 1; moving 0
    // after 2 inserts at 2, because the line once at 2 has dropped to 1. An after that names no
    // tax type, such as -1, puts it first, and after equal to from leaves it in place.
    const int taxTo = after == from ? from : !afterExists ? 0 : (after < from ? after + 1 : after);
    taxTypes.insert(taxTypes.begin() + taxTo, std::move(taxType));
    for (auto& year : years) {
      ForEachOrdinaryLine(*year, [&](Item::CBaseItem& line) { line.MoveTaxChoice(from, after); });
      year->RenameTotalLines();
    }
  }
  matchings.OnLineMoved(lineType, from, to);
  return 0;
}

int CCompany::SetLineProperties(int lineType, int position, const std::string& lineName, int taxIndex, int rate,
                                int newLineType) {
  if (lineType == kTotal) return 1;
  for (auto& year : years)
    if (!year->FindLine(lineType, position)) return 1;
  // Only a change between ordinary types moves the line; any other newLineType leaves it where it
  // is, and just the name and tax choice are applied.
  const bool retype = IsOrdinaryLineType(newLineType) && IsOrdinaryLineType(lineType);
  for (auto& year : years) {
    Item::CBaseItem& line = year->GetLine(lineType, position);
    if (!lineName.empty()) {
      line.name = lineName;
      if (lineType == kBankAccount) year->Total(kTotalBank).name = lineName;
      if (lineType == kTax) year->RenameTotalLines();
    }
    if (taxIndex >= 0) line.SetTaxChoice(taxIndex, rate);
    if (!retype) continue;
    auto moved = year->TakeLine(lineType, position);
    auto& item = static_cast<Item::CItem&>(*moved);
    // Income and cost lines carry opposite signs, so crossing between them flips the figures. A
    // line leaving kIncome this way also has its modes set back to entered.
    if (CrossesIncomeSide(lineType, newLineType)) {
      item.FlipSign();
      if (lineType == kIncome) item.mode.fill(Item::kModeEntered);
    }
    year->lines[newLineType].push_back(std::move(moved));
  }
  // The line was appended in each year, so its new position is the last one: joining a type that
  // held 4 lines, it becomes position 4.
  if (retype && !years.empty())
    matchings.OnLineRetyped(lineType, position, newLineType, years.front()->LineCount(newLineType) - 1);
  return 0;
}

int CCompany::MergeLines(int lineType, int from, int into) {
  const bool mergeable = IsOrdinaryLineType(lineType) || lineType == kInvestment || lineType == kLoan;
  if (!mergeable || from == into) return 1;
  for (auto& year : years) {
    Item::CBaseItem* mergedAway = year->FindLine(lineType, from);
    Item::CBaseItem* target = year->FindLine(lineType, into);
    // Both lines must have the same dynamic type in every year, because the casts below rely on
    // it.
    if (!mergedAway || !target || typeid(*mergedAway) != typeid(*target)) return 1;
  }
  for (auto& year : years) {
    Item::CBaseItem& mergedAway = year->GetLine(lineType, from);
    Item::CBaseItem& target = year->GetLine(lineType, into);
    if (auto* item = dynamic_cast<Item::CItem*>(&target))
      item->MergeFrom(static_cast<Item::CItem&>(mergedAway));
    else
      static_cast<Item::CLoan&>(target).MergeFrom(static_cast<Item::CLoan&>(mergedAway));
    // The line is taken out only after its figures are merged, since discarding the result
    // destroys it.
    year->TakeLine(lineType, from);
  }
  matchings.OnLineMerged(lineType, from, into);
  return 0;
}

int CCompany::SetLastYearMonthCount(int monthCount) {
  if (years.empty() || monthCount < 1 || monthCount > 12) return 1;
  CYear& year = *years.back();
  CDisplaySettings& flags = year.displaySettings;
  // New months continue the flags of the month before them, so going from 9 to 12 spreads place 8
  // over places 9 to 11. This must run before monthCount is overwritten; when the year shrinks,
  // the loop does nothing.
  for (int k = year.monthCount; k < monthCount; ++k) flags.CopyMonthFlags(year.MonthAt(k), flags, year.MonthAt(k - 1));
  year.monthCount = monthCount;
  for (int k = monthCount; k < 12; ++k) {
    year.ClearMonth(year.MonthAt(k));
    flags.ClearMonthFlags(year.MonthAt(k));
  }
  return 0;
}

int CCompany::CopyFrom(const CCompany& source, CopyMode copyMode, bool copyActuals, bool full) {
  if (full) {
    consolidationFactor = source.consolidationFactor;
    name = source.name;
  }
  // If copying the years fails, the tax types are left alone. Matchings and ledger settings are
  // not copied in either case.
  if (CopyEachInto(years, source.years, [&](CYear& into, const CYear& from) {
        return into.CopyYearFrom(from, copyMode, copyActuals, full);
      }) != 0)
    return 1;
  return CopyEachInto(taxTypes, source.taxTypes, [](CTaxSetup& into, const CTaxSetup& from) {
    into.DeepCopyFrom(from);
    return 0;
  });
}

}  // namespace Database
