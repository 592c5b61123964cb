// A repaint of the statement view over a large workbook, which only draws the cached page layout,
// beside a change of the workbook followed by a repaint, which runs the engine pass and lays the page
// out first (what every repaint did before the layout was cached); and switching to the Compare page.
#include <benchmark/benchmark.h>

#include <QImage>

#include "bench/application_main.h"
#include "bench/workbook_generator.h"
#include "model/workbook_file.h"
#include "view/vantrell_bas_view.h"

namespace {

struct ShownWorkbook {
  ShownWorkbook() : pert(Bench::GenerateWorkbook()) {
    view.resize(1600, 1000);
    view.SetDocument(&pert, &settings);
  }
  Database::CPERT pert;
  Database::DocumentSettings settings;
  CVantrellBasView view;
};

// The picture is made once, so that the loop measures the drawing and not its allocation.
void BM_Repaint(benchmark::State& state) {
  ShownWorkbook shown;
  QImage picture(shown.view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    shown.view.render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_Repaint)->Unit(benchmark::kMillisecond);

void BM_ChangeThenRepaint(benchmark::State& state) {
  ShownWorkbook shown;
  QImage picture(shown.view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    shown.view.DocumentChanged({.figures = true});
    shown.view.render(&picture);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
BENCHMARK(BM_ChangeThenRepaint)->Unit(benchmark::kMillisecond);

// Switching from the first year to the Compare page of the computed forecast: its figures read off
// every scenario's statements and its chart and tables laid out in the window's font, within one
// frame (16 ms). The switch back is not timed.
void BM_SwitchToComparePage(benchmark::State& state) {
  ShownWorkbook shown;
  shown.pert.Recalculate();
  shown.view.DocumentChanged({.figures = true});
  const int compareTab = shown.pert.YearCount() + 1;
  for (auto _ : state) {
    shown.view.SetYearIndex(compareTab);
    if (!shown.view.State().layout.compare) return state.SkipWithError("no Compare page");
    state.PauseTiming();
    shown.view.SetYearIndex(0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SwitchToComparePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunInApplication(argc, argv); }
