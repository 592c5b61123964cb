// The spreadsheet export: every sheet written and the .xlsx file saved, for the largest sample
// workbook and for generated ones of 1 × 1 × 10 × 400 and × 1,600 lines and 3 × 4 × 10 × 400. The
// export's time grows with its cells: each formula is computed once, and column widths come from one
// pass over the cells. Its memory stays near the workbook's: each sheet goes to the file once written.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/workbook_file.h"
#include "export/excel_export.h"
#include "export/xlsx_export.h"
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

// This process's resident memory in MiB, with what it freed handed back and its own peak reset to
// it. A child's peak counts the memory of the process that started it as its floor, so a child's
// figure is its own only when it is above this.
double OwnMiBFreed() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

// The peak resident memory of `vantrell-report ARGS` as a whole process, in MiB; its wall-clock
// seconds in `seconds`. Negative when it could not be run or did not end well.
double PeakMiB(const std::vector<std::string>& args, double& seconds) {
  std::vector<std::string> words{VANTRELL_REPORT_PROGRAM};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes
}

// The export's peak memory against the workbook's, both whole processes of vantrell-report on a saved
// workbook: `summary` reads and computes it, `export-xlsx` also writes the spreadsheet. The time shown
// is the export's, start to end; `ratio` is its peak over the workbook's, `file_ratio` over the file.
void ExportMemory(benchmark::State& state) {
  const Bench::WorkbookFile file({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                  static_cast<int>(state.range(2)), static_cast<int>(state.range(3))});
  if (!file.saved()) return state.SkipWithError("cannot save the workbook");
  const std::string output = file.path() + ".xlsx";
  double workbook = 0, exported = 0;
  for (auto _ : state) {
    double seconds = 0;
    const double floor = OwnMiBFreed();
    workbook = PeakMiB({"summary", file.path()}, seconds);
    exported = PeakMiB({"export-xlsx", file.path(), output}, seconds);
    if (workbook < 0 || exported < 0) return state.SkipWithError("vantrell-report failed");
    if (workbook <= floor) return state.SkipWithError("the benchmark's own memory hides the command's peak");
    state.SetIterationTime(seconds);
  }
  const double fileMiB = static_cast<double>(std::filesystem::file_size(file.path())) / (1024.0 * 1024.0);
  state.counters["workbook_MiB"] = workbook;
  state.counters["export_MiB"] = exported;
  state.counters["file_MiB"] = fileMiB;
  state.counters["ratio"] = exported / workbook;
  state.counters["file_ratio"] = exported / fileMiB;
  std::filesystem::remove(output);
}
BENCHMARK(ExportMemory)
    ->Args({1, 1, 10, 400})
    ->Args({1, 1, 10, 1600})
    ->Args({3, 4, 10, 400})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
