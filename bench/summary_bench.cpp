// The cash summary of a large workbook: the engine pass and every year's statement, and the whole
// `vantrell-report summary` command as an accountant runs it on a file. Both should take well under a
// second for a workbook of 400 lines a year over 10 years.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench/workbook_generator.h"
#include "model/workbook_file.h"
#include "tools/report/commands.h"
#include "tools/report/workbook_io.h"
#include "model/shown_copy.h"
#include "view/layout/statement_cash.h"

namespace {

Bench::WorkbookShape ShapeOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
          static_cast<int>(state.range(3))};
}

// What the status bar does after every change: recalculate, then lay out and read every year's page.
void BM_SummariseWorkbook(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  for (auto _ : state) {
    pert.Recalculate();
    const Database::CashSummary summary = Layout::SummariseStatements(pert, {});
    benchmark::DoNotOptimize(summary.forecast.lowPoint);
  }
}

// The command from the file to its JSON: read, recalculate, summarise, write.
void BM_SummaryCommand(benchmark::State& state) {
  const Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("summary-bench-" + std::to_string(::getpid()) + ".cfb");
  std::ostringstream err;
  if (!Report::SaveFile(file.string(), Database::WriteWorkbook({}, pert), err)) {
    state.SkipWithError(err.str().c_str());
    return;
  }
  const std::vector<std::string> args = {"summary", file.string(), "--format", "json"};
  for (auto _ : state) {
    std::ostringstream out;
    if (Report::Main(args, out, err) != Report::kExitOk) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.str().size());
  }
  std::filesystem::remove(file);
}

// scenarios, companies, years, lines per year: the workbook of one company, and the largest shape the
// engine benchmark uses.
#define SUMMARY_SHAPES Args({1, 1, 10, 400})->Args({3, 4, 10, 400})->Unit(benchmark::kMillisecond)

BENCHMARK(BM_SummariseWorkbook)->SUMMARY_SHAPES;
BENCHMARK(BM_SummaryCommand)->SUMMARY_SHAPES;

}  // namespace

BENCHMARK_MAIN();
