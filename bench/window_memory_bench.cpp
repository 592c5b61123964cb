// The window's resident memory after two changes against the peak of `vantrell-report statement` on the
// same generated workbook, in one run. Each side runs in a process of its own, so that neither counts
// the other's pages nor the generator's: the workbook is saved by one child, the statement command runs
// as another (its peak is the kernel's maximum resident size of that child), and a third builds the
// application with its window, opens the file, hides two lines as Hide Item does, each a step of its
// own, lets the event loop finish the work that follows a change and the recovery copy land, and reads
// its VmRSS and VmHWM. The window uses the platform in QT_QPA_PLATFORM, offscreen when there is no
// display; HOME points at a folder of the run's own, so that no profile or recovery copy is touched.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "app/line_commands.h"
#include "app/undo_history.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "bench/workbook_generator.h"
#include "model/line_types.h"
#include "model/workbook_file.h"
#include "platform/console_prompts.h"
#include "platform/file_dialogs.h"
#include "tools/report/workbook_io.h"

namespace {

namespace fs = std::filesystem;

Bench::WorkbookShape ShapeOf(const benchmark::State& state) {
  return {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
          static_cast<int>(state.range(3))};
}

// Runs `work` in a child process; its exit status, or -1 when it did not end normally.
int InChild(const std::function<int()>& work, rusage* usage = nullptr) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) ::_exit(work());
  int status = 0;
  rusage ignored{};
  if (child < 0 || ::wait4(child, &status, 0, usage ? usage : &ignored) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Kibibytes of a "Vm...:" line of /proc/self/status.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}

// Lets the event loop run what a change left due (the step's differences, the recovery copy, the packing
// of the record) until the copy is on disk and the record packed.
void RunUntilIdle(CVantrellBasDoc& document) {
  for (int round = 0; round < 10; ++round) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    document.History().FinishPacking();
    document.FinishRecoveryCopy();
  }
}

// The line at `position` among the incomes of the first year shown, hidden in that year alone; false
// when nothing changed.
bool Hide(CVantrellBasDoc& document, int position) {
  Database::CObjectAddress line;
  line.year = 0;
  line.lineType = Database::kIncome;
  line.linePosition = position;
  UndoHistory::Step step(document.History(), "Hide Item");
  return HideDocumentLine(document, line, Dialog::Years::Current) > 0;
}

struct WindowMemory {
  long openedKiB = -1, rssKiB = -1, peakKiB = -1;
};

// The window's side, in the child: resident memory once the file is open, and after the two changes.
int MeasureWindow(const std::string& path, const fs::path& home, const fs::path& report) {
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
  ::unsetenv("XDG_DATA_HOME");
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char name[] = "window_memory_bench";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  Platform::ConsolePrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  AppServices services;
  services.prompts = &prompts;
  services.fileDialogs = &fileDialogs;
  services.chooseRegion = [](int preset) { return preset; };
  services.registerFileType = false;
  services.runUpdateCheck = [] { return false; };
  CVantrellApp app(services);
  if (!app.InitInstance({QString::fromStdString(path)})) return 1;
  CVantrellBasDoc& document = *app.Document();
  RunUntilIdle(document);
  WindowMemory memory;
  memory.openedKiB = StatusKiB("VmRSS");
  for (const int position : {0, 1}) {
    if (!Hide(document, position)) return 2;
    RunUntilIdle(document);
  }
  memory.rssKiB = StatusKiB("VmRSS");
  memory.peakKiB = StatusKiB("VmHWM");
  std::ofstream(report) << memory.openedKiB << ' ' << memory.rssKiB << ' ' << memory.peakKiB << '\n';
  return 0;
}

void BM_WindowMemoryAfterTwoChanges(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("window-memory-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder / "home");
  const std::string path = (folder / "workbook.cfb").string();
  const Bench::WorkbookShape shape = ShapeOf(state);
  const int saved = InChild([&] {
    std::ostringstream err;
    return Report::SaveFile(path, Database::WriteWorkbook({}, Bench::GenerateWorkbook(shape)), err) ? 0 : 1;
  });
  WindowMemory window;
  double statementKiB = 0;
  const char* failed = saved != 0 ? "cannot save the workbook" : nullptr;
  for (auto _ : state) {
    if (failed) break;
    rusage usage{};
    const int statement = InChild(
        [&] {
          std::freopen("/dev/null", "w", stdout);
          ::execl(VANTRELL_REPORT, VANTRELL_REPORT, "statement", path.c_str(), static_cast<char*>(nullptr));
          return 127;
        },
        &usage);
    if (statement != 0) {
      failed = "the statement command failed";
      break;
    }
    statementKiB = static_cast<double>(usage.ru_maxrss);
    if (InChild([&] { return MeasureWindow(path, folder / "home", folder / "window.txt"); }) != 0) {
      failed = "the window did not open the workbook and make two steps";
      break;
    }
    std::ifstream(folder / "window.txt") >> window.openedKiB >> window.rssKiB >> window.peakKiB;
  }
  fs::remove_all(folder);
  if (failed) return state.SkipWithError(failed);
  const double MiB = 1024;
  state.counters["statement_peak_MiB"] = statementKiB / MiB;
  state.counters["window_opened_MiB"] = static_cast<double>(window.openedKiB) / MiB;
  state.counters["window_rss_MiB"] = static_cast<double>(window.rssKiB) / MiB;
  state.counters["window_peak_MiB"] = static_cast<double>(window.peakKiB) / MiB;
  state.counters["rss_over_statement"] = static_cast<double>(window.rssKiB) / statementKiB;
  state.counters["peak_over_statement"] = static_cast<double>(window.peakKiB) / statementKiB;
}
BENCHMARK(BM_WindowMemoryAfterTwoChanges)
    ->Args({3, 4, 10, 400})
    ->Args({3, 4, 10, 2830})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
