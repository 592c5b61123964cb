#pragma once
// Runs the export into the in-memory workbook, keeping the calls, the messages and the progress, and
// reads its cells back by A1 name.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/excel_export.h"
#include "export/memory_workbook.h"
#include "model/pert.h"
#include "model/workbook_file.h"

namespace ExportTest {

class RecordingReporter : public Export::ExportReporter {
 public:
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void SetProgressRange(int upper) override { range = upper; }
  void StepProgress() override { ++position; }
  std::vector<std::string> errors;
  int range = -1;
  int position = 0;
};

struct ExportRun {
  std::vector<std::string> calls;
  RecordingReporter reporter;
  std::unique_ptr<Automation::Application> application;
  Automation::MemoryApplication* book = nullptr;

  const Automation::MemorySheet& Sheet(int position = 0) const { return *book->sheets().at(position); }
};

// Exports a recalculated workbook. `fail` names a call (as the log shows it) that raises.
// A sample workbook (name with its extension), read and recalculated.
inline Database::CPERT LoadSample(const std::string& name, Database::DocumentSettings& settings) {
  std::ifstream in(std::string(VANTRELL_TEST_DATA) + "/samples/" + name, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Database::CPERT pert;
  EXPECT_EQ(Database::ReadWorkbook(bytes, settings, pert).status, Database::ReadStatus::Ok) << name;
  pert.Recalculate();
  return pert;
}

inline std::unique_ptr<ExportRun> RunExport(const Database::CPERT& pert, std::int64_t lastModified = -1,
                                            const std::string& fail = {}, Database::CopyAddress shown = {}) {
  auto run = std::make_unique<ExportRun>();
  Database::CExcelThreadData data;
  data.dialog = &run->reporter;
  data.workbook = &pert;
  data.lastModified = lastModified;
  data.shown = shown;
  run->application = Export::ExcelExportThread(data, [&] {
    auto made = std::make_unique<Automation::MemoryApplication>([&calls = run->calls, fail](const std::string& call) {
      calls.push_back(call);
      if (!fail.empty() && call.find(fail) != std::string::npos) throw Automation::AutomationError("refused");
    });
    run->book = made.get();
    return made;
  });
  return run;
}

// What a cell holds as text: a label, a formula, or a number written by "%g"; "" when empty.
inline std::string At(const Automation::MemorySheet& sheet, const std::string& name) {
  const auto [row, column] = Automation::ParseCellName(name);
  const Automation::Cell* cell = sheet.CellAt(row, column);
  if (!cell) return {};
  if (cell->text) return *cell->text;
  if (!cell->number) return {};
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", *cell->number);
  return buffer;
}

// The figure the cell shows, in cents.
inline long long CentsAt(const Automation::MemorySheet& sheet, int row, int column) {
  const std::optional<double> value = sheet.ValueAt(row, column);
  EXPECT_TRUE(value.has_value()) << Automation::CellName(row, column) << " of " << sheet.name();
  return std::llround(value.value_or(0) * 100.0);
}

inline Automation::CellStyle StyleAt(const Automation::MemorySheet& sheet, const std::string& name) {
  const auto [row, column] = Automation::ParseCellName(name);
  return sheet.StyleAt(row, column);
}

}  // namespace ExportTest
