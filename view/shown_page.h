#pragma once
// The years of the copy of the workbook that the statement shows.
namespace Database {
class CPERT;
class CYear;
struct CopyAddress;
}  // namespace Database

namespace View {

// The tabs before "Graphs".
int YearCount(const Database::CPERT& pert, const Database::CopyAddress& copy);
// The year of tab `yearIndex`; null for the graph tab or a tab that does not exist.
const Database::CYear* ShownYear(const Database::CPERT& pert, const Database::CopyAddress& copy, int yearIndex);
// The tab to show once a change has left `years` years, when tab `yearIndex` of `tabsBefore` tabs was
// shown: the graph page (the last tab) stays the graph page, and a year past the last one left gives
// way to the last one (an undone Add Year, a restored workbook).
int KeptTab(int yearIndex, int tabsBefore, int years);
// Whether the company has a tax type, which gives the statement its tax column and tax block.
bool HasTaxType(const Database::CPERT& pert, const Database::CopyAddress& copy);

}  // namespace View
