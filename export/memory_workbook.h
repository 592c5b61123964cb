#pragma once
// A spreadsheet application that keeps its one workbook in memory: every call of the automation
// interface lands in cells, row, column and cell styles, merges and panes, which the xlsx writer
// saves and tests read back. An observer sees each call, one line each, before it takes effect. With a
// sink, each sheet goes to it once the export has moved past it, and only its name stays.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "export/automation.h"
#include "export/r1c1_formula.h"

namespace Automation {

struct CellStyle {
  std::optional<bool> bold;
  std::optional<std::int32_t> color;  // red in the low byte
  std::optional<int> size;
  std::optional<std::string> numberFormat;
  std::optional<int> alignment;
  bool topBorder = false;
  // Takes every setting `over` has.
  void Override(const CellStyle& over);
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

struct Cell {
  std::optional<std::string> text;  // a label, or a formula in R1C1 notation starting with "="
  std::optional<double> number;
  CellStyle style;
  bool IsFormula() const { return text && !text->empty() && text->front() == '='; }
};

class MemoryApplication;

class MemorySheet : public Worksheet {
 public:
  explicit MemorySheet(MemoryApplication& application, std::string sheetName)
      : application_(application), name_(std::move(sheetName)) {}
  void SetName(const std::string& name) override;
  void Delete() override;
  void Select() override;
  void Call(const Area& area, const RangeCall& call) override;

  const std::string& name() const { return name_; }
  // Handed to the sink: only the name is left, and every change raises AutomationError.
  bool saved() const { return saved_; }
  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
  const std::map<int, CellStyle>& rowStyles() const { return rowStyles_; }
  const std::map<int, CellStyle>& columnStyles() const { return columnStyles_; }
  const std::vector<Area>& merges() const { return merges_; }
  std::optional<std::pair<int, int>> frozenAt() const { return frozenAt_; }

  // The cell, or nothing when it was never written or styled.
  const Cell* CellAt(int row, int column) const;
  // Column, then row, then cell settings.
  CellStyle StyleAt(int row, int column) const;
  // A number, or a formula's result; nothing for a label, an empty cell or a formula without a value.
  std::optional<double> ValueAt(int row, int column) const;
  // Set widths, auto-fitted ones measured from the texts the column shows; nothing for the default.
  std::optional<double> ColumnWidth(int column) const;
  // The highest row and column holding a cell, -1 when none.
  int LastRow() const;
  int LastColumn() const;

 private:
  friend class MemoryApplication;
  void Write(int row, int column, const RangeCall& call, std::size_t index);
  void Style(const Area& area, const RangeCall& call);
  void RefuseIfSaved() const;
  // Frees everything but the name, once the sink has the sheet.
  void Release();
  // A formula's value is computed once and kept until the next write, unless a circular reference
  // took part (`circular`), whose value depends on where its evaluation began.
  std::optional<double> Compute(int row, int column, std::set<std::pair<int, int>>& visiting, bool& circular) const;
  std::map<int, double> FittedWidths() const;
  bool InMerge(int row, int column) const;
  static bool entire(const Area& area);

  MemoryApplication& application_;
  std::string name_;
  std::map<std::pair<int, int>, Cell> cells_;
  std::map<int, CellStyle> rowStyles_, columnStyles_;
  std::map<int, double> columnWidths_;
  std::set<int> autoFitColumns_;
  std::vector<Area> merges_;
  std::optional<std::pair<int, int>> frozenAt_;
  std::pair<int, int> selected_{0, 0};
  bool saved_ = false;
  mutable std::map<std::pair<int, int>, std::optional<double>> values_;
  mutable std::optional<std::map<int, double>> fitted_;  // every auto-fitted column, from one scan
};

class MemoryApplication : public Application, private Workbook, private Sheets, private Window {
 public:
  // The observer may raise AutomationError to make the call fail.
  using CallObserver = std::function<void(const std::string& call)>;
  // Takes a complete sheet (the .xlsx file being written), after the sheets it took before.
  using SheetSink = std::function<void(const MemorySheet& sheet)>;
  explicit MemoryApplication(CallObserver observer = {}, SheetSink sink = {})
      : observer_(std::move(observer)), sink_(std::move(sink)) {}

  Workbook& AddWorkbook() override;
  void SetVisible(bool visible) override;
  void SetUserControl(bool userControl) override;
  void SetReferenceStyle(int style) override;
  Window& ActiveWindow() override { return *this; }

  bool visible() const { return visible_; }
  bool userControl() const { return userControl_; }
  int referenceStyle() const { return referenceStyle_; }
  bool hasWorkbook() const { return hasWorkbook_; }
  // The sheets in workbook order, and the active one's position.
  const std::vector<std::unique_ptr<MemorySheet>>& sheets() const { return sheets_; }
  int activeSheet() const { return active_; }
  const MemorySheet* SheetNamed(const std::string& name) const;

 private:
  friend class MemorySheet;
  Sheets& Worksheets() override { return *this; }
  int Count() override;
  Worksheet& Item(int oneBased) override;
  Worksheet& Add() override;
  void SetFreezePanes(bool freeze) override;

  void Log(const std::string& line) const;
  void HandOverBefore(int position);
  int PositionOf(const MemorySheet& sheet) const;
  MemorySheet& Active();

  CallObserver observer_;
  SheetSink sink_;
  bool hasWorkbook_ = false;
  bool visible_ = true;
  bool userControl_ = false;
  int referenceStyle_ = xlA1;
  std::vector<std::unique_ptr<MemorySheet>> sheets_;
  std::vector<std::unique_ptr<MemorySheet>> deleted_;  // kept so that a caller's reference stays valid
  int active_ = 0;
  int sheetsMade_ = 0;
};

// "E10:P10", "10:10" for whole rows, "E:E" for whole columns.
std::string AreaName(const Area& area);

}  // namespace Automation
