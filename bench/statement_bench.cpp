// `vantrell-report statement` from the file to its CSV, every year of the first company, phase by phase:
// reading the file into the model, the engine pass, laying out every year's page, writing the CSV. Each
// phase gets a counter of its milliseconds of processor time per run.
#include <benchmark/benchmark.h>

#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "bench/workbook_file.h"
#include "model/workbook_file.h"
#include "tools/report/commands.h"
#include "tools/report/workbook_io.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_report.h"

namespace {

Bench::WorkbookShape ShapeOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
          static_cast<int>(state.range(3))};
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

using Bench::WorkbookFile;

// The phases one after another, as the command runs them.
void BM_StatementPhases(benchmark::State& state) {
  const WorkbookFile file(ShapeOf(state));
  if (!file.saved()) return state.SkipWithError("cannot save the workbook");
  double read = 0, recalculate = 0, layOut = 0, write = 0;
  for (auto _ : state) {
    const double start = CpuSeconds();
    Database::DocumentSettings settings;
    Database::CPERT workbook;
    std::ostringstream err;
    if (!Report::LoadWorkbook(file.path(), settings, workbook, err)) return state.SkipWithError(err.str().c_str());
    const double afterRead = CpuSeconds();
    workbook.Recalculate();
    const double afterRecalculate = CpuSeconds();
    std::vector<Layout::StatementPage> pages;
    const int years = workbook.GetView(0).GetScenario(0).GetCompany(0).YearCount();
    for (int y = 0; y < years; ++y) pages.push_back(Layout::BuildStatement(workbook, {}, y));
    const double afterLayOut = CpuSeconds();
    std::ostringstream csv;
    for (const Layout::StatementPage& page : pages) Layout::WriteStatementCsv(csv, page);
    benchmark::DoNotOptimize(csv.tellp());
    const double end = CpuSeconds();
    read += afterRead - start;
    recalculate += afterRecalculate - afterRead;
    layOut += afterLayOut - afterRecalculate;
    write += end - afterLayOut;
  }
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["read_ms"] = benchmark::Counter(read * 1e3, perRun);
  state.counters["recalculate_ms"] = benchmark::Counter(recalculate * 1e3, perRun);
  state.counters["lay_out_ms"] = benchmark::Counter(layOut * 1e3, perRun);
  state.counters["write_ms"] = benchmark::Counter(write * 1e3, perRun);
}

// The whole command through its entry point, as a user runs it.
void BM_StatementCommand(benchmark::State& state) {
  const WorkbookFile file(ShapeOf(state));
  if (!file.saved()) return state.SkipWithError("cannot save the workbook");
  const std::vector<std::string> args = {"statement", file.path()};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (Report::Main(args, out, err) != Report::kExitOk) state.SkipWithError(err.str().c_str());
    benchmark::DoNotOptimize(out.tellp());
  }
}

// scenarios, companies, years, lines per year: one company, and three scenarios of four companies.
#define STATEMENT_SHAPES Args({1, 1, 10, 400})->Args({3, 4, 10, 400})->Unit(benchmark::kMillisecond)

BENCHMARK(BM_StatementPhases)->STATEMENT_SHAPES;
BENCHMARK(BM_StatementCommand)->STATEMENT_SHAPES;

}  // namespace

BENCHMARK_MAIN();
