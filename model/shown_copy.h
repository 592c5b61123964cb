#pragma once
// Which copy of the workbook the statement, its reports and the cash summary show. This edition
// shows the one real company of the one real scenario of the first view; showing another scenario
// or company is a change here alone.
namespace Database {

class CPERT;
class CCompany;

// A copy by view position and by scenario and company index (-1 the combined one, 0 onward the real
// ones).
struct CopyAddress {
  int view = 0;
  int scenario = 0;
  int company = 0;
};

// The copy that is shown.
CopyAddress ShownCopy(const CPERT& pert);

// The company of the shown copy; null when the workbook lacks it, and such a workbook shows nothing.
const CCompany* ShownCompany(const CPERT& pert);

}  // namespace Database
