// What a change saved in a dialog that stays open (the item editor's Save, a change in Scenarios...)
// costs the window on the real document and undo history, before control is back in the event loop,
// where the repaint of the change comes first, and after it. Before: the save's own undo step opened,
// a figure written, the document marked (the engine pass, then the cash summary and the year's page
// laid out, as the window's views do when the change is announced) and the step closed, all within
// the dialog's command. After: what the event loop then runs of the save (the step's serialisation
// and differences, the recovery copy handed to its writer). `to_event_loop_ms` and `after_ms` are
// wall-clock milliseconds per save. The recovery copies go to a sink that keeps nothing, so that no
// disk write of the writer's own thread competes with the measurement.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>

#include "app/undo_history.h"
#include "app/vantrell_bas_doc.h"
#include "bench/application_main.h"
#include "bench/workbook_generator.h"
#include "model/item.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_cash.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

class DiscardingSink : public Platform::ByteSink {
 public:
  bool Write(std::span<const uint8_t>) override { return true; }
  bool Commit() override { return true; }
  Platform::IoError Error() const override { return {}; }
};

// Runs the event loop until every zero-length timer started before this call has fired.
void RunEventLoopOnce() {
  QEventLoop loop;
  QTimer::singleShot(0, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_DialogSave(benchmark::State& state) {
  AppServices services;
  services.openSink = [](const QString&) { return std::make_unique<DiscardingSink>(); };
  services.perUserFolder = "/nonexistent/";
  CVantrellBasDoc document(services);
  document.Workbook() = Bench::GenerateWorkbook({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                                 static_cast<int>(state.range(2)), static_cast<int>(state.range(3))});
  document.Workbook().Recalculate();
  emit document.documentChanged({.figures = true, .replaced = true});
  QObject::connect(&document, &CMainDoc::documentChanged, [&document](const Platform::DocumentChange& change) {
    if (!change.figures) return;
    benchmark::DoNotOptimize(Layout::SummariseStatements(document.Forecast(), {}).forecast.lowPoint);
    benchmark::DoNotOptimize(Layout::BuildStatement(document.Forecast(), {}, 0).rows.size());
  });
  auto& line = static_cast<Item::CItem&>(document.Workbook().GetView(0).GetScenario(0).GetCompany(0).GetYear(0).GetLine(0, 0));
  double before = 0, after = 0;
  Database::Money figure = 100;
  {
    UndoHistory::Step command(document.History(), "Edit Item");
    for (auto _ : state) {
      const auto start = Clock::now();
      {
        UndoHistory::Step save(document.History(), "Edit Item", true);
        line.expected[3] = ++figure;
        document.SetModifiedFlag(true);
      }
      const auto returned = Clock::now();
      RunEventLoopOnce();
      const auto settled = Clock::now();
      before += Milliseconds(start, returned);
      after += Milliseconds(returned, settled);
    }
  }
  const int expectedSteps = static_cast<int>(std::min<std::int64_t>(state.iterations(), UndoHistory::kMaxSteps));
  if (document.History().Count() != expectedSteps) return state.SkipWithError("a save made no undo step of its own");
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["to_event_loop_ms"] = benchmark::Counter(before, perRun);
  state.counters["after_ms"] = benchmark::Counter(after, perRun);
}
BENCHMARK(BM_DialogSave)->Args({1, 1, 10, 400})->Args({3, 4, 10, 400})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return Bench::RunInApplication(argc, argv); }
