/*
 * Writes a sheet's name, header, labels and figures through automation ranges. WriteHeadings and
 * WriteData each run WalkSheet with the same settings, so labels and figures meet on the same rows
 * without being handed over. The column that WriteHeadings returns is where FreezePanes and
 * WriteData start. Formatting helpers, single blocks and formula rows run guarded, so a failure
 * there is reported and the rest goes on; an exception elsewhere ends the operation it occurs in.
 */
#include "export/sheet_writer.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <vector>

#include "export/sheet_walk.h"
#include "model/company.h"
#include "model/pert.h"
#include "model/scenario.h"
#include "model/tab_view.h"
#include "model/tax_setup.h"
#include "model/year.h"
#include "view/layout/page_texts.h"

namespace Export {

namespace {

using Automation::Range;
using Automation::Worksheet;

// Both colours carry red in the lowest byte: 100 + 100 * 256 + 255 * 65536 is 16737380.
constexpr std::int32_t kHighlightColour = 16737380;  // red 100, green 100, blue 255
constexpr std::int32_t kHeadingColour = 200;         // red 200

// Runs a formatting step; a failure shows its message and the caller goes on.
void Guarded(ExportReporter& reporter, const char* message, const std::function<void()>& step) {
  // The step ends at the call that throws, and what it did before that stays. Calls that should
  // not depend on one another's success belong in separate steps.
  try {
    step();
  } catch (const std::exception&) {
    reporter.ShowError(message);
  }
}

// The cell of a 1-based sheet row and a 0-based column.
Range CellOf(Worksheet& sheet, int row, int column) {
  // The walk counts rows from 1 and Area from 0, so the shift is made here: heading row 7 becomes
  // 6.
  return Range(sheet, Automation::Area{row - 1, column, 1, 1});
}

void HighlightRow(Worksheet& sheet, int row, ExportReporter& reporter) {
  Guarded(reporter, "Could not set text color.", [&] {
    const Range whole = CellOf(sheet, row, 0).EntireRow();
    whole.SetFontBold(true);
    whole.SetFontColor(kHighlightColour);
  });
}

void BoldRow(Worksheet& sheet, int row, ExportReporter& reporter) {
  Guarded(reporter, "Could not set bold text.", [&] { CellOf(sheet, row, 0).EntireRow().SetFontBold(true); });
}

void NarrowColumn(Worksheet& sheet, int column, ExportReporter& reporter) {
  Guarded(reporter, "Could not format column.", [&] { CellOf(sheet, 1, column).EntireColumn().SetColumnWidth(1); });
}

std::vector<std::string> TaxNames(const Database::CCompany& company) {
  std::vector<std::string> names;
  for (int i = 0; i < company.TaxTypeCount(); ++i) names.push_back(company.GetTaxType(i)->GetName());
  return names;
}

// View 0 decides for the whole export, both for the wording in the header and for the range of the
// tax totals.
bool TaxExclusive(const Database::CPERT& workbook) { return workbook.GetView(0).taxExclusive != 0; }

WalkSettings SettingsOf(const SheetSource& source) {
  WalkSettings settings;
  settings.taxNames = TaxNames(source.company);
  settings.taxExclusive = TaxExclusive(source.workbook);
  settings.percentageColumn = source.workbook.percentageColumn != 0;
  // A combined sheet has no rate columns, so the walk is given no source and returns empty tax
  // codes.
  if (!source.combined) settings.rateSource = source.company.GetTaxType(0);
  return settings;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : "/") + name;
  return joined;
}

// The columns of the figures: the months, the inner spacer, "Total" and "%".
struct DataColumns {
  // With the first month in column 5 and 12 months, the spacer is column 17, "Total" 18 and "%"
  // 19. The relative formulas below are built on this layout, so moving a column here changes
  // their offsets too.
  int first = 0;  // 0-based
  int months = 0;
  bool percentage = false;
  int Spacer() const { return first + months; }
  int Total() const { return first + months + 1; }
  int Percentage() const { return first + months + 2; }
  int Last() const { return percentage ? Percentage() : Total(); }
};

void WriteBlock(Worksheet& sheet, const BlockStep& block, const DataColumns& columns, ExportReporter& reporter) {
  // A group whose lines are all hidden gives an empty block, for which there is no range to size.
  if (block.rows == 0) return;
  Guarded(reporter, "Could not set data.", [&] {
    const Range anchor = CellOf(sheet, kHeadingsRow, columns.first);
    // The values fill the range row by row, so there must be rows times months of them. The anchor
    // is in heading row 7, so a block that starts in row 10 lies 3 rows below it.
    anchor.Offset(block.firstRow - kHeadingsRow, 0).Resize(block.rows, columns.months).SetValue(block.values);
    // Counted from the "Total" cell: with 12 months C[-13] is the first month and C[-2] the last,
    // as the spacer lies between.
    const int fromFirst = -(columns.months + 1);
    for (int r = 0; r < block.rows; ++r) {
      const std::string total = block.totals[r] == TotalColumn::kSum
                                    ? "=sum(R[0]C[" + std::to_string(fromFirst) + "]:R[0]C[-2])"
                                    : "=R[0]C[" + std::to_string(fromFirst) + "]";
      CellOf(sheet, block.firstRow + r, columns.Total()).SetValue(total);
    }
    // The income row is written without brackets and so is absolute: for row 12 the text is
    // "=R[0]C[-1]/R12C[-1]*100", and each row of the block divides by that same total. From "%",
    // C[-1] is the "Total" column.
    if (block.percentageOf && columns.percentage)
      CellOf(sheet, block.firstRow, columns.Percentage())
          .Resize(block.rows, 1)
          .SetValue("=R[0]C[-1]/R" + std::to_string(*block.percentageOf) + "C[-1]*100");
  });
}

void WriteFormulaRow(Worksheet& sheet, const FormulaStep& step, const DataColumns& columns, ExportReporter& reporter) {
  Guarded(reporter, "Could not set formula.", [&] {
    // In the "%" column the same formula combines the percentages of the rows it refers to, with
    // no division of its own.
    const int last = step.percentage && columns.percentage ? columns.Percentage() : columns.Total();
    const Range cells = CellOf(sheet, step.row, columns.first).Resize(1, last - columns.first + 1);
    // One relative text fills the whole width, spacer included. The "Total" cell of a closing
    // balance and the spacer are overwritten afterwards, so those writes must follow this one.
    cells.SetValue(step.formula);
    if (step.totalIsLastMonth) CellOf(sheet, step.row, columns.Total()).SetValue("=R[0]C[-2]");
    CellOf(sheet, step.row, columns.Spacer()).SetValue(std::string());
    if (step.border) cells.SetBorderWeight(Automation::xlEdgeTop, Automation::xlThin);
  });
}

void FinishDataArea(Worksheet& sheet, const SheetSource& source, const DataColumns& columns, ExportReporter& reporter) {
  const int width = columns.Last() - columns.first + 1;
  Guarded(reporter, "Could not format cell.", [&] {
    // Formats and fits whole columns, so it needs the figures in place and must precede the cells
    // below that depart from it.
    const Range all = CellOf(sheet, 1, columns.first).Resize(1, width).EntireColumn();
    all.SetNumberFormat(FiguresNumberFormat(source.workbook.brackets != 0, source.workbook.cents != 0));
    all.AutoFit();
  });
  const Range yearCells = CellOf(sheet, 6, columns.first).Resize(1, width);
  yearCells.SetMergeCells(true);
  yearCells.SetValue(std::to_string(source.year.yearNumber));
  yearCells.SetHorizontalAlignment(Automation::xlCenter);
  // Replaces the column format set above, which would show the year 2010 with a thousands
  // separator.
  Guarded(reporter, "Could not format cell.", [&] { yearCells.SetNumberFormat("0"); });
  HighlightRow(sheet, 6, reporter);
  // Narrowed only now, because the AutoFit above covers the spacer as well.
  NarrowColumn(sheet, columns.Spacer(), reporter);
  for (int k = 0; k < columns.months; ++k)
    CellOf(sheet, kHeadingsRow, columns.first + k).SetValue(std::string(Layout::MonthName(source.year.MonthAt(k))));
  CellOf(sheet, kHeadingsRow, columns.Total()).SetValue("Total");
  if (columns.percentage) CellOf(sheet, kHeadingsRow, columns.Percentage()).SetValue("%");
  CellOf(sheet, kHeadingsRow, columns.first).Resize(1, width).SetHorizontalAlignment(Automation::xlCenter);
  NarrowColumn(sheet, columns.Last() + 1, reporter);
}

}  // namespace

