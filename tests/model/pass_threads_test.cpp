// Work shared out among the engine pass's threads: every part runs once, whichever thread runs it, and a
// failure in one part reaches the caller.
#include "model/pass_threads.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <vector>

#include "model/errors.h"

using Database::ShareOut;

namespace {

constexpr int kParts = 1000;
constexpr int kFailing = 357;

// As many threads as a pass takes, even on a machine of one processor, so that the parts are shared
// out wherever the test runs.
class PassThreads : public ::testing::Test {
 protected:
  void SetUp() override { omp_set_num_threads(Database::kMostPassThreads); }
  void TearDown() override { omp_set_num_threads(threads_); }

 private:
  int threads_ = omp_get_max_threads();
};

TEST_F(PassThreads, EveryPartRunsOnceSharedOutOrNot) {
  for (bool inParallel : {false, true}) {
    std::vector<std::atomic<int>> runs(kParts);
    ShareOut(kParts, inParallel, [&](int part) { ++runs[part]; });
    for (int part = 0; part < kParts; ++part) ASSERT_EQ(runs[part], 1) << "part " << part << ", " << inParallel;
  }
}

TEST_F(PassThreads, OnOneThreadTheFirstFailureEndsThePartsAtOnce) {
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

TEST_F(PassThreads, SharedOutAFailureReachesTheCallerOnceEveryOtherPartHasRun) {
  std::vector<std::atomic<int>> runs(kParts);
  EXPECT_THROW(ShareOut(kParts, true,
                        [&](int part) {
                          ++runs[part];
                          if (part == kFailing) Database::ThrowNotFound();
                        }),
               Database::ModelError);
  for (int part = 0; part < kParts; ++part) ASSERT_EQ(runs[part], 1) << "part " << part;
}

}  // namespace
