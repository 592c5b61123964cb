// Every sample exported: one sheet per scenario × company × year, and every total and summary the
// sheet computes agrees with the statement of the same year, month by month and in the Total column.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>

#include "export_fixture.h"
#include "model/company.h"
#include "model/tax_setup.h"
#include "model/tax_sum.h"
#include "model/scenario.h"
#include "model/tab_view.h"
#include "model/workbook_file.h"
#include "model/year.h"
#include "view/layout/statement_builder.h"

namespace {

using namespace ExportTest;

const char* const kSamples[] = {"sample-1.cfb", "sample-2.cfb", "sample-3.cfb", "sample-4.cfb", "older-versions.cfb"};

// The label the sheet gives a statement total or summary row; empty for rows the sheet does not have.
std::string SheetLabel(const Layout::StatementRow& row) {
  using Layout::RowKind;
  if (row.kind == RowKind::kBankClosing || row.label == "   Closing Balance") return "Closing Balance";
  if (row.kind == RowKind::kSummary && row.group <= Layout::kCapitalPaymentGroup &&
      (row.label.starts_with("NET MOVEMENT BEFORE ") || row.label == "NET CASH MOVEMENT"))
    return "NET MOVEMENT BEFORE TAX";
  // The statement shows a gross surplus after income alone; the sheet only after the direct costs.
  if (row.kind == RowKind::kSummary && row.group == Layout::kIncomeGroup) return {};
  if (row.kind == RowKind::kTotal || row.kind == RowKind::kSummary) return row.label;
  return {};
}

int SheetRowOf(const Automation::MemorySheet& sheet, const std::string& label, int nth) {
  for (int row = 0; row <= sheet.LastRow(); ++row) {
    const Automation::Cell* cell = sheet.CellAt(row, 0);
    if (cell && cell->text == label && nth-- == 0) return row;
  }
  return -1;
}

// The cash the second and later tax types move each month, by calendar month, from their "Total"
// rows on the sheet, each checked against its tax summary line. The statement counts only the first
// tax type; the sheet's net cash movement and bank balance count them all.
std::array<long long, 12> OtherTaxes(const Automation::MemorySheet& sheet, const Database::CCompany& company,
                                     const Database::CYear& year, bool exclusive, int first) {
  std::array<long long, 12> extra{};
  for (int t = 1; t < company.TaxTypeCount(); ++t) {
    const int at = SheetRowOf(sheet, "Total " + company.GetTaxType(t)->GetName(), 0);
    EXPECT_GE(at, 0);
    const Item::CTaxSum& summary = *year.TaxLine(t);
    for (int k = 0; k < year.monthCount; ++k) {
      const int m = year.MonthAt(k);
      const long long settled = -summary.expectedPayments[m] + summary.expectedRefunds[m] + summary.expectedAdjustments[m];
      const long long expected =
          settled + (exclusive ? summary.expectedTaxOnSales[m] - summary.expectedTaxOnExpenses[m] : 0);
      EXPECT_EQ(CentsAt(sheet, at, first + k), expected) << sheet.name() << " tax type " << t << " month " << k;
      extra[m] += expected;
    }
  }
  return extra;
}

void ExpectSheetAgreesWithStatement(const Automation::MemorySheet& sheet, const Layout::StatementPage& page,
                                    const Database::CCompany& company, const Database::CYear& year) {
  ASSERT_TRUE(sheet.frozenAt().has_value());
  const int first = sheet.frozenAt()->second;
  const std::array<long long, 12> extra = OtherTaxes(sheet, company, year, page.taxExclusive, first);
  std::map<std::string, int> seen;
  int compared = 0;
  for (const Layout::StatementRow& row : page.rows) {
    const std::string label = SheetLabel(row);
    if (label.empty()) continue;
    const int at = SheetRowOf(sheet, label, seen[label]++);
    ASSERT_GE(at, 0) << sheet.name() << ": no row " << label;
    const bool movesWithTax = label == "NET CASH MOVEMENT" || row.kind == Layout::RowKind::kBankClosing;
    long long yearExtra = 0;
    for (int k = 0; k < page.monthCount; ++k) {
      const long long added = movesWithTax ? extra[page.months[k]] : 0;
      yearExtra += added;
      EXPECT_EQ(CentsAt(sheet, at, first + k), row.amounts[page.months[k]] + added)
          << sheet.name() << " " << label << " month " << k;
    }
    const long long totalExtra = !movesWithTax ? 0 : label == "NET CASH MOVEMENT" ? yearExtra : extra[page.LastMonth()];
    EXPECT_EQ(CentsAt(sheet, at, first + page.monthCount + 1), row.total + totalExtra)
        << sheet.name() << " " << label << " Total";
    ++compared;
  }
  EXPECT_GE(compared, 5) << sheet.name();
}

TEST(SampleExports, EveryTotalAndSummaryAgreesWithTheStatement) {
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    Database::DocumentSettings settings;
    const Database::CPERT pert = LoadSample(name, settings);
    const auto run = RunExport(pert, settings.lastModified);
    ASSERT_TRUE(run->reporter.errors.empty()) << run->reporter.errors.front();
    ASSERT_EQ(static_cast<int>(run->book->sheets().size()), Export::ExportSheetCount(pert));
    EXPECT_EQ(run->reporter.position, Export::ExportSheetCount(pert) + 3);

    const Database::CTabView& view = pert.GetView(0);
    int sheet = 0;
    for (int j = view.ScenarioCount() < 2 ? 0 : -1; j < view.ScenarioCount(); ++j) {
      const Database::CScenario& scenario = view.GetScenario(j);
      for (int k = scenario.CompanyCount() < 2 ? 0 : -1; k < scenario.CompanyCount(); ++k) {
        const Database::CCompany& company = scenario.GetCompany(k);
        for (int l = 0; l < company.YearCount(); ++l) {
          const auto& written = run->Sheet(sheet++);
          EXPECT_EQ(written.name(),
                    Export::SheetName(company.GetYear(l).yearNumber, scenario.GetName(), company.GetName()));
          ExpectSheetAgreesWithStatement(written, Layout::BuildStatement(pert, {0, j, k}, l), company, company.GetYear(l));
        }
      }
    }
  }
}

TEST(SampleExports, MultiScenarioAndMultiCompanySamplesGetTheirCombinedSheets) {
  Database::DocumentSettings settings;
  const Database::CPERT one = LoadSample("sample-1.cfb", settings);
  EXPECT_EQ(Export::ExportSheetCount(one), 3);  // two companies and the consolidated one, one year
  const Database::CPERT two = LoadSample("sample-2.cfb", settings);
  EXPECT_EQ(Export::ExportSheetCount(two), 6);  // two scenarios and the weighted one, two years
}

}  // namespace
