// What one change of a figure costs the window, phase by phase, on generated workbooks: the engine pass,
// the cash summary of the low-point pane, the year's page laid out, the one serialisation that the undo
// step and the recovery copy share, the undo step's differences against the packed record of the state
// before, the packing of the new record (`pack_ms`, on a thread of its own in the window; `packed_MB` its
// size), and the recovery copy written and synced (on the writer's own thread in the window). Each phase gets a counter of its wall-clock
// milliseconds per change; `undo_steps_in_64MB` says how many steps of this size the history's bound
// holds. An undo and a redo of the change are made as the window makes them: the step's bytes read
// back into the workbook in place (`undo_ms`, `redo_ms`), then the engine pass, the summary and the
// layout (`undo_to_repaint_ms`, `redo_to_repaint_ms`); the record of the state undone to is rebuilt
// after the repaint from the packed record (`undo_after_repaint_ms`). `undo_whole_read_ms` is, in the same
// iterations, the whole record rebuilt from the packed one and read into a fresh workbook: what a step that changes a length still takes,
// and what every undo took before it. The window repaints a
// change once the pass, the summary and the layout are done (`to_repaint_ms`, to which the drawing of
// `paint_bench`'s `BM_Repaint` adds); the serialisation and the undo step's differences follow the
// repaint on the same thread (`after_repaint_ms`), and the recovery copy is written on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/byte_difference.h"
#include "app/chunk_file.h"
#include "app/compressed_record.h"
#include "app/undo_history.h"
#include "bench/workbook_generator.h"
#include "model/in_place_read.h"
#include "model/item.h"
#include "model/record_index.h"
#include "model/workbook_file.h"
#include "platform/byte_sink.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_cash.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

Bench::WorkbookShape ShapeOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
          static_cast<int>(state.range(3))};
}

bool WriteCopy(const std::string& path, const std::vector<std::uint8_t>& front, const std::vector<std::uint8_t>& record) {
  Platform::ReplacingFileSink sink(QString::fromStdString(path));
  return sink.Write(front) && sink.Write(record) && sink.Commit();
}

// The phases of a change before its repaint, each one's wall-clock milliseconds summed over the changes.
struct ToRepaint {
  double engine = 0, summary = 0, layOut = 0;

  void Run(Database::CPERT& pert) {
    const auto start = Clock::now();
    pert.Recalculate();
    const auto afterEngine = Clock::now();
    benchmark::DoNotOptimize(Layout::SummariseStatements(pert, {}).forecast.lowPoint);
    const auto afterSummary = Clock::now();
    benchmark::DoNotOptimize(Layout::BuildStatement(pert, {}, 0).rows.size());
    engine += Milliseconds(start, afterEngine);
    summary += Milliseconds(afterEngine, afterSummary);
    layOut += Milliseconds(afterSummary, Clock::now());
  }
  double Sum() const { return engine + summary + layOut; }
  void Count(benchmark::State& state) const {
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["engine_ms"] = benchmark::Counter(engine, perRun);
    state.counters["summary_ms"] = benchmark::Counter(summary, perRun);
    state.counters["lay_out_ms"] = benchmark::Counter(layOut, perRun);
    state.counters["to_repaint_ms"] = benchmark::Counter(Sum(), perRun);
  }
};

// The figure a change makes: the first income line's April, set to a new amount each time.
Item::CItem& ChangedLine(Database::CPERT& pert) {
  return static_cast<Item::CItem&>(pert.GetView(0).GetScenario(0).GetCompany(0).GetYear(0).GetLine(0, 0));
}

