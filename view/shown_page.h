#pragma once
// Where the statement's figures come from: company 0 of scenario 0 of the workbook's first view.
namespace Database {
class CPERT;
class CCompany;
class CYear;
}  // namespace Database

namespace View {

// Null when the workbook has no such company; such a workbook shows nothing at all.
const Database::CCompany* ShownCompany(const Database::CPERT& pert);
// The tabs before "Graphs".
int YearCount(const Database::CPERT& pert);
// The year of tab `yearIndex`; null for the graph tab or a tab that does not exist.
const Database::CYear* ShownYear(const Database::CPERT& pert, int yearIndex);
// Whether the company has a tax type, which gives the statement its tax column and tax block.
bool HasTaxType(const Database::CPERT& pert);

}  // namespace View
