#include "app/recovery_writer.h"

#include <algorithm>

#include "platform/file_names.h"

RecoveryWriter::RecoveryWriter() : thread_([this] { Run(); }) {}

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.reset();
  }
  changed_.notify_all();
  thread_.join();
}

void RecoveryWriter::Submit(Copy copy) {
  {
    std::lock_guard lock(mutex_);
    // The copy it replaces never reached the disk, so what that one was to remove is still to go.
    if (waiting_ && !waiting_->replaces.isEmpty() && copy.replaces != waiting_->replaces)
      leftOver_.push_back(waiting_->replaces);
    waiting_ = std::move(copy);
  }
  changed_.notify_all();
}

std::vector<QString> RecoveryWriter::Cancel() {
  std::unique_lock lock(mutex_);
  if (waiting_ && !waiting_->replaces.isEmpty()) leftOver_.push_back(waiting_->replaces);
  waiting_.reset();
  changed_.wait(lock, [this] { return !busy_; });
  return std::exchange(leftOver_, {});
}

void RecoveryWriter::Finish() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_ && !waiting_; });
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || waiting_; });
    if (stopping_) return;
    Copy copy = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    const bool written = Write(copy);
    // The earlier copy goes only once the new one is whole; a failed write keeps it, for the next copy
    // or the end of the document to remove.
    if (written && !copy.replaces.isEmpty()) Platform::RemoveFile(copy.replaces);
    copy.sink.reset();
    lock.lock();
    if (written) {
      for (const QString& old : leftOver_)
        if (old != copy.target) Platform::RemoveFile(old);
      leftOver_.clear();
    } else if (!copy.replaces.isEmpty() &&
               std::find(leftOver_.begin(), leftOver_.end(), copy.replaces) == leftOver_.end()) {
      leftOver_.push_back(copy.replaces);
    }
    busy_ = false;
    changed_.notify_all();
  }
}

bool RecoveryWriter::Write(Copy& copy) {
  if (!copy.sink->Write(copy.front)) return false;
  const bool whole = copy.root ? copy.sink->Write(*copy.root)
                               : copy.packed->ForEachChunk([&copy](std::span<const std::uint8_t> piece) {
                                   return copy.sink->Write(piece);
                                 });
  return whole && copy.sink->Commit();
}
