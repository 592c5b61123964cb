#include "export/xlsx_file.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <fcntl.h>
#include <unistd.h>

#include "model/file_replacer.h"
#include "model/memory_file.h"

namespace Export {

namespace {

using Automation::CellStyle;

// The writer's colours are 0xRRGGBB; ours carry red in the low byte.
lxw_color_t RgbOf(std::int32_t colour) {
  const auto value = static_cast<std::uint32_t>(colour);
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

std::string KeyOf(const CellStyle& style) {
  return std::to_string(style.bold.value_or(false)) + "|" + std::to_string(style.color.value_or(-1)) + "|" +
         std::to_string(style.size.value_or(0)) + "|" + style.numberFormat.value_or("") + "|" +
         std::to_string(style.alignment.value_or(0)) + "|" + std::to_string(style.topBorder);
}

// One writer format per distinct style; the workbook owns and frees them.
class Formats {
 public:
  explicit Formats(lxw_workbook* book) : book_(book) {}
  lxw_format* Of(const CellStyle& style) {
    if (style == CellStyle{}) return nullptr;
    lxw_format*& format = formats_[KeyOf(style)];
    if (format) return format;
    format = workbook_add_format(book_);
    if (style.bold.value_or(false)) format_set_bold(format);
    if (style.color) format_set_font_color(format, RgbOf(*style.color));
    if (style.size) format_set_font_size(format, *style.size);
    if (style.numberFormat) format_set_num_format(format, style.numberFormat->c_str());
    if (style.alignment == Automation::xlCenter) format_set_align(format, LXW_ALIGN_CENTER);
    if (style.topBorder) format_set_top(format, LXW_BORDER_THIN);
    return format;
  }

 private:
  lxw_workbook* book_;
  std::map<std::string, lxw_format*> formats_;
};

lxw_error WriteCell(lxw_worksheet* sheet, const Automation::MemorySheet& source, int row, int column,
                    const Automation::Cell& cell, lxw_format* format) {
  const auto r = static_cast<lxw_row_t>(row);
  const auto c = static_cast<lxw_col_t>(column);
  if (cell.number) return worksheet_write_number(sheet, r, c, *cell.number, format);
  if (!cell.text) return worksheet_write_blank(sheet, r, c, format);
  if (!cell.IsFormula()) return worksheet_write_string(sheet, r, c, cell.text->c_str(), format);
  const auto formula = Automation::R1C1Formula::Parse(*cell.text);
  const std::string a1 = "=" + formula->ToA1(row, column);
  return worksheet_write_formula_num(sheet, r, c, a1.c_str(), format, source.ValueAt(row, column).value_or(0.0));
}

lxw_error WriteSheet(lxw_workbook* book, Formats& formats, const Automation::MemorySheet& source) {
  lxw_worksheet* sheet = workbook_add_worksheet(book, source.name().c_str());
  if (!sheet) return LXW_ERROR_SHEETNAME_ALREADY_USED;
  const int lastColumn = std::max(source.LastColumn(), source.columnStyles().empty() ? -1 : source.columnStyles().rbegin()->first) + 1;
  for (int column = 0; column <= lastColumn; ++column) {
    const auto style = source.columnStyles().find(column);
    lxw_format* format = style == source.columnStyles().end() ? nullptr : formats.Of(style->second);
    const double width = source.ColumnWidth(column).value_or(LXW_DEF_COL_WIDTH);
    if (format || source.ColumnWidth(column))
      if (lxw_error e = worksheet_set_column(sheet, column, column, width, format)) return e;
  }
  for (const auto& [row, style] : source.rowStyles())
    if (lxw_error e = worksheet_set_row(sheet, row, LXW_DEF_ROW_HEIGHT, formats.Of(style))) return e;
  for (const auto& merge : source.merges()) {
    const Automation::CellStyle style = source.StyleAt(merge.row, merge.column);
    if (lxw_error e = worksheet_merge_range(sheet, merge.row, merge.column, merge.row + merge.rows - 1,
                                            merge.column + merge.columns - 1, "", formats.Of(style)))
      return e;
  }
  for (const auto& [at, cell] : source.cells())
    if (lxw_error e = WriteCell(sheet, source, at.first, at.second, cell, formats.Of(source.StyleAt(at.first, at.second)))) return e;
  if (const auto frozen = source.frozenAt()) worksheet_freeze_panes(sheet, frozen->first, frozen->second);
  return LXW_NO_ERROR;
}

}  // namespace

bool SaveXlsx(const Automation::MemoryApplication& workbook, const std::string& path, const std::string& title,
              std::string& error) {
  lxw_workbook* book = workbook_new(path.c_str());
  if (!book) {
    error = std::strerror(errno ? errno : EIO);
    return false;
  }
  std::string titleText = title;  // the writer's properties take texts it does not change
  lxw_doc_properties properties{};
  properties.title = titleText.data();
  if (!title.empty()) workbook_set_properties(book, &properties);
  Formats formats(book);
  lxw_error result = LXW_NO_ERROR;
  for (const auto& sheet : workbook.sheets())
    if ((result = WriteSheet(book, formats, *sheet))) break;
  if (result == LXW_NO_ERROR && !workbook.sheets().empty()) {
    lxw_worksheet* active = workbook_get_worksheet_by_name(book, workbook.sheets()[workbook.activeSheet()]->name().c_str());
    if (active) worksheet_activate(active);
  }
  const lxw_error closed = workbook_close(book);
  if (result == LXW_NO_ERROR) result = closed;
  if (result != LXW_NO_ERROR) error = lxw_strerror(result);
  return result == LXW_NO_ERROR;
}

bool ReplaceFile(const std::string& target, const std::function<bool(const std::string& path, std::string& error)>& write,
                 std::string& error) {
  Files::FileReplacer replacer(target);
  if (replacer.Error() != 0) {
    error = Files::Describe(replacer.Failure());
    return false;
  }
  // The library writes the file in memory, so that the disk's failures are ours to tell, not its own.
  Files::MemoryFile file;
  if (file.Path().empty()) {
    error = std::strerror(file.Error());
    return false;
  }
  if (!write(file.Path(), error)) return false;
  if (replacer.WriteFrom(file.Descriptor()) && replacer.Commit()) return true;
  error = Files::Describe(replacer.Failure());
  return false;
}

std::string NewExportFile(const std::string& folder, const std::string& name) {
  constexpr int kTries = 1000;
  for (int n = 1; n <= kTries; ++n) {
    const std::string path = folder + "/" + name + (n == 1 ? "" : " (" + std::to_string(n) + ")") + ".xlsx";
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      close(descriptor);
      return path;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

}  // namespace Export