std::string SheetName(int yearNumber, const std::string& scenario, const std::string& company) {
  std::string name = std::to_string(yearNumber) + ";" + scenario + ";" + company;
  // Removed before counting, so dropped characters use up none of the 31 places.
  std::erase_if(name, [](char c) { return c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']'; });
  // 31 characters, counted as the UTF-8 sequences they start.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A byte of the form 10xxxxxx continues a character, so "é" has two bytes but counts once.
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
    if (++characters > 31) {
      // Here i is the first byte of the 32nd character, so the cut cannot split a sequence.
      name.resize(i);
      break;
    }
  }
  return name;
}

// The four sections are for positive numbers, negative numbers, zero and text. With brackets and
// cents a negative uses "* (#,##0.00)", with neither "-* #,##0_-". The "* " fills the spare width
// with spaces, which keeps the minus at the left edge and the digits at the right. Zero shows as a
// dash.
std::string FiguresNumberFormat(bool brackets, bool cents) {
  const std::string digits = cents ? "#,##0.00" : "#,##0";
  const std::string negative = brackets ? "* (" + digits + ")" : "-* " + digits + "_-";
  return "_-* " + digits + "_-;" + negative + ";_-* \"-\"??_-;_-@_-";
}

bool AddSheet(Automation::Sheets& sheets, ExportReporter& reporter) {
  try {
    // The sheet that was last stays last, so sheets added one after another keep the order in
    // which they were added.
    sheets.Item(sheets.Count()).Select();
    sheets.Add();
    return true;
  } catch (const std::exception&) {
    reporter.ShowError("Could not add sheet.");
    return false;
  }
}

