// One engine pass over a large workbook, beside a baseline that reads and writes every monthly array
// of the same workbook once. The pass should come within 1.5 times the baseline. The pass over a small
// workbook that stays in cache shows how much of the difference is the pass's own work. A large
// workbook's pass is shared out among threads, as the program runs it: the time of `BM_Recalculate` is
// the time it takes, and the processor time weighed against the walk is that of all its threads.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <new>

#include "bench/workbook_generator.h"

namespace {

template <class Line, class... Arrays>
void TouchArrays(Line& line, Arrays Line::*... arrays) {
  auto touch = [](auto& values) {
    for (auto& value : values) value = !value;
  };
  (touch(line.*arrays), ...);
}

// Every monthly array of every line, entered and computed, of every copy. Each list holds one class.
// Kept out of line so that it is timed as one call, as the engine pass is.
[[gnu::noinline]] void TouchEveryMonthlyArray(const Database::CPERT& pert) {
  using namespace Item;
  for (auto& view : pert.views)
    for (auto& scenario : view->scenarios)
      for (auto& company : scenario->companies)
        for (auto& year : company->years)
          for (int t = Database::kIncome; t <= Database::kTotal; ++t)
            for (auto& line : year->lines[t]) {
              if (Database::IsOrdinaryLineType(t) || t == Database::kTotal)
                TouchArrays(static_cast<CItem&>(*line), &CItem::expected, &CItem::actual, &CItem::percentage,
                            &CItem::mode);
              else if (t == Database::kBankAccount)
                TouchArrays(static_cast<CBank&>(*line), &CBank::expectedAdjustments, &CBank::odLimit, &CBank::odRate,
                            &CBank::excessOdRate, &CBank::creditRate, &CBank::actualCreditInterest,
                            &CBank::actualOdInterest, &CBank::actualAdjustments, &CBank::actualOdLimit,
                            &CBank::resetToActual, &CBank::actualOpening, &CBank::expectedOpening,
                            &CBank::expectedCreditInterest, &CBank::expectedOdInterest);
              else if (t == Database::kInvestment || t == Database::kLoan)
                TouchArrays(static_cast<CLoan&>(*line), &CLoan::expectedAdvances, &CLoan::interestRate,
                            &CLoan::expectedPayments, &CLoan::expectedAdjustments, &CLoan::actualAdvances,
                            &CLoan::actualInterest, &CLoan::actualPayments, &CLoan::actualAdjustments,
                            &CLoan::resetToActual, &CLoan::expectedOpening, &CLoan::expectedInterest,
                            &CLoan::expectedInterestPaid, &CLoan::expectedPrincipalPaid, &CLoan::actualOpening,
                            &CLoan::actualInterestPaid, &CLoan::actualPrincipalPaid);
              else
                TouchArrays(static_cast<CTaxSum&>(*line), &CTaxSum::expectedTaxOnSales, &CTaxSum::actualTaxOnSales,
                            &CTaxSum::expectedTaxOnExpenses, &CTaxSum::actualTaxOnExpenses,
                            &CTaxSum::expectedPayments, &CTaxSum::actualPayments, &CTaxSum::expectedRefunds,
                            &CTaxSum::actualRefunds, &CTaxSum::expectedAdjustments, &CTaxSum::actualAdjustments,
                            &CTaxSum::useActuals);
            }
}

Bench::WorkbookShape ShapeOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
          static_cast<int>(state.range(3))};
}

// Two workbooks of a shape: one for the pass, one for the walk.
struct WorkbookPair {
  Database::CPERT pert;
  Database::CPERT touched;
};

// Every benchmark and every repetition runs on the same workbooks, made once and never freed, so that
// every run measures lines laid out alike: a walk over lines that lie out of order runs several times
// slower, and workbooks made afresh for each run once took their predecessors' rooms backwards.
WorkbookPair& WorkbooksOf(const Bench::WorkbookShape& shape) {
  static std::map<std::array<int, 4>, std::unique_ptr<WorkbookPair>> made;
  auto& pair = made[{shape.scenarios, shape.companies, shape.years, shape.linesPerYear}];
  if (!pair) {
    pair = std::make_unique<WorkbookPair>(WorkbookPair{Bench::GenerateWorkbook(shape), Bench::GenerateWorkbook(shape)});
    // The first pass that shares work out starts the threads it shares it among.
    pair->pert.Recalculate();
  }
  return *pair;
}

// Counts the allocations of the engine pass, which should make none.
std::atomic<long> allocations{0};

