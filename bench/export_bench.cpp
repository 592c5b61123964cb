// The spreadsheet export of the largest sample workbook: every sheet written into memory and the
// .xlsx file saved. The whole export should stay well under a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "export/excel_export.h"
#include "export/memory_workbook.h"
#include "export/xlsx_file.h"
#include "model/pert.h"
#include "model/workbook_file.h"

namespace {

class SilentReporter : public Export::ExportReporter {
 public:
  // An export error becomes an exception, so that a failed export is not passed over in silence.
  void ShowError(const std::string& text) override { throw std::runtime_error(text); }
  void SetProgressRange(int) override {}
  void StepProgress() override {}
};

void ExportLargestSample(benchmark::State& state) {
  std::ifstream in(VANTRELL_LARGEST_SAMPLE, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Database::DocumentSettings settings;
  Database::CPERT pert;
  if (Database::ReadWorkbook(bytes, settings, pert).status != Database::ReadStatus::Ok) {
    // SkipWithError only marks the run as failed; the return keeps the export from running on an
    // unread workbook.
    state.SkipWithError("cannot read " VANTRELL_LARGEST_SAMPLE);
    return;
  }
  // Runs once before the loop, so the engine pass is not part of the measured time.
  pert.Recalculate();
  // The process id keeps benchmarks running at the same time from writing to one file; each
  // iteration writes to the same path again.
  const std::string path =
      (std::filesystem::temp_directory_path() / ("export-bench-" + std::to_string(getpid()) + ".xlsx")).string();
  SilentReporter reporter;
  Database::CExcelThreadData data;
  data.dialog = &reporter;
  data.workbook = &pert;
  data.lastModified = settings.lastModified;
  for (auto _ : state) {
    // The factory gives ownership of the application away, so book keeps a plain pointer to it for
    // SaveXlsx. The export's result is held in application until the save is done.
    Automation::MemoryApplication* book = nullptr;
    const auto application = Export::ExcelExportThread(data, [&] {
      auto made = std::make_unique<Automation::MemoryApplication>();
      book = made.get();
      return made;
    });
    std::string error;
    if (!Export::SaveXlsx(*book, path, error)) state.SkipWithError(error.c_str());
  }
  state.counters["sheets"] = Export::ExportSheetCount(pert);
  std::filesystem::remove(path);
}
BENCHMARK(ExportLargestSample)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
