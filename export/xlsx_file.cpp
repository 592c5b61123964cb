#include "export/xlsx_file.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "model/file_replacer.h"
#include "model/memory_file.h"

namespace Export {

namespace {

using Automation::CellStyle;

// The writer's colours are 0xRRGGBB; ours carry red in the low byte.
lxw_color_t RgbOf(std::int32_t colour) {
  // Swaps the outer bytes and keeps green in the middle: 16737380 is 0xFF6464 and becomes
  // 0x6464FF.
  const auto value = static_cast<std::uint32_t>(colour);
  return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

// Each attribute that Formats::Of applies must be part of the key, or styles that differ in it
// would share one format. Unset bold and false bold give the same key, as they look the same.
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
    // A null format means the library's default, so plain cells add no format to the book.
    if (style == CellStyle{}) return nullptr;
    // The reference is to the map's own slot, null for a new key, so assigning it below also
    // stores the format for the next call.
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
  // Closing the book frees the formats, so none of the stored pointers may be used after that.
  lxw_workbook* book_;
  std::map<std::string, lxw_format*> formats_;
};

lxw_error WriteCell(lxw_worksheet* sheet, const Automation::MemorySheet& source, int row, int column,
                    const Automation::Cell& cell, lxw_format* format) {
  const auto r = static_cast<lxw_row_t>(row);
  const auto c = static_cast<lxw_col_t>(column);
  if (cell.number) return worksheet_write_number(sheet, r, c, *cell.number, format);
  // A cell with neither number nor text matters for its style alone.
  if (!cell.text) return worksheet_write_blank(sheet, r, c, format);
  if (!cell.IsFormula()) return worksheet_write_string(sheet, r, c, cell.text->c_str(), format);
  const auto formula = Automation::R1C1Formula::Parse(*cell.text);
  // Offsets are resolved for this very cell: "=sum(R[-3]C[0]:R[-1]C[0])" in 0-based row 11, column
  // 5 refers to F9:F11.
  const std::string a1 = "=" + formula->ToA1(row, column);
  // The library does not calculate, so the computed value is stored beside the formula; a formula
  // without a value, such as a division by zero, stores 0.
  return worksheet_write_formula_num(sheet, r, c, a1.c_str(), format, source.ValueAt(row, column).value_or(0.0));
}

lxw_error WriteColumns(lxw_worksheet* sheet, Formats& formats, const Automation::MemorySheet& source) {
  const int lastColumn = std::max(source.LastColumn(), source.columnStyles().empty() ? -1 : source.columnStyles().rbegin()->first) + 1;
  for (int column = 0; column <= lastColumn; ++column) {
    const auto style = source.columnStyles().find(column);
    lxw_format* format = style == source.columnStyles().end() ? nullptr : formats.Of(style->second);
    const double width = source.ColumnWidth(column).value_or(LXW_DEF_COL_WIDTH);
    if (format || source.ColumnWidth(column))
      if (lxw_error e = worksheet_set_column(sheet, column, column, width, format)) return e;
    // The rows are written out before the columns, which the file lists first: their styles are
    // numbered now, so that styles keep the numbers of a file written all at once.
    if (format) lxw_format_get_xf_index(format);
  }
  return LXW_NO_ERROR;
}

// The writer keeps one row and writes it out once a later one begins, so each row gets everything it
// takes before the next: its style, the merges it starts (one row each, as the export makes them),
// then its cells in column order.
class RowWriter {
 public:
  RowWriter(lxw_worksheet* sheet, Formats& formats, const Automation::MemorySheet& source)
      : sheet_(sheet), formats_(formats), source_(source), merges_(source.merges()) {
    std::stable_sort(merges_.begin(), merges_.end(), [](const auto& a, const auto& b) { return a.row < b.row; });
    style_ = source.rowStyles().begin();
    merge_ = merges_.begin();
  }

  lxw_error Write() {
    for (const auto& [at, cell] : source_.cells()) {
      if (lxw_error e = BeginRowsTo(at.first)) return e;
      if (lxw_error e = WriteCell(sheet_, source_, at.first, at.second, cell, formats_.Of(source_.StyleAt(at.first, at.second))))
        return e;
    }
    return BeginRowsTo(std::numeric_limits<int>::max());
  }

 private:
  // The styles and merges of the rows up to `row`, row by row.
  lxw_error BeginRowsTo(int row) {
    const auto styles = source_.rowStyles().end();
    while ((style_ != styles && style_->first <= row) || (merge_ != merges_.end() && merge_->row <= row)) {
      const int next = std::min(style_ != styles ? style_->first : row, merge_ != merges_.end() ? merge_->row : row);
      for (; style_ != styles && style_->first == next; ++style_)
        if (lxw_error e = worksheet_set_row(sheet_, next, LXW_DEF_ROW_HEIGHT, formats_.Of(style_->second))) return e;
      for (; merge_ != merges_.end() && merge_->row == next; ++merge_)
        if (lxw_error e = Merge(*merge_)) return e;
    }
    return LXW_NO_ERROR;
  }

