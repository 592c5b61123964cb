#pragma once
// A statement page as text: the CSV that scripts read and an aligned grid for people.
#include <ostream>

#include "view/layout/statement_page.h"

namespace Layout {

// "# year N" ("# year N actual" or "... variance" for those sets), the grid's header row, then one line
// per row: label, tax-rate code (with a tax type), the months of the year and the total as plain
// decimals in currency units (-1234.50, 0.00), and the percentage as a plain decimal or empty (with
// the "%" column). Rows without figures leave those fields empty. Fields are quoted as RFC 4180 asks;
// lines end with "\n".
void WriteStatementCsv(std::ostream& out, const StatementPage& page);

// "Year N", the tax mode line when there is a tax type, a blank line, then the grid in the page's
// number format, each column as wide as its widest cell so that a year fits a terminal; labels are cut
// at the Description column's width in characters, as the statement cuts them.
void WriteStatementText(std::ostream& out, const StatementPage& page);

}  // namespace Layout