void BM_ChangePhases(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  pert.Recalculate();
  const std::string copy =
      (std::filesystem::temp_directory_path() / ("change-bench-" + std::to_string(::getpid()) + ".cfb-ar")).string();
  const std::string source = "/home/ann/Shop.cfb";
  const std::vector<std::uint8_t> front = Database::WriteFileFront({}, &source);
  // The packed chunks kept in a file, as the window keeps them.
  const std::shared_ptr<ChunkFile> chunks = ChunkFile::Open(std::filesystem::temp_directory_path().string());
  CompressedRecord packed = CompressedRecord::Of(Database::WriteRootRecord(pert), nullptr, chunks);
  ToRepaint change;
  double serialise = 0, difference = 0, pack = 0, write = 0, wholeRead = 0;
  double undo = 0, undoToRepaint = 0, undoAfterRepaint = 0, redo = 0, redoToRepaint = 0;
  // The window's way to the repaint of an undo or redo; false when the step cannot be read in place.
  const auto restore = [&pert](const Database::RecordIndex& now, const ByteDifference& step, bool toBefore,
                               double& inPlace, double& toRepaint) {
    const auto start = Clock::now();
    if (!Database::ReadInPlace(pert, now, step.Patches(toBefore))) return false;
    const auto afterRead = Clock::now();
    pert.Recalculate();
    benchmark::DoNotOptimize(Layout::SummariseStatements(pert, {}).forecast.lowPoint);
    benchmark::DoNotOptimize(Layout::BuildStatement(pert, {}, 0).rows.size());
    inPlace += Milliseconds(start, afterRead);
    toRepaint += Milliseconds(start, Clock::now());
    return true;
  };
  std::size_t stepBytes = 0;
  Database::Money figure = 100;
  for (auto _ : state) {
    // Asked for afresh each time: an undo read in place replaces the line.
    ChangedLine(pert).expected[3] = ++figure;
    change.Run(pert);
    const auto afterLayOut = Clock::now();
    Database::RecordIndex nextIndex;
    std::vector<std::uint8_t> next = Database::WriteRootRecord(pert, packed.Size(), &nextIndex);
    const auto afterSerialise = Clock::now();
    const ByteDifference step = packed.DifferenceTo(next);
    const auto afterDifference = Clock::now();
    packed = CompressedRecord::Of(next, &packed, chunks);
    const auto afterPack = Clock::now();
    if (!WriteCopy(copy, front, next)) return state.SkipWithError("cannot write the recovery copy");
    const auto afterWrite = Clock::now();
    Database::CPERT before;
    if (Database::ReadRootRecord(step.BeforeIn(packed.Bytes()), before).status != Database::ReadStatus::Ok)
      return state.SkipWithError("cannot read the state before");
    const auto afterWholeRead = Clock::now();
    if (!restore(nextIndex, step, true, undo, undoToRepaint)) return state.SkipWithError("cannot undo in place");
    const auto afterUndo = Clock::now();
    benchmark::DoNotOptimize(step.BeforeIn(packed.Bytes()).size());
    undoAfterRepaint += Milliseconds(afterUndo, Clock::now());
    if (!restore(nextIndex, step, false, redo, redoToRepaint)) return state.SkipWithError("cannot redo in place");
    serialise += Milliseconds(afterLayOut, afterSerialise);
    difference += Milliseconds(afterSerialise, afterDifference);
    pack += Milliseconds(afterDifference, afterPack);
    write += Milliseconds(afterPack, afterWrite);
    wholeRead += Milliseconds(afterWrite, afterWholeRead);
    stepBytes = step.HeldBytes();
  }
  std::filesystem::remove(copy);
  change.Count(state);
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["serialise_ms"] = benchmark::Counter(serialise, perRun);
  state.counters["undo_step_ms"] = benchmark::Counter(difference, perRun);
  state.counters["pack_ms"] = benchmark::Counter(pack, perRun);
  state.counters["recovery_write_ms"] = benchmark::Counter(write, perRun);
  state.counters["undo_whole_read_ms"] = benchmark::Counter(wholeRead, perRun);
  state.counters["undo_ms"] = benchmark::Counter(undo, perRun);
  state.counters["undo_to_repaint_ms"] = benchmark::Counter(undoToRepaint, perRun);
  state.counters["undo_after_repaint_ms"] = benchmark::Counter(undoAfterRepaint, perRun);
  state.counters["redo_ms"] = benchmark::Counter(redo, perRun);
  state.counters["redo_to_repaint_ms"] = benchmark::Counter(redoToRepaint, perRun);
  state.counters["after_repaint_ms"] = benchmark::Counter(serialise + difference, perRun);
  state.counters["record_MB"] = static_cast<double>(packed.Size()) / 1e6;
  state.counters["packed_MB"] = static_cast<double>(packed.HeldBytes()) / 1e6;
  state.counters["undo_steps_in_64MB"] = static_cast<double>(UndoHistory::kMaxBytes / stepBytes);
}
BENCHMARK(BM_ChangePhases)->Args({1, 1, 10, 400})->Args({3, 4, 10, 400})->Unit(benchmark::kMillisecond);

// The part of a change that comes before its repaint, alone, up to the 256 MB bound, where the whole
// loop above takes seconds a change: the engine pass, the summary and the year's page.
void BM_ChangeToRepaint(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  pert.Recalculate();
  Item::CItem& line = ChangedLine(pert);
  ToRepaint toRepaint;
  Database::Money figure = 100;
  for (auto _ : state) {
    line.expected[3] = ++figure;
    toRepaint.Run(pert);
  }
  toRepaint.Count(state);
}
BENCHMARK(BM_ChangeToRepaint)->Args({3, 4, 10, 400})->Args({3, 4, 10, 2830})->Unit(benchmark::kMillisecond);

// The part of a change that follows its repaint on the same thread, alone, up to the 256 MB bound: the
// serialisation and the undo step's differences.
void BM_ChangeAfterRepaint(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  pert.Recalculate();
  const std::shared_ptr<ChunkFile> chunks = ChunkFile::Open(std::filesystem::temp_directory_path().string());
  CompressedRecord packed = CompressedRecord::Of(Database::WriteRootRecord(pert), nullptr, chunks);
  Item::CItem& line = ChangedLine(pert);
  double serialise = 0, difference = 0;
  Database::Money figure = 100;
  for (auto _ : state) {
    line.expected[3] = ++figure;
    pert.Recalculate();
    const auto start = Clock::now();
    std::vector<std::uint8_t> next = Database::WriteRootRecord(pert, packed.Size());
    const auto afterSerialise = Clock::now();
    benchmark::DoNotOptimize(packed.DifferenceTo(next).HeldBytes());
    serialise += Milliseconds(start, afterSerialise);
    difference += Milliseconds(afterSerialise, Clock::now());
    // Packed on a thread of its own in the window, outside this count.
    packed = CompressedRecord::Of(next, &packed, chunks);
  }
  const auto perRun = benchmark::Counter::kAvgIterations;
  state.counters["serialise_ms"] = benchmark::Counter(serialise, perRun);
  state.counters["undo_step_ms"] = benchmark::Counter(difference, perRun);
  state.counters["after_repaint_ms"] = benchmark::Counter(serialise + difference, perRun);
}
BENCHMARK(BM_ChangeAfterRepaint)->Args({3, 4, 10, 400})->Args({3, 4, 10, 2830})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
