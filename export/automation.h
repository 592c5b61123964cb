#pragma once
// The spreadsheet automation interface the export drives: an application holding workbooks of
// sheets whose cell ranges take values, formulas, formats and styles. Every failing call raises
// AutomationError, which the export's operations catch and report in their own words.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Automation {

inline constexpr int xlR1C1 = -4150;
inline constexpr int xlA1 = 1;
inline constexpr int xlCenter = -4108;
inline constexpr int xlEdgeTop = 8;
inline constexpr int xlThin = 2;

class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A block of cells, 0-based. kEntire in `columns` stands for whole rows, in `rows` for whole columns.
inline constexpr int kEntire = -1;
struct Area {
  int row = 0;
  int column = 0;
  int rows = 1;
  int columns = 1;
  friend bool operator==(const Area&, const Area&) = default;
};

// What one call on a range sets. Text is a label, or a formula when it starts with "=".
struct SetText { std::string text; };
struct SetNumbers { std::vector<double> values; };  // row by row over the range
struct SetNumberFormat { std::string format; };
struct SetHorizontalAlignment { int alignment; };
struct SetMergeCells { bool merge; };
struct SetColumnWidth { double width; };
struct AutoFit {};
struct SelectCells {};
struct SetFontBold { bool bold; };
struct SetFontColor { std::int32_t color; };  // red in the low byte
struct SetFontSize { int size; };
struct SetBorderWeight { int edge; int weight; };
using RangeCall = std::variant<SetText, SetNumbers, SetNumberFormat, SetHorizontalAlignment, SetMergeCells,
                               SetColumnWidth, AutoFit, SelectCells, SetFontBold, SetFontColor, SetFontSize,
                               SetBorderWeight>;

class Worksheet;

// A range of one sheet. Offset and Resize give new ranges and leave this one as it is.
class Range {
 public:
  Range(Worksheet& sheet, Area area) : sheet_(&sheet), area_(area) {}
  const Area& area() const { return area_; }

  Range Offset(int rows, int columns) const;
  Range Resize(int rows, int columns) const;  // a size below 1 keeps that size
  Range EntireRow() const;
  Range EntireColumn() const;

  void SetValue(std::string text) const;
  void SetValue(std::vector<double> rowByRow) const;  // as many values as the range has cells
  void SetNumberFormat(std::string format) const;
  void SetHorizontalAlignment(int alignment) const;
  void SetMergeCells(bool merge) const;
  void SetColumnWidth(double width) const;
  void AutoFit() const;
  void Select() const;
  void SetFontBold(bool bold) const;
  void SetFontColor(std::int32_t color) const;
  void SetFontSize(int size) const;
  void SetBorderWeight(int edge, int weight) const;

 private:
  void Call(RangeCall call) const;
  Worksheet* sheet_;
  Area area_;
};

class Worksheet {
 public:
  virtual ~Worksheet() = default;
  virtual void SetName(const std::string& name) = 0;
  virtual void Delete() = 0;
  virtual void Select() = 0;  // makes the sheet the active one
  // The range from one A1 cell name to another ("E10", "P10").
  Range GetRange(std::string_view first, std::string_view last);
  virtual void Call(const Area& area, const RangeCall& call) = 0;
};

class Sheets {
 public:
  virtual ~Sheets() = default;
  virtual int Count() = 0;
  virtual Worksheet& Item(int oneBased) = 0;
  virtual Worksheet& Add() = 0;  // a new sheet just before the active one
};

class Workbook {
 public:
  virtual ~Workbook() = default;
  virtual Sheets& Worksheets() = 0;
};

class Window {
 public:
  virtual ~Window() = default;
  virtual void SetFreezePanes(bool freeze) = 0;  // at the selected cell of the active sheet
};

class Application {
 public:
  virtual ~Application() = default;
  virtual Workbook& AddWorkbook() = 0;  // Workbooks.Add with the template omitted
  virtual void SetVisible(bool visible) = 0;
  virtual void SetUserControl(bool userControl) = 0;
  virtual void SetReferenceStyle(int style) = 0;
  virtual Window& ActiveWindow() = 0;
};

// "A", "B", ..., "Z", "AA", ... for 0-based columns.
std::string ColumnName(int column);
// "E10" for 0-based row 9, column 4.
std::string CellName(int row, int column);
// The 0-based row and column of an A1 cell name; raises AutomationError when it is none.
std::pair<int, int> ParseCellName(std::string_view name);

}  // namespace Automation
