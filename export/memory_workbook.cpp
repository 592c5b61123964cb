/*
 * Carries out the spreadsheet automation calls in memory. MemoryApplication also acts as workbook,
 * sheet collection and window; each MemorySheet keeps cells, styles, widths and merges. Call()
 * logs a range call, checks it and passes it to Write() for values or Style() for the rest.
 * Reading works lazily: formulas and fitted widths are computed on demand and cached in values_
 * and fitted_, which later changes clear. When a sink is set, Add() first passes the sheets before
 * the new one to it and empties them, after which they refuse changes.
 */
#include "export/memory_workbook.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace Automation {

namespace {

// Joins the call operators of several lambdas in one object, so that std::visit picks the one
// matching the type held.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

// The ranges are half open: row 2 with 3 rows covers rows 2, 3 and 4. kEntire skips the test in
// that direction.
bool Covers(const Area& area, int row, int column) {
  const bool rowIn = area.rows == kEntire || (row >= area.row && row < area.row + area.rows);
  const bool columnIn = area.columns == kEntire || (column >= area.column && column < area.column + area.columns);
  return rowIn && columnIn;
}

std::string Describe(const RangeCall& call) {
  // There is no catch-all here, so a new kind of range call does not compile until it gets a
  // description. Every lambda must return std::string, which is why the literals are wrapped.
  return std::visit(
      Overloaded{
          [](const SetText& c) { return "Value = \"" + c.text + "\""; },
          [](const SetNumbers& c) {
            std::ostringstream out;
            out << "Value = {";
            // The stream prints six significant digits, so 1234567 appears as 1.23457e+06. This
            // affects the log only, not the stored value.
            for (std::size_t i = 0; i < c.values.size(); ++i) out << (i ? "," : "") << c.values[i];
            out << "}";
            return out.str();
          },
          [](const SetNumberFormat& c) { return "NumberFormat = \"" + c.format + "\""; },
          [](const SetHorizontalAlignment& c) { return "HorizontalAlignment = " + std::to_string(c.alignment); },
          [](const SetMergeCells& c) { return std::string("MergeCells = ") + (c.merge ? "true" : "false"); },
          [](const SetColumnWidth& c) {
            std::ostringstream out;
            out << "ColumnWidth = " << c.width;
            return out.str();
          },
          [](const AutoFit&) { return std::string("AutoFit"); },
          [](const SelectCells&) { return std::string("Select"); },
          [](const SetFontBold& c) { return std::string("Font.Bold = ") + (c.bold ? "true" : "false"); },
          [](const SetFontColor& c) { return "Font.Color = " + std::to_string(c.color); },
          [](const SetFontSize& c) { return "Font.Size = " + std::to_string(c.size); },
          [](const SetBorderWeight& c) {
            return "Borders(" + std::to_string(c.edge) + ").Weight = " + std::to_string(c.weight);
          },
      },
      call);
}

// A text that reads wholly as a number becomes one, as the spreadsheet application does.
std::optional<double> AsNumber(const std::string& text) {
  // strtod() would skip leading white space, so it is ruled out first and " 12" stays a label.
  if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text must be used up, which keeps "12 apples" a label. The finite test does the same
  // for "inf" and "nan", which strtod() accepts.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The characters a number takes under one of the export's number formats.
std::size_t ShownLength(double value, const std::optional<std::string>& format) {
  // Two decimals are counted only when the format contains ".00"; without a format the number is
  // measured as a whole one.
  const bool decimals = format && format->find(".00") != std::string::npos;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, decimals ? "%.2f" : "%.0f", std::fabs(value));
  const std::string digits = buffer;
  const std::size_t whole = digits.find('.') == std::string::npos ? digits.size() : digits.find('.');
  // One separator per full group of three digits after the first: 3 digits need none, 4 need one,
  // 7 need two. So 1234567.5 with decimals is "1234567.50", 10 characters, plus 2 separators, plus
  // 2, giving 14.
  const std::size_t separators = whole > 3 ? (whole - 1) / 3 : 0;
  return digits.size() + separators + 2;  // the sign or brackets
}

}  // namespace

