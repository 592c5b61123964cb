#include "app/recovery_writer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <condition_variable>
#include <mutex>

#include "platform/file_reader.h"
#include "tests/support/gui_test.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Holds every copy at its first byte until let go, so that the copies after it have to wait.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool open = false;
  int waiting = 0;
  void Pass() {
    std::unique_lock lock(mutex);
    ++waiting;
    changed.notify_all();
    changed.wait(lock, [this] { return open; });
  }
  void WaitForACopy() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return waiting > 0; });
  }
  void Open() {
    std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
};

class GatedSink : public Platform::ByteSink {
 public:
  GatedSink(const QString& path, Gate& gate) : real_(path), gate_(gate) {}
  bool Write(std::span<const uint8_t> bytes) override {
    gate_.Pass();
    return real_.Write(bytes);
  }
  bool Commit() override { return real_.Commit(); }
  Platform::IoError Error() const override { return real_.Error(); }

 private:
  Platform::ReplacingFileSink real_;
  Gate& gate_;
};

class RecoveryWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { TestSupport::ResetUserState(); }
  static QString Path(const QString& name) { return TestSupport::ScratchFolder() + "/" + name; }
  RecoveryWriter::Copy CopyOf(const QString& target, std::uint8_t state, const QString& replaces = {}) {
    return {target, std::make_unique<GatedSink>(target, gate), replaces, Bytes{state},
            std::make_shared<const Bytes>(Bytes(1000, state))};
  }
  static Bytes Contents(const QString& path) {
    Bytes bytes;
    Platform::ReadWholeFile(path, bytes);
    return bytes;
  }
  Gate gate;
};

// While one copy is written, the newer ones wait in one place: the newest lands, the ones between are
// never written, and the copies they were to replace go once it is in place.
TEST_F(RecoveryWriterTest, ABurstWritesTheFirstAndTheNewestCopy) {
  RecoveryWriter writer;
  const QString target = Path("Shop.cfb-ar");
  QFile(Path("old-1.cfb-ar")).open(QIODevice::WriteOnly);
  QFile(Path("old-2.cfb-ar")).open(QIODevice::WriteOnly);
  writer.Submit(CopyOf(target, 1));
  gate.WaitForACopy();
  writer.Submit(CopyOf(target, 2, Path("old-1.cfb-ar")));
  writer.Submit(CopyOf(target, 3, Path("old-2.cfb-ar")));
  gate.Open();
  writer.Finish();
  EXPECT_EQ(Contents(target), Bytes(1001, 3));
  EXPECT_EQ(gate.waiting, 4) << "two copies of two writes each";
  EXPECT_FALSE(QFile::exists(Path("old-1.cfb-ar")));
  EXPECT_FALSE(QFile::exists(Path("old-2.cfb-ar")));
}

}  // namespace
