// Switching to the Compare page on a 3 × 4 × 10 × 400 workbook whose forecast is computed: reading
// every scenario's figures off its statements, then laying the page out (chart and tables) for a
// 1600 × 1000 panel. The target is one frame, 16 ms of processor time, for both together.
#include <benchmark/benchmark.h>

#include "bench/workbook_generator.h"
#include "view/layout/compare_figures.h"
#include "view/layout/compare_layout.h"

namespace {

// The workbook is made and recalculated once for every benchmark and repetition.
const Database::CPERT& Workbook() {
  static const Database::CPERT pert = [] {
    Database::CPERT made = Bench::GenerateWorkbook({3, 4, 10, 400});
    made.Recalculate();
    return made;
  }();
  return pert;
}

// Texts measured as a proportional font at 100 % would: about 7 units a character.
const Layout::MeasureText kMeasure = [](std::string_view text) { return 7 * static_cast<int>(text.size()); };
const Layout::Metrics kMetrics{16, 2, 4, 6, 9};
const Layout::Rect kContent{0, 0, 1600, 1000};

void BM_CompareFigures(benchmark::State& state) {
  const Database::CPERT& pert = Workbook();
  for (auto _ : state) {
    const Layout::CompareFigures figures = Layout::CompareCopies(pert, {0, 0, 0}, Layout::CompareAxis::kScenarios);
    benchmark::DoNotOptimize(figures.copies.data());
  }
}
BENCHMARK(BM_CompareFigures)->Unit(benchmark::kMillisecond);

void BM_SwitchToComparePage(benchmark::State& state) {
  const Database::CPERT& pert = Workbook();
  for (auto _ : state) {
    const Layout::CompareFigures figures = Layout::CompareCopies(pert, {0, 0, 0}, Layout::CompareAxis::kScenarios);
    const Layout::ComparePageLayout page = Layout::LayOutComparePage(figures, kContent, kMetrics, kMeasure, {});
    benchmark::DoNotOptimize(page.rows.data());
  }
}
BENCHMARK(BM_SwitchToComparePage)->Unit(benchmark::kMillisecond);

// The companies of a scenario: four real ones and the consolidated one.
void BM_SwitchToCompanies(benchmark::State& state) {
  const Database::CPERT& pert = Workbook();
  for (auto _ : state) {
    const Layout::CompareFigures figures = Layout::CompareCopies(pert, {0, 0, 0}, Layout::CompareAxis::kCompanies);
    const Layout::ComparePageLayout page = Layout::LayOutComparePage(figures, kContent, kMetrics, kMeasure, {});
    benchmark::DoNotOptimize(page.rows.data());
  }
}
BENCHMARK(BM_SwitchToCompanies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