void CellStyle::Override(const CellStyle& over) {
  // The test is whether a value is present, not whether it is true, so an explicit "not bold" also
  // overrides. The top border is a plain flag and can only be switched on.
  if (over.bold) bold = over.bold;
  if (over.color) color = over.color;
  if (over.size) size = over.size;
  if (over.numberFormat) numberFormat = over.numberFormat;
  if (over.alignment) alignment = over.alignment;
  topBorder = topBorder || over.topBorder;
}

std::string AreaName(const Area& area) {
  // Turns 0-based positions into one-based names: row 2 with 2 rows is "3:4", column 1 with 2
  // columns is "B:C", and row 9, column 4 with 1 row and 12 columns is "E10:P10".
  if (area.columns == kEntire) return std::to_string(area.row + 1) + ":" + std::to_string(area.row + area.rows);
  if (area.rows == kEntire) return ColumnName(area.column) + ":" + ColumnName(area.column + area.columns - 1);
  return CellName(area.row, area.column) + ":" + CellName(area.row + area.rows - 1, area.column + area.columns - 1);
}

// The sheet names the spreadsheet application accepts: 1 to 31 characters, none of : \ / ? * [ ],
// no apostrophe at either end, and no other sheet of the same name in any case.
void MemorySheet::SetName(const std::string& name) {
  // Logging comes before the checks, so refused calls appear in the log as well.
  application_.Log(name_ + ".Name = \"" + name + "\"");
  RefuseIfSaved();
  const bool badCharacter = name.find_first_of(":\\/?*[]") != std::string::npos;
  // Counts characters rather than bytes by skipping UTF-8 continuation bytes: "Café" has five
  // bytes but counts as four.
  const auto characters = std::count_if(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  const bool badLength = name.empty() || characters > 31;
  const bool apostrophe = !name.empty() && (name.front() == '\'' || name.back() == '\'');
  auto folded = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  // The sheet itself is left out, so it may be renamed to its own name in another case.
  const bool taken = std::any_of(application_.sheets_.begin(), application_.sheets_.end(), [&](const auto& other) {
    return other.get() != this && folded(other->name_) == folded(name);
  });
  if (badCharacter || badLength || apostrophe || taken) throw AutomationError("bad sheet name");
  name_ = name;
}

void MemorySheet::Delete() {
  application_.Log(name_ + ".Delete");
  RefuseIfSaved();
  auto& sheets = application_.sheets_;
  if (sheets.size() < 2) throw AutomationError("a workbook keeps one sheet");
  const int position = application_.PositionOf(*this);
  // The sheet is moved aside, not destroyed, so a reference a caller still holds stays valid;
  // PositionOf() then reports it as deleted.
  application_.deleted_.push_back(std::move(sheets[position]));
  sheets.erase(sheets.begin() + position);
  // Keeps the same sheet active when an earlier one goes: active 2 becomes 1 after sheet 0 is
  // deleted. If the first sheet is both active and deleted, the index stays 0 and the next sheet
  // takes over.
  if (application_.active_ >= position && application_.active_ > 0) --application_.active_;
}

void MemorySheet::Select() {
  application_.Log(name_ + ".Select");
  // A saved sheet may still be selected, which lets the export choose its opening sheet after the
  // contents have been handed over.
  application_.active_ = application_.PositionOf(*this);
}

void MemorySheet::Call(const Area& area, const RangeCall& call) {
  application_.Log(name_ + "!" + AreaName(area) + "." + Describe(call));
  RefuseIfSaved();
  // kEntire is negative, not zero, so whole rows and columns pass this test.
  if (area.row < 0 || area.column < 0 || area.rows == 0 || area.columns == 0)
    throw AutomationError("range off the sheet");
  const bool entire = area.rows == kEntire || area.columns == kEntire;
  // The array size is checked before the first cell is written, so a wrong count changes nothing.
  if (std::holds_alternative<SetText>(call) || std::holds_alternative<SetNumbers>(call)) {
    if (entire) throw AutomationError("not supported");
    if (const auto* numbers = std::get_if<SetNumbers>(&call);
        numbers && numbers->values.size() != static_cast<std::size_t>(area.rows) * area.columns)
      throw AutomationError("array size");
    // Counts row by row: in a range of 2 rows and 3 columns, value 4 goes to the second row,
    // second column. A text goes unchanged into every cell.
    std::size_t index = 0;
    for (int r = 0; r < area.rows; ++r)
      for (int c = 0; c < area.columns; ++c) Write(area.row + r, area.column + c, call, index++);
    return;
  }
  Style(area, call);
}

void MemorySheet::Write(int row, int column, const RangeCall& call, std::size_t index) {
  // A merged block keeps its value in its top-left cell only.
  for (const Area& merge : merges_)
    if (Covers(merge, row, column) && (row != merge.row || column != merge.column)) return;
  // Creates the cell if needed; an existing one keeps its style.
  Cell& cell = cells_[{row, column}];
  // Any formula may depend on this cell, directly or through others, so all computed values are
  // dropped, not just this one.
  values_.clear();
  fitted_.reset();
  // Clearing both first ensures that a cell holds a text or a number, not both. An empty text
  // therefore just empties the cell.
  cell.text.reset();
  cell.number.reset();
  if (const auto* numbers = std::get_if<SetNumbers>(&call)) {
    cell.number = numbers->values[index];
    return;
  }
  const std::string& text = std::get<SetText>(call).text;
  if (text.empty()) return;
  if (text.front() == '=') {
    // Formulas are read in the reference style of the moment; this application reads R1C1 only.
    if (application_.referenceStyle_ != xlR1C1 || !R1C1Formula::Parse(text)) throw AutomationError("bad formula");
    // The formula is kept as text; Compute() parses it when its value is asked for.
    cell.text = text;
  } else if (const std::optional<double> number = AsNumber(text)) {
    cell.number = number;
  } else {
    cell.text = text;
  }
}

void MemorySheet::Style(const Area& area, const RangeCall& call) {
  // Bold type, number formats, merges and the set of fitted columns all influence the fitted
  // widths.
  fitted_.reset();
  if (std::holds_alternative<SelectCells>(call)) {
    // The sheet has to be made active before one of its cells is selected. SetFreezePanes() later
    // uses the selected cell.
    if (application_.sheets_[application_.active_].get() != this) throw AutomationError("select on an inactive sheet");
    selected_ = {std::max(area.row, 0), std::max(area.column, 0)};
    return;
  }
  if (const auto* width = std::get_if<SetColumnWidth>(&call)) {
    if (area.columns == kEntire) throw AutomationError("not supported");
    // A width set here takes precedence over auto-fit in ColumnWidth(), whichever came first.
    for (int c = area.column; c < area.column + area.columns; ++c) columnWidths_[c] = width->width;
    return;
  }
  if (std::holds_alternative<AutoFit>(call)) {
    if (area.rows != kEntire) throw AutomationError("AutoFit needs whole columns");
    // Only the wish is recorded. The width is worked out when read, so cells written after this
    // call count too.
    for (int c = area.column; c < area.column + area.columns; ++c) autoFitColumns_.insert(c);
    return;
  }
  if (const auto* merge = std::get_if<SetMergeCells>(&call)) {
    if (entire(area) || !merge->merge) throw AutomationError("not supported");
    // From now on Write() ignores values for the covered cells other than the top-left one.
    merges_.push_back(area);
    return;
  }
  // Holds just the one setting of this call, so Override() leaves all other settings alone.
  CellStyle change;
  std::visit(Overloaded{
                 [&](const SetNumberFormat& c) { change.numberFormat = c.format; },
                 [&](const SetHorizontalAlignment& c) { change.alignment = c.alignment; },
                 [&](const SetFontBold& c) { change.bold = c.bold; },
                 [&](const SetFontColor& c) { change.color = c.color; },
                 [&](const SetFontSize& c) { change.size = c.size; },
                 [&](const SetBorderWeight& c) {
                   if (c.edge != xlEdgeTop || c.weight != xlThin) throw AutomationError("not supported");
                   change.topBorder = true;
                 },
                 [](const auto&) {},
             },
             call);
  // Whole rows and columns take the setting for every cell, those written already included.
  if (area.columns == kEntire || area.rows == kEntire) {
    // Whole rows and whole columns are stored apart, so cells created later pick the setting up
    // through StyleAt().
    auto& styles = area.columns == kEntire ? rowStyles_ : columnStyles_;
    const int first = area.columns == kEntire ? area.row : area.column;
    const int count = area.columns == kEntire ? area.rows : area.columns;
    for (int i = first; i < first + count; ++i) styles[i].Override(change);
    // StyleAt() lets a cell's own style win, so without this pass an older cell setting would hide
    // the new one.
    for (auto& [at, cell] : cells_)
      if (Covers(area, at.first, at.second)) cell.style.Override(change);
    return;
  }
  // Styling creates cells that have no content, and LastRow() and LastColumn() count them.
  for (int r = area.row; r < area.row + area.rows; ++r)
    for (int c = area.column; c < area.column + area.columns; ++c) cells_[{r, c}].style.Override(change);
}

void MemorySheet::RefuseIfSaved() const {
  if (saved_) throw AutomationError("the sheet is saved");
}

void MemorySheet::Release() {
  // From here RefuseIfSaved() blocks changes. The contents are freed, but the name stays, since
  // SetName() still compares new names with it.
  saved_ = true;
  cells_ = {};
  rowStyles_ = {};
  columnStyles_ = {};
  columnWidths_ = {};
  autoFitColumns_ = {};
  merges_ = {};
  frozenAt_.reset();
  values_ = {};
  fitted_.reset();
}

bool MemorySheet::entire(const Area& area) { return area.rows == kEntire || area.columns == kEntire; }

// Null means the cell was neither written nor styled by itself; row and column styles do not
// create cells.
const Cell* MemorySheet::CellAt(int row, int column) const {
  const auto found = cells_.find({row, column});
  return found == cells_.end() ? nullptr : &found->second;
}

CellStyle MemorySheet::StyleAt(int row, int column) const {
  CellStyle style;
  // Applied from weakest to strongest: column, then row, then cell. A bold row therefore beats a
  // column set to not bold.
  if (const auto found = columnStyles_.find(column); found != columnStyles_.end()) style.Override(found->second);
  if (const auto found = rowStyles_.find(row); found != rowStyles_.end()) style.Override(found->second);
  if (const Cell* cell = CellAt(row, column)) style.Override(cell->style);
  return style;
}

std::optional<double> MemorySheet::ValueAt(int row, int column) const {
  std::set<std::pair<int, int>> visiting;
  bool circular = false;
  return Compute(row, column, visiting, circular);
}

std::optional<double> MemorySheet::Compute(int row, int column, std::set<std::pair<int, int>>& visiting,
                                           bool& circular) const {
  // Numbers are returned at once, labels and missing cells have no value, and a formula is taken
  // from the cache or evaluated by calling this method again for the cells it refers to. Parsing
  // cannot fail here, because Write() stores only formulas that parse.
  const Cell* cell = CellAt(row, column);
  if (!cell) return std::nullopt;
  if (cell->number) return cell->number;
  if (!cell->IsFormula()) return std::nullopt;
  if (const auto known = values_.find({row, column}); known != values_.end()) return known->second;
  // The set holds the formulas now being evaluated. Meeting one again means a circle, for example
  // A1 using B1 while B1 uses A1.
  if (!visiting.insert({row, column}).second) {
    circular = true;
    return std::nullopt;
  }
  // Parsed here, not kept: each formula is computed once.
  const std::optional<R1C1Formula> formula = R1C1Formula::Parse(*cell->text);
  // Kept separate from the caller's flag so that it tells only about this formula's own
  // references.
  bool reachedCircle = false;
  // An empty cell or a label counts as zero, as in the spreadsheet application's sums.
  const std::optional<double> value =
      formula->Evaluate(row, column, [&](int r, int c) -> std::optional<double> {
        const Cell* other = CellAt(r, c);
        if (!other || (!other->number && !other->IsFormula())) return 0.0;
        return Compute(r, c, visiting, reachedCircle);
      });
  // The set describes the current path only, so a cell leaves it once evaluated.
  visiting.erase({row, column});
  // A value that met a circle depends on the cell where the evaluation began, so it is not cached;
  // the flag passes the news up to the formulas that use it.
  if (reachedCircle)
    circular = true;
  else
    values_.emplace(std::pair{row, column}, value);
  return value;
}

bool MemorySheet::InMerge(int row, int column) const {
  // The top-left cell of a merged block counts as inside it.
  return std::any_of(merges_.begin(), merges_.end(), [&](const Area& area) { return Covers(area, row, column); });
}

std::optional<double> MemorySheet::ColumnWidth(int column) const {
  // An explicit width comes first, then the fitted one. A column with neither, or a fitted column
  // that shows nothing, has no width.
  if (const auto found = columnWidths_.find(column); found != columnWidths_.end()) return found->second;
  if (!autoFitColumns_.contains(column)) return std::nullopt;
  // One pass measures all fitted columns; the result is reused until a write or a style call
  // clears it.
  if (!fitted_) fitted_ = FittedWidths();
  const auto fitted = fitted_->find(column);
  return fitted == fitted_->end() ? std::nullopt : std::optional<double>(fitted->second);
}

// The widest text each auto-fitted column shows, in one pass over the cells.
std::map<int, double> MemorySheet::FittedWidths() const {
  std::map<int, std::size_t> longest;
  for (const auto& [at, cell] : cells_) {
    // A merged cell's text spreads over several columns, so it must not widen the one it starts
    // in.
    if (!autoFitColumns_.contains(at.second) || InMerge(at.first, at.second)) continue;
    // The combined style is needed because bold type or a number format may come from the row or
    // column.
    const CellStyle style = StyleAt(at.first, at.second);
    std::size_t length = 0;
    if (cell.text && !cell.IsFormula()) {
      length = cell.text->size();
    } else if (const std::optional<double> value = ValueAt(at.first, at.second)) {
      length = ShownLength(*value, style.numberFormat);
    }
    // Bold text gets a tenth more in whole characters: 20 becomes 22, while 9 stays 9.
    if (style.bold.value_or(false)) length += length / 10;
    if (length > 0) longest[at.second] = std::max(longest[at.second], length);
  }
  std::map<int, double> widths;
  // One character is added as a margin, so a longest text of 14 gives a width of 15.
  for (const auto& [column, length] : longest) widths.emplace(column, static_cast<double>(length) + 1.0);
  return widths;
}

int MemorySheet::LastRow() const {
  // Stays -1 for a sheet without cells, which includes one that has been released.
  int last = -1;
  for (const auto& [at, cell] : cells_) last = std::max(last, at.first);
  return last;
}

int MemorySheet::LastColumn() const {
  int last = -1;
  // Cells are ordered by row first, so the last column can turn up anywhere and all of them are
  // looked at.
  for (const auto& [at, cell] : cells_) last = std::max(last, at.second);
  return last;
}

Workbook& MemoryApplication::AddWorkbook() {
  Log("Workbooks.Add");
  if (hasWorkbook_) throw AutomationError("one workbook only");
  hasWorkbook_ = true;
  // A new workbook comes with three sheets, as the spreadsheet application's default.
  for (int i = 0; i < 3; ++i) sheets_.push_back(std::make_unique<MemorySheet>(*this, "Sheet" + std::to_string(++sheetsMade_)));
  active_ = 0;
  return *this;
}

void MemoryApplication::SetVisible(bool visible) {
  Log(std::string("Visible = ") + (visible ? "true" : "false"));
  visible_ = visible;
}

void MemoryApplication::SetUserControl(bool userControl) {
  Log(std::string("UserControl = ") + (userControl ? "true" : "false"));
  userControl_ = userControl;
}

void MemoryApplication::SetReferenceStyle(int style) {
  Log("ReferenceStyle = " + std::to_string(style));
  if (style != xlA1 && style != xlR1C1) throw AutomationError("bad reference style");
  // Write() looks at the style only when a formula arrives, so changing it later leaves stored
  // formulas as they are.
  referenceStyle_ = style;
}

const MemorySheet* MemoryApplication::SheetNamed(const std::string& name) const {
  for (const auto& sheet : sheets_)
    if (sheet->name() == name) return sheet.get();
  return nullptr;
}

int MemoryApplication::Count() {
  Log("Sheets.Count");
  return static_cast<int>(sheets_.size());
}

Worksheet& MemoryApplication::Item(int oneBased) {
  Log("Sheets.Item(" + std::to_string(oneBased) + ")");
  if (oneBased < 1 || oneBased > static_cast<int>(sheets_.size())) throw AutomationError("no such sheet");
  return *sheets_[oneBased - 1];
}

Worksheet& MemoryApplication::Add() {
  Log("Sheets.Add");
  if (!hasWorkbook_) throw AutomationError("no workbook");
  // Runs before the new sheet is made, so a refusal or a failing sink leaves the list of sheets
  // unchanged.
  HandOverBefore(active_);
  auto sheet = std::make_unique<MemorySheet>(*this, "Sheet" + std::to_string(++sheetsMade_));
  MemorySheet& added = *sheet;
  // The active index itself does not change: with index 2 active, the new sheet takes place 2 and
  // the old one moves to 3. References to sheets stay valid because the list holds pointers.
  sheets_.insert(sheets_.begin() + active_, std::move(sheet));
  return added;  // the new sheet is the active one, at the active one's old place
}

void MemoryApplication::SetFreezePanes(bool freeze) {
  Log(std::string("ActiveWindow.FreezePanes = ") + (freeze ? "true" : "false"));
  MemorySheet& sheet = Active();
  sheet.RefuseIfSaved();
  if (freeze)
    sheet.frozenAt_ = sheet.selected_;
  else
    sheet.frozenAt_.reset();
}

void MemoryApplication::Log(const std::string& line) const {
  if (observer_) observer_(line);
}

// The export fills its sheets from the first on and adds each new one after those it has filled, so
// the sheets before a new one are complete: they go to the sink. The saved sheets stay the first ones,
// in the order the sink took them, so a new sheet before one of them is refused.
void MemoryApplication::HandOverBefore(int position) {
  // Without a sink no sheet is released, and all of them stay readable and open to change.
  if (!sink_) return;
  if (sheets_[position]->saved_) throw AutomationError("the sheets after it are saved");
  for (int i = 0; i < position; ++i) {
    MemorySheet& sheet = *sheets_[i];
    // Skipping saved sheets means each sheet reaches the sink once, however many are added later.
    if (sheet.saved_) continue;
    // The sink has to take what it needs during this call, since the sheet is emptied right after.
    // If it throws, the sheet keeps its contents and is not marked as saved.
    sink_(sheet);
    sheet.Release();
  }
}

int MemoryApplication::PositionOf(const MemorySheet& sheet) const {
  // Sheets are compared by identity, so renaming one does not matter.
  for (std::size_t i = 0; i < sheets_.size(); ++i)
    if (sheets_[i].get() == &sheet) return static_cast<int>(i);
  throw AutomationError("the sheet was deleted");
}

MemorySheet& MemoryApplication::Active() {
  // The list is empty only before AddWorkbook(), because Delete() refuses to remove the last
  // sheet.
  if (sheets_.empty()) throw AutomationError("no workbook");
  return *sheets_[active_];
}

}  // namespace Automation
