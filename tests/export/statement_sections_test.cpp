// The statement page and the exported sheet walk one description of the sections: every group's
// heading and total stand in the same order on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export/sheet_walk.h"
#include "model/line_types.h"
#include "model/pert.h"
#include "tests/support/workbook_builder.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_sections.h"

namespace {

using namespace Database;

// The headings and totals the description gives the sections, in its order; the tax and bank
// sections are named after their lines.
std::vector<std::string> DescribedLabels() {
  std::vector<std::string> named;
  for (const Layout::Section& section : Layout::kSections) {
    if (section.heading.empty()) continue;
    named.emplace_back(section.heading);
    named.emplace_back(section.total);
  }
  return named;
}

// The labels among `labels` that name a section's heading or total, in their order.
std::vector<std::string> SectionLabels(const std::vector<std::string>& labels) {
  const std::vector<std::string> named = DescribedLabels();
  std::vector<std::string> found;
  for (const std::string& label : labels)
    if (std::find(named.begin(), named.end(), label) != named.end()) found.push_back(label);
  return found;
}

TEST(StatementSections, ThePageAndTheSheetShowEveryHeadingAndTotalInTheDescriptionsOrder) {
  CPERT pert = TestSupport::NewWorkbook(2010, 3, 12);
  for (int lineType : {kLoan, kInvestment, kCapitalPayment, kCapitalExpense, kCapitalReceipt, kExpense, kDirectCost,
                       kIncome})
    ASSERT_EQ(pert.AddLine("Line " + std::to_string(lineType), lineType), 0);
  pert.Recalculate();

  std::vector<std::string> page;
  for (const Layout::StatementRow& row : Layout::BuildStatement(pert, CopyAddress{}, 0).rows) page.push_back(row.label);
  std::vector<std::string> sheet;
  for (const Export::LabelRow& row : Export::WalkSheet(TestSupport::YearOf(pert, 0), {}).labels)
    sheet.push_back(row.label);
  EXPECT_EQ(SectionLabels(page), DescribedLabels());
  EXPECT_EQ(SectionLabels(sheet), DescribedLabels());
}

}  // namespace
