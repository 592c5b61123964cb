#pragma once
// RecoveryWriter: writes the auto-recovery copies on a thread of its own, so that a change never waits
// for the disk. A copy handed over while another is being written waits; a newer one takes the
// waiting one's place, so a burst of changes makes one more write and the newest state is the one that
// lands. Every copy goes through a sink that puts it in place whole or not at all, so a process killed
// at any moment leaves the older copy or the newer one.
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/compressed_record.h"
#include "platform/byte_sink.h"

class RecoveryWriter {
 public:
  struct Copy {
    QString target;
    std::unique_ptr<Platform::ByteSink> sink;  // opened on the caller's thread, for the target
    QString replaces;                          // an earlier copy under another name, removed once this one is in place
    std::vector<std::uint8_t> front;           // the wrapper, the header and the document settings
    std::shared_ptr<const std::vector<std::uint8_t>> root;  // the workbook's root record, shared with the undo step
    // The same record packed, in place of `root` once the undo history has packed it.
    std::shared_ptr<const CompressedRecord> packed = nullptr;
  };

  RecoveryWriter();
  // Finishes the copy being written; one still waiting is dropped.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  void Submit(Copy copy);
  // Drops the waiting copy and waits for the one being written. Gives the copies that were to be
  // removed but are still there (their replacement failed or never came), for the caller to remove.
  std::vector<QString> Cancel();
  // Waits until every copy handed over is in place or has failed.
  void Finish();

 private:
  void Run();
  static bool Write(Copy& copy);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Copy> waiting_;
  std::vector<QString> leftOver_;  // earlier copies still to remove
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it runs on the members above
};
