#pragma once
// Which copy of the workbook a window, a report or a printout shows: a company of a scenario of a
// view. The window holds one as its state and hands it to every reader of the figures.
namespace Database {

class CPERT;
class CCompany;

// A copy by view position and by scenario and company index (-1 the weighted scenario or the
// consolidated company, 0 onward the real ones). The first real company of the first real scenario
// of the first view is the copy a workbook opens on.
struct CopyAddress {
  int view = 0;
  int scenario = 0;
  int company = 0;

  // The weighted scenario and the consolidated company are computed; only a real copy takes figures.
  bool Computed() const { return scenario < 0 || company < 0; }
  bool operator==(const CopyAddress&) const = default;
};

// The company of a copy; null when the workbook lacks it, and such a workbook shows nothing.
const CCompany* ShownCompany(const CPERT& pert, const CopyAddress& copy);

}  // namespace Database
