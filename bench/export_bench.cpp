// The spreadsheet export: every sheet written into memory and the .xlsx file saved, for the largest
// sample workbook and for generated ones of 1 × 1 × 10 × 400 and × 1,600 lines and 3 × 4 × 10 × 400.
// The export's time grows with its cells: each formula is computed once, and column widths come from
// one pass over the cells.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/workbook_generator.h"
#include "export/excel_export.h"
#include "export/xlsx_export.h"
#include "model/pert.h"
#include "model/workbook_file.h"

namespace {

class SilentReporter : public Export::ExportReporter {
 public:
  void ShowError(const std::string& text) override { throw std::runtime_error(text); }
  void SetProgressRange(int) override {}
  void StepProgress() override {}
};

void Export(benchmark::State& state, Database::CPERT& pert, std::int64_t lastModified) {
  pert.Recalculate();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("export-bench-" + std::to_string(getpid()) + ".xlsx")).string();
  SilentReporter reporter;
  Database::CExcelThreadData data;
  data.dialog = &reporter;
  data.workbook = &pert;
  data.lastModified = lastModified;
  for (auto _ : state) {
    std::string error;
    if (Export::ExportToXlsx(data, path, {}, error) != Export::XlsxExport::kWritten) state.SkipWithError(error.c_str());
  }
  state.counters["sheets"] = Export::ExportSheetCount(pert);
  std::filesystem::remove(path);
}

void ExportLargestSample(benchmark::State& state) {
  std::ifstream in(VANTRELL_LARGEST_SAMPLE, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  Database::DocumentSettings settings;
  Database::CPERT pert;
  if (Database::ReadWorkbook(bytes, settings, pert).status != Database::ReadStatus::Ok) {
    state.SkipWithError("cannot read " VANTRELL_LARGEST_SAMPLE);
    return;
  }
  Export(state, pert, settings.lastModified);
}
BENCHMARK(ExportLargestSample)->Unit(benchmark::kMillisecond);

// scenarios, companies, years, lines per year.
void ExportGenerated(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                                  static_cast<int>(state.range(2)), static_cast<int>(state.range(3))});
  Export(state, pert, -1);
}
BENCHMARK(ExportGenerated)
    ->Args({1, 1, 10, 400})
    ->Args({1, 1, 10, 1600})
    ->Args({3, 4, 10, 400})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