void WriteNameAndHeader(Worksheet& sheet, const SheetSource& source, ExportReporter& reporter) {
  // Not guarded, so a refused name leaves the function before any row is written.
  sheet.SetName(SheetName(source.year.yearNumber, source.scenario.GetName(), source.company.GetName()));
  CellOf(sheet, 1, 0).SetValue(source.scenario.GetName() + " (WT = " + std::to_string(source.scenario.weight) + ")");
  HighlightRow(sheet, 1, reporter);
  CellOf(sheet, 2, 0).SetValue(source.company.GetName());
  HighlightRow(sheet, 2, reporter);
  const Range title = CellOf(sheet, 3, 0);
  title.SetValue("Cashflow Forecast");
  title.SetFontColor(kHighlightColour);
  title.SetFontBold(true);
  title.SetFontSize(14);
  // The tax line takes row 4 if the company has tax types and pushes the modification text to row
  // 5; otherwise that text takes row 4.
  int row = 4;
  if (const std::vector<std::string> names = TaxNames(source.company); !names.empty()) {
    CellOf(sheet, row, 0).SetValue("Figures are " + Joined(names) +
                                   (TaxExclusive(source.workbook) ? " Exclusive" : " Inclusive"));
    HighlightRow(sheet, row++, reporter);
  }
  CellOf(sheet, row, 0).SetValue(Layout::LastModifiedText(source.lastModified));
  HighlightRow(sheet, row, reporter);
}

int WriteHeadings(Worksheet& sheet, const SheetSource& source, ExportReporter& reporter) {
  try {
    sheet.Select();
    const std::vector<std::string> names = TaxNames(source.company);
    const bool rateColumns = !source.combined && !names.empty();
    CellOf(sheet, kHeadingsRow, 0).SetValue(std::string(Layout::kDescriptionHeader));
    const Range headingRow = CellOf(sheet, kHeadingsRow, 0).EntireRow();
    headingRow.SetFontColor(kHeadingColour);
    headingRow.SetFontBold(false);
    if (rateColumns)
      for (std::size_t i = 0; i < names.size(); ++i) CellOf(sheet, kHeadingsRow, 2 + static_cast<int>(i)).SetValue(names[i]);
    for (const LabelRow& label : WalkSheet(source.year, SettingsOf(source)).labels) {
      CellOf(sheet, label.row, 0).SetValue(label.label);
      if (label.style == RowStyle::kBold) BoldRow(sheet, label.row, reporter);
      if (label.style == RowStyle::kHighlighted) HighlightRow(sheet, label.row, reporter);
      // Lines fill just the first rate column, though each tax type has a heading, since a label
      // carries one code.
      if (rateColumns && !label.taxCode.empty()) CellOf(sheet, label.row, 2).SetValue(label.taxCode);
    }
    NarrowColumn(sheet, 1, reporter);
    const int count = static_cast<int>(names.size());
    if (rateColumns) {
      const Range rates = CellOf(sheet, 1, 2).Resize(1, count).EntireColumn();
      rates.SetHorizontalAlignment(Automation::xlCenter);
      rates.AutoFit();
      NarrowColumn(sheet, 2 + count, reporter);
    }
    // Fitted after the labels are written and made bold, as bold text is wider.
    CellOf(sheet, 1, 0).EntireColumn().AutoFit();
    // Column 0 holds the descriptions, column 1 is a gap, the rates start at column 2 and a second
    // gap follows them. With two tax types that gap is column 4 and the first month column 5,
    // which is count + 3; without rates the months start at column 2.
    return rateColumns ? count + 3 : 2;
  } catch (const std::exception&) {
    reporter.ShowError("Could not load headings.");
    return -1;
  }
}

void FreezePanes(Automation::Application& application, Worksheet& sheet, int firstDataColumn) {
  // Panes freeze above and to the left of the active cell, so the cell in row 8 under the first
  // month is selected first. The sheet must be the active one, which WriteHeadings has seen to,
  // and its failure value -1 is no column to pass here.
  CellOf(sheet, kHeadingsRow + 1, firstDataColumn).Select();
  application.ActiveWindow().SetFreezePanes(true);
}

bool WriteData(Worksheet& sheet, const SheetSource& source, int firstDataColumn, ExportReporter& reporter) {
  try {
    sheet.Select();
    // The layout and the walk's settings read the same percentage flag, so "%" formulas and the
    // "%" column come and go together.
    const DataColumns columns{firstDataColumn, source.year.monthCount, source.workbook.percentageColumn != 0};
    // A failed step is reported by its guard and does not reach the catch below. A result of true
    // therefore means that the run got to its end, not that each block was written.
    for (const DataStep& step : WalkSheet(source.year, SettingsOf(source)).steps) {
      if (step.isBlock)
        WriteBlock(sheet, step.block, columns, reporter);
      else
        WriteFormulaRow(sheet, step.formula, columns, reporter);
    }
    FinishDataArea(sheet, source, columns, reporter);
    return true;
  } catch (const std::exception&) {
    reporter.ShowError("Could not load data.");
    return false;
  }
}

}  // namespace Export