void BM_Recalculate(benchmark::State& state) {
  Database::CPERT& pert = WorkbooksOf(ShapeOf(state)).pert;
  long made = 0;
  for (auto _ : state) {
    const long before = allocations.load();
    pert.Recalculate();
    made += allocations.load() - before;
    benchmark::ClobberMemory();
  }
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

void BM_TouchEveryMonthlyArray(benchmark::State& state) {
  const Database::CPERT& touched = WorkbooksOf(ShapeOf(state)).touched;
  for (auto _ : state) {
    TouchEveryMonthlyArray(touched);
    benchmark::ClobberMemory();
  }
}

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Processor seconds of a pass and of the walk, run in turns so that a busy machine slows them alike.
struct TurnSeconds {
  double engine = 0;
  double baseline = 0;
};

template <class Pass, class Walk>
TurnSeconds InTurns(benchmark::State& state, Pass pass, Walk walk) {
  TurnSeconds seconds;
  for (auto _ : state) {
    const double start = CpuSeconds();
    pass();
    const double middle = CpuSeconds();
    walk();
    seconds.baseline += CpuSeconds() - middle;
    seconds.engine += middle - start;
    benchmark::ClobberMemory();
  }
  return seconds;
}

// The target, measured on two copies of one workbook: the "ratio" counter, the pass over the baseline,
// should stay within 1.5.
void BM_RecalculateOverBaseline(benchmark::State& state) {
  WorkbookPair& workbooks = WorkbooksOf(ShapeOf(state));
  const TurnSeconds seconds = InTurns(state, [&] { workbooks.pert.Recalculate(); },
                                      [&] { TouchEveryMonthlyArray(workbooks.touched); });
  const auto perIteration = benchmark::Counter::kAvgIterations;
  state.counters["engine_ms"] = benchmark::Counter(seconds.engine * 1e3, perIteration);
  state.counters["baseline_ms"] = benchmark::Counter(seconds.baseline * 1e3, perIteration);
  state.counters["ratio"] = seconds.engine / seconds.baseline;
}

// Line-years of every company of a shape, the copies' too: each scenario has a consolidated company and
// the weighted scenario one company per real company and its own consolidated company.
double LineYears(const Bench::WorkbookShape& shape) {
  return static_cast<double>((shape.scenarios + 1) * (shape.companies + 1)) * shape.years * shape.linesPerYear;
}

// How far the pass is from the walk when memory costs it nothing: the pass over a workbook small enough to
// stay in the processor's cache, run until it has gone over as many line-years as the large workbook
// holds, in turns with the walk over the large one. The "ratio" counter is the least the interleaved
// ratio could come to if the pass never waited for memory.
void BM_RecalculateInCacheOverBaseline(benchmark::State& state) {
  const Bench::WorkbookShape small = ShapeOf(state);
  const Bench::WorkbookShape large{3, 4, 10, 400};
  Database::CPERT& cached = WorkbooksOf(small).pert;
  const Database::CPERT& touched = WorkbooksOf(large).touched;
  const int passes = static_cast<int>(LineYears(large) / LineYears(small));
  const TurnSeconds seconds = InTurns(
      state, [&] { for (int i = 0; i < passes; ++i) cached.Recalculate(); },
      [&] { TouchEveryMonthlyArray(touched); });
  const double engine = seconds.engine / (passes * LineYears(small));
  const double baseline = seconds.baseline / LineYears(large);
  const auto perIteration = benchmark::Counter::kAvgIterations;
  state.counters["engine_ns_per_line_year"] = benchmark::Counter(engine * 1e9, perIteration);
  state.counters["baseline_ns_per_line_year"] = benchmark::Counter(baseline * 1e9, perIteration);
  state.counters["ratio"] = engine / baseline;
}

// scenarios, companies, years, lines per year
#define WORKBOOK_SHAPES \
  Args({1, 1, 3, 60})->Args({3, 4, 10, 400})->Args({3, 4, 10, 2830})->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Recalculate)->WORKBOOK_SHAPES;
BENCHMARK(BM_TouchEveryMonthlyArray)->WORKBOOK_SHAPES;
BENCHMARK(BM_RecalculateOverBaseline)->Args({3, 4, 10, 400})->Unit(benchmark::kMillisecond)->MinTime(3);
// Two years, so that the second reads the first as a later year does; 40 lines keep both in cache.
BENCHMARK(BM_RecalculateInCacheOverBaseline)->Args({3, 4, 2, 40})->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

// Every allocation of the program goes through here to be counted. The compiler takes the free below
// for one of a block from operator new, which it is not: both ends are malloc's.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

BENCHMARK_MAIN();