  lxw_error Merge(const Automation::Area& merge) {
    const Automation::CellStyle style = source_.StyleAt(merge.row, merge.column);
    return worksheet_merge_range(sheet_, merge.row, merge.column, merge.row + merge.rows - 1,
                                 merge.column + merge.columns - 1, "", formats_.Of(style));
  }

  lxw_worksheet* sheet_;
  Formats& formats_;
  const Automation::MemorySheet& source_;
  std::vector<Automation::Area> merges_;
  std::map<int, CellStyle>::const_iterator style_;
  std::vector<Automation::Area>::const_iterator merge_;
};

}  // namespace

struct XlsxFile::Writer {
  lxw_workbook* book = nullptr;
  std::string temporaryFolder;  // the writer keeps only a pointer to it
  int openError = 0;
  std::optional<Formats> formats;
  std::string failure;  // the cause of the first sheet that could not be written
  bool closed = false;

  // The cause when the sheet could not be written, empty when it was.
  std::string WriteSheet(const Automation::MemorySheet& source) {
    errno = 0;
    lxw_worksheet* sheet = workbook_add_worksheet(book, source.name().c_str());
    // Each sheet takes a temporary file of its own; the name was checked when the sheet took it.
    if (!sheet) return errno ? std::strerror(errno) : lxw_strerror(LXW_ERROR_SHEETNAME_ALREADY_USED);
    lxw_error result = WriteColumns(sheet, *formats, source);
    if (result == LXW_NO_ERROR) result = RowWriter(sheet, *formats, source).Write();
    if (result != LXW_NO_ERROR) return lxw_strerror(result);
    if (const auto frozen = source.frozenAt()) worksheet_freeze_panes(sheet, frozen->first, frozen->second);
    // The writer does not see its temporary file fail, and would close a file short of those rows.
    if (std::fflush(sheet->optimize_tmpfile) != 0 || std::ferror(sheet->optimize_tmpfile))
      return Files::Describe({Files::WriteFailure::Kind::System, errno}) + " for the temporary files";
    return {};
  }
};

XlsxFile::XlsxFile(const std::string& path, const std::string& title) : writer_(std::make_unique<Writer>()) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  // The rows wait in temporary files, in the folder TMPDIR names or the system's.
  const char* folder = std::getenv("TMPDIR");
  writer_->temporaryFolder = folder ? folder : "";
  if (!writer_->temporaryFolder.empty()) options.tmpdir = writer_->temporaryFolder.data();
  writer_->book = workbook_new_opt(path.c_str(), &options);
  if (!writer_->book) {
    writer_->openError = errno ? errno : EIO;
    return;
  }
  writer_->formats.emplace(writer_->book);
  std::string titleText = title;  // the writer's properties take texts it does not change
  lxw_doc_properties properties{};
  properties.title = titleText.data();
  if (!title.empty()) workbook_set_properties(writer_->book, &properties);
}

// A file never closed (an export that stopped) is closed as it stands, which its caller discards: only
// closing lets go of the sheets' temporary files.
XlsxFile::~XlsxFile() {
  if (writer_->book && !writer_->closed) workbook_close(writer_->book);
}

bool XlsxFile::Opened(std::string& error) const {
  if (writer_->book) return true;
  error = std::strerror(writer_->openError);
  return false;
}

void XlsxFile::Write(const Automation::MemorySheet& sheet) {
  if (writer_->failure.empty()) writer_->failure = writer_->WriteSheet(sheet);
}

bool XlsxFile::Close(const Automation::MemoryApplication& workbook, std::string& error) {
  if (!Opened(error)) return false;
  for (const auto& sheet : workbook.sheets())
    if (!sheet->saved()) Write(*sheet);
  std::string& failure = writer_->failure;
  if (failure.empty() && !workbook.sheets().empty()) {
    const std::string& active = workbook.sheets()[workbook.activeSheet()]->name();
    if (lxw_worksheet* sheet = workbook_get_worksheet_by_name(writer_->book, active.c_str())) worksheet_activate(sheet);
  }
  writer_->closed = true;
  const lxw_error closed = workbook_close(writer_->book);
  if (failure.empty() && closed != LXW_NO_ERROR) failure = lxw_strerror(closed);
  error = failure;
  return failure.empty();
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
