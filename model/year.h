#pragma once
// CYear: one financial year of a company: thirteen lists of lines by line type, the month inclusion
// flags and the labels of the computed total rows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/base.h"
#include "model/base_item.h"
#include "model/copy_modes.h"
#include "model/display_settings.h"
#include "model/errors.h"
#include "model/graph_settings.h"
#include "model/line_types.h"

namespace Item {
class CItem;
class CBank;
class CTaxSum;
}  // namespace Item

namespace Database {

// The label of a computed total row; appendTaxName adds the year's tax names ("NET MOVEMENT BEFORE GST").
struct TotalLabel {
  std::string text;
  std::int32_t value = 0;
  bool appendTaxName = false;
};

using LineList = std::vector<std::unique_ptr<Item::CBaseItem>>;

class CYear : public CBase {
 public:
  // An empty year: no lines at all. NewYear() gives the year a new workbook starts with.
  CYear();
  const char* ClassName() const override { return "CYear"; }
  std::string GetName() const override { return std::to_string(yearNumber); }

  // A year with its bank account line and the eighteen total lines.
  static std::unique_ptr<CYear> NewYear();

  // The calendar month (0..11) of position k of the year, and its calendar year.
  int MonthAt(int k) const { return CalendarMonth(startMonth, k); }
  int CalendarYearAt(int k) const { return CalendarYear(yearNumber, startMonth, monthCount, k); }
  // Whether a calendar month lies inside the year's span.
  bool InSpan(int month) const { return (month - startMonth + 12) % 12 < monthCount; }

  // Lookups fail with "Not Found". Inline: the engine looks up every line of a year this way.
  Item::CBaseItem& GetLine(int lineType, int position) const {
    Item::CBaseItem* line = FindLine(lineType, position);
    if (!line) ThrowNotFound();
    return *line;
  }
  Item::CBaseItem* FindLine(int lineType, int position) const {
    if (!IsValidLineType(lineType) || position < 0 || position >= LineCount(lineType)) return nullptr;
    return lines[lineType][position].get();
  }
  int LineCount(int lineType) const {
    return IsValidLineType(lineType) ? static_cast<int>(lines[lineType].size()) : 0;
  }
  int VisibleLineCount(int lineType) const;
  Item::CItem& Total(int position) const;
  Item::CBank* Bank() const;
  Item::CTaxSum* TaxLine(int position) const;
  CGraphSettings* FindGraph(int position) const;

  // Appends a new line of the type; taxTypeCount gives an ordinary line its tax choices.
  Item::CBaseItem& AppendLine(const std::string& lineName, int lineType, int taxTypeCount);
  // Takes the line out of its list; notes are kept pointing at the same lines.
  std::unique_ptr<Item::CBaseItem> TakeLine(int lineType, int position);
  // Moves a line after the line now at `after`, or to the front when there is none; returns its new
  // position, or -1 when `from` does not exist.
  int MoveLine(int lineType, int from, int after);
  void ClearMonth(int month);
  // Names the six computed total rows from their labels and the names of the year's tax lines.
  void RenameTotalLines();
  // The structural copy of a year; 1 on failure.
  int CopyYearFrom(const CYear& source, CopyMode copyMode, bool copyActuals, bool full);

  std::int32_t yearNumber = 2000;
  std::int32_t startMonth = 3;
  std::int32_t monthCount = 12;
  Money expectedIncomeTotal = 0;  // computed: the statement's percentage base
  Money actualIncomeTotal = 0;
  std::array<LineList, kLineTypeCount> lines;
  std::array<std::int32_t, 14> flags;  // kept and stored
  CDisplaySettings displaySettings;
  std::vector<std::unique_ptr<CGraphSettings>> graphs;
  std::array<TotalLabel, 6> totalLabels;
};

// The total line that label i names: lines 2, 4, 6, 8, 12, 14.
constexpr int TotalLineOfLabel(int label) { return label < 4 ? 2 + 2 * label : 4 + 2 * label; }

}  // namespace Database
