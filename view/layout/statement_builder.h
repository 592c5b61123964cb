#pragma once
// The rows of a statement page, computed from the workbook alone.
#include "model/shown_copy.h"
#include "view/layout/figure_set.h"
#include "view/layout/statement_page.h"

namespace Database {
class CPERT;
}

namespace Layout {

// The page of year `yearIndex` of a copy of the workbook, from a workbook that has just been
// recalculated; the totals are the page's own sums over the rows it shows, so hidden lines
// count nowhere. Raises "Not Found" when the view, scenario, company or year is missing, or the year
// lacks its bank line or, with a tax type, its tax summary line. Every figure comes from the chosen
// set; the variance set also judges each figure against the forecast.
StatementPage BuildStatement(const Database::CPERT& pert, const Database::CopyAddress& copy, int yearIndex,
                             FigureSet figures = FigureSet::kExpected);

}  // namespace Layout
