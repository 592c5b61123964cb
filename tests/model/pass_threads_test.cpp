// Work shared out among the engine pass's threads: every part runs once, whichever thread runs it, and a
// failure in one part reaches the caller.
#include "model/pass_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "model/errors.h"

using Database::ShareOut;

namespace {

constexpr int kParts = 1000;
constexpr int kFailing = 357;

TEST(PassThreads, EveryPartRunsOnceSharedOutOrNot) {
  for (bool inParallel : {false, true}) {
    std::vector<std::atomic<int>> runs(kParts);
    ShareOut(kParts, inParallel, [&](int part) { ++runs[part]; });
    for (int part = 0; part < kParts; ++part) ASSERT_EQ(runs[part], 1) << "part " << part << ", " << inParallel;
  }
}

TEST(PassThreads, OnOneThreadTheFirstFailureEndsThePartsAtOnce) {
  std::vector<int> order;
  EXPECT_THROW(ShareOut(kParts, false,
                        [&](int part) {
                          order.push_back(part);
                          if (part == kFailing) Database::ThrowNotFound();
                        }),
               Database::ModelError);
  ASSERT_EQ(order.size(), static_cast<std::size_t>(kFailing + 1));
  for (int part = 0; part <= kFailing; ++part) EXPECT_EQ(order[part], part);
}

TEST(PassThreads, SharedOutAFailureReachesTheCallerOnceEveryOtherPartHasRun) {
  std::vector<std::atomic<int>> runs(kParts);
  EXPECT_THROW(ShareOut(kParts, true,
                        [&](int part) {
                          ++runs[part];
                          if (part == kFailing) Database::ThrowNotFound();
                        }),
               Database::ModelError);
  for (int part = 0; part < kParts; ++part) ASSERT_EQ(runs[part], 1) << "part " << part;
}

// Two threads share work out at once (the second finds the threads busy and runs its parts itself), and
// a part shares out work of its own: every part of every piece of work runs once.
TEST(PassThreads, WorkSharedOutFromTwoThreadsAtOnceAndFromWithinAPartAllRuns) {
  std::vector<std::atomic<int>> runs(2 * kParts);
  std::vector<std::atomic<int>> inner(kParts);
  auto shareHalf = [&](int half) {
    ShareOut(kParts, true, [&](int part) {
      ++runs[half * kParts + part];
      if (half == 0 && part % 100 == 0) ShareOut(10, true, [&](int i) { ++inner[part + i]; });
    });
  };
  std::thread other(shareHalf, 1);
  shareHalf(0);
  other.join();
  for (int part = 0; part < 2 * kParts; ++part) ASSERT_EQ(runs[part], 1) << "part " << part;
  for (int part = 0; part < kParts; ++part) ASSERT_EQ(inner[part], part % 100 < 10 ? 1 : 0) << "inner " << part;
}

}  // namespace
