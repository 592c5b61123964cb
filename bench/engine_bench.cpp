// One engine pass over a large workbook, beside a baseline that reads and writes every monthly array
// of the same workbook once. The pass should stay within four times the baseline.
#include <benchmark/benchmark.h>

#include "bench/workbook_generator.h"

namespace {

template <class Line, class... Arrays>
void TouchArrays(Line& line, Arrays Line::*... arrays) {
  auto touch = [](auto& values) {
    for (auto& value : values) value = !value;
  };
  (touch(line.*arrays), ...);
}

// Every monthly array of every line, entered and computed, of every copy.
void TouchEveryMonthlyArray(const Database::CPERT& pert) {
  using namespace Item;
  for (auto& view : pert.views)
    for (auto& scenario : view->scenarios)
      for (auto& company : scenario->companies)
        for (auto& year : company->years)
          for (auto& list : year->lines)
            for (auto& line : list) {
              if (auto* item = dynamic_cast<CItem*>(line.get()))
                TouchArrays(*item, &CItem::expected, &CItem::actual, &CItem::percentage, &CItem::mode);
              else if (auto* bank = dynamic_cast<CBank*>(line.get()))
                TouchArrays(*bank, &CBank::expectedAdjustments, &CBank::odLimit, &CBank::odRate, &CBank::excessOdRate,
                            &CBank::creditRate, &CBank::actualCreditInterest, &CBank::actualOdInterest,
                            &CBank::actualAdjustments, &CBank::actualOdLimit, &CBank::resetToActual,
                            &CBank::actualOpening, &CBank::expectedOpening, &CBank::expectedCreditInterest,
                            &CBank::expectedOdInterest);
              else if (auto* loan = dynamic_cast<CLoan*>(line.get()))
                TouchArrays(*loan, &CLoan::expectedAdvances, &CLoan::interestRate, &CLoan::expectedPayments,
                            &CLoan::expectedAdjustments, &CLoan::actualAdvances, &CLoan::actualInterest,
                            &CLoan::actualPayments, &CLoan::actualAdjustments, &CLoan::resetToActual,
                            &CLoan::expectedOpening, &CLoan::expectedInterest, &CLoan::expectedInterestPaid,
                            &CLoan::expectedPrincipalPaid, &CLoan::actualOpening, &CLoan::actualInterestPaid,
                            &CLoan::actualPrincipalPaid);
              else if (auto* tax = dynamic_cast<CTaxSum*>(line.get()))
                TouchArrays(*tax, &CTaxSum::expectedTaxOnSales, &CTaxSum::actualTaxOnSales,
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

void BM_Recalculate(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  for (auto _ : state) {
    pert.Recalculate();
    benchmark::ClobberMemory();
  }
}

void BM_TouchEveryMonthlyArray(benchmark::State& state) {
  Database::CPERT pert = Bench::GenerateWorkbook(ShapeOf(state));
  for (auto _ : state) {
    TouchEveryMonthlyArray(pert);
    benchmark::ClobberMemory();
  }
}

// scenarios, companies, years, lines per year
#define WORKBOOK_SHAPES Args({1, 1, 3, 60})->Args({3, 4, 10, 400})->Unit(benchmark::kMillisecond)

BENCHMARK(BM_Recalculate)->WORKBOOK_SHAPES;
BENCHMARK(BM_TouchEveryMonthlyArray)->WORKBOOK_SHAPES;

}  // namespace

BENCHMARK_MAIN();
