/*
 * Builds, edits and copies one year's lists of lines. A line is addressed by its type and its
 * position in that type's list, so taking or moving one shifts its neighbours, and positions held
 * elsewhere have to follow. FindLine is the shared range check behind the lookups and edits. The
 * lists own their lines; TakeLine passes that ownership to the caller.
 */
#include "model/year.h"

#include "model/bank.h"
#include "model/errors.h"
#include "model/item.h"
#include "model/line_factory.h"
#include "model/note.h"
#include "model/tax_sum.h"

namespace Database {

CYear::CYear() {
  flags.fill(1);
  static const char* const kLabels[6] = {"GROSS SURPLUS", "NET SURPLUS BEFORE INTEREST",
                                         "NET SURPLUS BEFORE OTHER INCOME", "NET SURPLUS",
                                         "NET MOVEMENT BEFORE ", "NET CASH MOVEMENT"};
  // Only label 4, "NET MOVEMENT BEFORE ", takes the tax names, and its trailing space parts it
  // from them.
  for (int i = 0; i < 6; ++i) totalLabels[i] = TotalLabel{kLabels[i], 0, i == 4};
}

std::unique_ptr<CYear> CYear::NewYear() {
  auto year = std::make_unique<CYear>();
  year->AppendLine("Bank A/C", kBankAccount, 0);
  // Appended in index order, so that a total's position in its list equals its index; Total and
  // RenameTotalLines look totals up by that position.
  for (int i = 0; i < kTotalLineCount; ++i) year->AppendLine(std::string(TotalLineName(i)), kTotal, 0);
  return year;
}

int CYear::VisibleLineCount(int lineType) const {
  int count = 0;
  for (int p = 0; p < LineCount(lineType); ++p) count += lines[lineType][p]->GetHidden() ? 0 : 1;
  return count;
}

Item::CItem& CYear::Total(int position) const {
  auto* total = Item::ExactlyAs<Item::CItem>(FindLine(kTotal, position));
  // Throws where Bank and TaxLine hand the null to their caller.
  if (!total) ThrowNotFound();
  return *total;
}

Item::CBank* CYear::Bank() const { return Item::ExactlyAs<Item::CBank>(FindLine(kBankAccount, 0)); }

Item::CTaxSum* CYear::TaxLine(int position) const { return Item::ExactlyAs<Item::CTaxSum>(FindLine(kTax, position)); }

CGraphSettings* CYear::FindGraph(int position) const {
  return position >= 0 && position < static_cast<int>(graphs.size()) ? graphs[position].get() : nullptr;
}

// The type must be valid, as it indexes the lists unchecked. The returned reference is to the heap
// object, so it survives growth of the list.
Item::CBaseItem& CYear::AppendLine(const std::string& lineName, int lineType, int taxTypeCount) {
  auto line = Item::CreateLine(lineType);
  line->name = lineName;
  // One unset choice of -1 for each tax type; lines of other classes ignore the count.
  if (auto* item = dynamic_cast<Item::CItem*>(line.get())) item->taxChoices.assign(taxTypeCount, -1);
  lines[lineType].push_back(std::move(line));
  return *lines[lineType].back();
}

std::unique_ptr<Item::CBaseItem> CYear::TakeLine(int lineType, int position) {
  if (!FindLine(lineType, position)) return nullptr;
  auto line = std::move(lines[lineType][position]);
  lines[lineType].erase(lines[lineType].begin() + position);
  // Runs after the erase, so a note being taken is no longer in the list and is not told of its
  // own removal. Taking note 2 of 4 then renames the last two to "2" and "3".
  for (auto& note : lines[kNote]) static_cast<Item::CNote&>(*note).OnLineRemoved(lineType, position);
  // Notes are named by their 1-based position.
  if (lineType == kNote)
    for (int p = position; p < LineCount(kNote); ++p) lines[kNote][p]->name = std::to_string(p + 1);
  return line;
}

int CYear::MoveLine(int lineType, int from, int after) {
  if (!FindLine(lineType, from)) return -1;
  if (after == from) return from;
  LineList& list = lines[lineType];
  // Must be asked before the erase, which shortens the list and would make the last position look
  // missing.
  const bool afterExists = FindLine(lineType, after) != nullptr;
  auto line = std::move(list[from]);
  list.erase(list.begin() + from);
  // `after` names the line that stood there before the move.
  const int to = !afterExists ? 0 : (after < from ? after + 1 : after);
  // With lines A B C D, moving 1 after 3 inserts at 3 and gives A C D B; moving 3 after 1 inserts
  // at 2 and gives A B D C.
  list.insert(list.begin() + to, std::move(line));
  return to;
}

void CYear::ClearMonth(int month) {
  for (auto& list : lines)
    for (auto& line : list) line->ClearMonth(month);
}

// The names are stored text, so this has to run again after a label or tax name changes. Tax lines
// GST and VAT give "NET MOVEMENT BEFORE GST/VAT".
void CYear::RenameTotalLines() {
  std::string taxNames;
  for (int p = 0; p < LineCount(kTax); ++p) {
    if (p > 0) taxNames += "/";
    taxNames += lines[kTax][p]->GetName();
  }
  for (int i = 0; i < 6; ++i) {
    Item::CBaseItem* total = FindLine(kTotal, TotalLineOfLabel(i));
    if (total) total->name = totalLabels[i].text + (totalLabels[i].appendTaxName ? taxNames : std::string());
  }
}

// The source must be another year, since a full copy empties this one first. Without full, lines
// and graphs beyond the source's count stay, as does the year's own span.
int CYear::CopyYearFrom(const CYear& source, CopyMode copyMode, bool copyActuals, bool full) {
  // 1. A full copy starts from empty lists and takes the settings and labels.
  if (full) {
    for (auto& list : lines) list.clear();
    graphs.clear();
    displaySettings.CopyFrom(source.displaySettings);
    totalLabels = source.totalLabels;
  }
  // 2. Graphs, at the same positions.
  for (int g = 0; g < static_cast<int>(source.graphs.size()); ++g) {
    // Positions are filled in rising order, so a missing graph is the next one and push_back lands
    // at g; the same holds for the lines below.
    if (!FindGraph(g)) {
      graphs.push_back(std::make_unique<CGraphSettings>());
      graphs.back()->name = "";
    }
    graphs[g]->CopyFrom(*source.graphs[g], copyMode);
  }
  // 3. The span.
  if (full) {
    yearNumber = source.yearNumber;
    startMonth = source.startMonth;
    monthCount = source.monthCount;
  }
  // 4. The lines, tax summary lines first, each into the line at the same position or a new one.
  static constexpr LineType kOrder[kLineTypeCount] = {
      kTax, kIncome, kDirectCost, kExpense, kOtherIncome, kCapitalReceipt, kCapitalExpense,
      kCapitalPayment, kBankAccount, kInvestment, kLoan, kTotal, kNote};
  for (int lineType : kOrder) {
    for (int p = 0; p < source.LineCount(lineType); ++p) {
      Item::CBaseItem* target = FindLine(lineType, p);
      if (!target) target = &AppendLine("", lineType, 0);
      // A failure stops at once and leaves what was copied so far in place.
      if (target->CopyLineFrom(*source.lines[lineType][p], copyMode, copyActuals, full) != 0) return 1;
    }
  }
  return 0;
}

}  // namespace Database
