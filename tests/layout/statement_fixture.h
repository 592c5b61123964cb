#pragma once
// A workbook of one year from April, built line by line, whose computed figures tests set by hand,
// and readers of the page the layout makes of it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/bank.h"
#include "model/loan.h"
#include "model/tax_sum.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/statement_builder.h"

namespace LayoutTest {

class StatementFixture : public ::testing::Test {
 protected:
  explicit StatementFixture(int startMonth = 3, int monthCount = 12)
      : pert(TestSupport::NewWorkbook(2010, startMonth, monthCount)) {}

  Database::CYear& year() { return TestSupport::YearOf(pert, 0); }
  Item::CBank& bank() { return *year().Bank(); }
  Item::CTaxSum& taxSummary() { return *year().TaxLine(0); }

  Item::CItem& AddLine(const std::string& name, int lineType) {
    pert.AddLine(name, lineType);
    return TestSupport::LineOf(pert, 0, lineType, year().LineCount(lineType) - 1);
  }
  Item::CLoan& AddBalance(const std::string& name, int lineType) {
    pert.AddLine(name, lineType);
    return dynamic_cast<Item::CLoan&>(year().GetLine(lineType, year().LineCount(lineType) - 1));
  }
  // A tax type with rate codes "S" (index 0) and "Z" (index 1).
  void AddTax(const std::string& name = "GST") {
    pert.AddLine(name, Database::kTax);
    pert.AddRate(0, "S");
    pert.AddRate(0, "Z");
  }

  Layout::StatementPage Page() const { return Layout::BuildStatement(pert, {}, 0); }

  Database::CPERT pert;
};

inline std::vector<std::string> Labels(const Layout::StatementPage& page) {
  std::vector<std::string> labels;
  for (const auto& row : page.rows) labels.push_back(row.label);
  return labels;
}

// The nth row with a label; fails the test when there is none.
inline const Layout::StatementRow& RowOf(const Layout::StatementPage& page, const std::string& label, int nth = 0) {
  for (const auto& row : page.rows)
    if (row.label == label && nth-- == 0) return row;
  ADD_FAILURE() << "no row " << label;
  static const Layout::StatementRow none;
  return none;
}

inline bool HasRow(const Layout::StatementPage& page, const std::string& label) {
  for (const auto& row : page.rows)
    if (row.label == label) return true;
  return false;
}

}  // namespace LayoutTest
