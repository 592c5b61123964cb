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
// The tab to show once a change has left `years` years and `pages` tabs after them (the graph page,
// and the Compare page when there is one), when tab `yearIndex` of `tabsBefore`, `pagesBefore` of
// them after the years, was shown: a page after the years stays that page, or the graph page when it
// went, and a year past the last one left gives way to the last one (an undone Add Year, a restored
// workbook).
int KeptTab(int yearIndex, int tabsBefore, int pagesBefore, int years, int pages);
// The tabs after the years: "Graphs", and "Compare" when the workbook has copies to compare.
int PagesAfterYears(const Database::CPERT& pert);
// Whether the company has a tax type, which gives the statement its tax column and tax block.
bool HasTaxType(const Database::CPERT& pert, const Database::CopyAddress& copy);

}  // namespace View
