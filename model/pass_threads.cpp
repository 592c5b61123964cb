#include "model/pass_threads.h"

#include <omp.h>

#include <algorithm>
#include <exception>

namespace Database {

void ShareOutParts(int count, bool inParallel, void (*part)(void* work, int index), void* work) {
  const int threads = std::min(kMostPassThreads, omp_get_max_threads());
  if (!inParallel || count < 2 || threads < 2) {
    for (int i = 0; i < count; ++i) part(work, i);
    return;
  }
  std::exception_ptr failure;
#pragma omp parallel for schedule(dynamic) num_threads(threads)
  for (int i = 0; i < count; ++i) {
    try {
      part(work, i);
    } catch (...) {
#pragma omp critical(pass_failure)
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace Database
