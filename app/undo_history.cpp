#include "app/undo_history.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QUndoCommand>
#include <exception>
#include <malloc.h>

#include "app/byte_difference.h"
#include "app/main_doc.h"
#include "model/record_index.h"
#include "platform/file_names.h"

namespace {
constexpr const char* kLooseChange = "Change";
}

// What one step changed, shared by the commands that stand for it when the stack is rebuilt.
struct UndoHistory::Change {
  ByteDifference difference;
  std::int64_t lastModifiedBefore, lastModifiedAfter;
  int yearIndex;
};

// One step. Undo and redo only say which way to go; the history rebuilds the state once the stack
// has moved.
class UndoHistory::Command : public QUndoCommand {
 public:
  Command(UndoHistory& history, const QString& name, std::shared_ptr<const Change> change)
      : QUndoCommand(name), history_(history), change_(std::move(change)) {}

  void undo() override { history_.Restore(change_, true); }
  // Pushing redoes a step; the change it holds is already made.
  void redo() override {
    if (std::exchange(pushed_, true)) history_.Restore(change_, false);
  }

  const std::shared_ptr<const Change>& Held() const { return change_; }

 private:
  UndoHistory& history_;
  std::shared_ptr<const Change> change_;
  bool pushed_ = false;
};

// The record of a state that an undo or redo goes to, made from the record of the state it leaves (or
// how to make that one) and the step's difference when first asked for.
class UndoHistory::RecordOnDemand {
 public:
  RecordOnDemand(const State& from, std::shared_ptr<RecordOnDemand> fromOnDemand, std::shared_ptr<const Change> change,
                 bool toBefore)
      : from_(from.record),
        fromPacked_(from.packed),
        fromOnDemand_(std::move(fromOnDemand)),
        change_(std::move(change)),
        toBefore_(toBefore) {}

  Record Get() {
    if (made_ || !change_) return made_;
    const Record from = from_ ? from_ : fromOnDemand_ ? fromOnDemand_->Get() : nullptr;
    const ByteDifference& difference = change_->difference;
    if (from) {
      made_ = std::make_shared<const std::vector<std::uint8_t>>(toBefore_ ? difference.Before(*from)
                                                                          : difference.After(*from));
    } else if (fromPacked_) {
      // Made in the buffer the packed record is unpacked into.
      made_ = std::make_shared<const std::vector<std::uint8_t>>(toBefore_ ? difference.BeforeIn(fromPacked_->Bytes())
                                                                          : difference.AfterIn(fromPacked_->Bytes()));
    }
    from_.reset();
    fromPacked_.reset();
    fromOnDemand_.reset();
    change_.reset();
    return made_;
  }

 private:
  Record from_;
  std::shared_ptr<const CompressedRecord> fromPacked_;
  std::shared_ptr<RecordOnDemand> fromOnDemand_;
  std::shared_ptr<const Change> change_;
  bool toBefore_;
  Record made_;
};

UndoHistory::Step::Step(UndoHistory& history, const QString& name, bool ownStep)
    : history_(history), name_(name), ownStep_(ownStep) {
  history_.Begin(name_, ownStep_);
}

UndoHistory::Step::~Step() { history_.End(name_, ownStep_); }

UndoHistory::UndoHistory(CMainDoc& document) : document_(document) {
  stack_.setUndoLimit(kMaxSteps);
  // Posted events, the repaint among them, go before a timer that is due: the step's serialisation
  // follows the repaint of its change.
  dueTimer_.setSingleShot(true);
  dueTimer_.setInterval(0);
  connect(&dueTimer_, &QTimer::timeout, this, &UndoHistory::RecordDue);
  recordDue_.setSingleShot(true);
  recordDue_.setInterval(0);
  connect(&recordDue_, &QTimer::timeout, this, &UndoHistory::CommittedRecord);
  connect(&document_, &CMainDoc::documentChanged, this, [this](const Platform::DocumentChange& change) {
    if (change.replaced) OnWorkbookReplaced();
    // A display setting alone changes no figure and is no step.
    if (change.marked && change.figures) OnMarked();
  });
  connect(&document_, &CMainDoc::modifiedChanged, this, &UndoHistory::OnModifiedChanged);
  committed_ = Current();
  NoteSavedState();
  Pack();
}

UndoHistory::~UndoHistory() {
  if (packing_.valid()) packing_.wait();
}

QString UndoHistory::NameFromMenuText(const QString& menuText) {
  QString name = menuText.section('\t', 0, 0).remove('&').trimmed();
  if (name.endsWith("...")) name.chop(3);
  return name;
}

int UndoHistory::Count() {
  RecordDue();
  return stack_.count();
}

int UndoHistory::Index() {
  RecordDue();
  return stack_.index();
}

bool UndoHistory::IsClean() {
  RecordDue();
  return IsCommittedSaved(document_.Settings());
}

// The settings are compared first: they differ in the time of any state but the file's, and the
// digest then need not be made.
bool UndoHistory::IsCommittedSaved(const Database::DocumentSettings& settings) {
  if (!saved_ || saved_->second != settings) return false;
  if (const Record committed = CommittedRecord()) return saved_->first == RecordDigest::Of(*committed);
  return committed_.packed && saved_->first == committed_.packed->Digest();
}

void UndoHistory::Pack() {
  if (packing_.valid() || !committed_.record) return;
  // The chunks go to a file of their own in the per-user folder, on disk rather than in memory; where
  // none can be made there they stay in memory.
  const QString& folder = document_.Services().perUserFolder;
  if (!chunkFile_ && !folder.isEmpty()) chunkFile_ = ChunkFile::Open(Platform::LocalPath(folder));
  packing_ = std::async(std::launch::async, [this, record = committed_.record, basis = lastPacked_,
                                             file = chunkFile_]() mutable {
    std::shared_ptr<const CompressedRecord> packed;
    try {
      packed = std::make_shared<const CompressedRecord>(CompressedRecord::Of(*record, basis.get(), file));
    } catch (const std::exception&) {
      // Left as it is: the record stays whole.
    }
    // Let go of the basis here, before the history's trim, or its chunks could be freed after it.
    basis.reset();
    QMetaObject::invokeMethod(this, [this, record, packed] { OnPacked(record, packed); }, Qt::QueuedConnection);
  });
}

// Taken only while the record packed is still the committed one; a newer one is packed next.
void UndoHistory::OnPacked(const Record& record, std::shared_ptr<const CompressedRecord> packed) {
  packing_ = {};
  if (packed && !committedSource_ && committed_.record == record) {
    committed_.record.reset();
    committed_.packed = packed;
    lastPacked_ = packed;
    document_.ReleaseRootRecord(record, std::move(packed));
    // The blocks a change freed (the record before, the differences' working copies) lie between blocks
    // still in use, and the allocator hands such pages back to the system only when asked.
    malloc_trim(0);
  }
  Pack();
}

void UndoHistory::FinishPacking() {
  CommittedRecord();
  while (packing_.valid()) {
    packing_.wait();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  }
}

size_t UndoHistory::HeldBytes() {
  RecordDue();
  size_t total = 0;
  for (int i = 0; i < stack_.count(); ++i)
    total += static_cast<const Command*>(stack_.command(i))->Held()->difference.HeldBytes();
  return total;
}

void UndoHistory::Begin(const QString& name, bool ownStep) {
  if (depth_++ > 0) {
    // A dialog opens the step of each change before it writes it, so the one before is recorded first
    // from a workbook that does not hold this one yet.
    if (ownStep) RecordDue();
    return;
  }
  Flush();
  commandName_ = name;
}

void UndoHistory::End(const QString& name, bool ownStep) {
  --depth_;
  if (ownStep && depth_ > 0) {
    if (pending_) Close(name);
  } else if (depth_ == 0) {
    // The last step a dialog made within the command keeps its own name.
    if (pending_ && !due_) Close(commandName_);
    commandName_.clear();
    looseName_ = kLooseChange;
  }
}

void UndoHistory::OnMarked() {
  if (restoring_) return;
  pending_ = true;
  if (depth_ == 0) {
    if (!due_) Close(looseName_);
    looseName_ = kLooseChange;
  }
}

void UndoHistory::Close(const QString& name) {
  due_ = true;
  dueName_ = name.isEmpty() ? QString(kLooseChange) : name;
  dueYear_ = shownYear_();
  dueTimer_.start();
  emit stepsChanged();
}

void UndoHistory::RecordDue() {
  if (due_) Flush();
}

void UndoHistory::Flush() {
  if (!pending_) return;
  if (due_)
    RecordStep(dueName_, dueYear_);
  else
    RecordStep(looseName_, shownYear_());
}

// A save has made the current state the file's.
void UndoHistory::OnModifiedChanged(bool modified) {
  if (restoring_ || modified) return;
  Flush();
  NoteSavedState();
  emit stepsChanged();
}

// A workbook opened or created has no history; unless modified, it is its file's.
void UndoHistory::OnWorkbookReplaced() {
  StartOver();
  if (!document_.IsModified()) NoteSavedState();
  emit stepsChanged();
}

void UndoHistory::ForgetSavedState() {
  saved_.reset();
  stack_.resetClean();
  emit stepsChanged();
}

// The stack's clean index marks the file's state, which a restore then knows without comparing bytes.
void UndoHistory::NoteSavedState() {
  const Record record = document_.RootRecord();
  if (record)
    saved_.emplace(RecordDigest::Of(*record), document_.Settings());
  else
    saved_.reset();
  stack_.setClean();
}

void UndoHistory::RecordStep(QString name, int yearIndex) {
  pending_ = false;
  due_ = false;
  dueTimer_.stop();
  State current = Current();
  const Record committed = CommittedRecord();
  if (!current.record || (!committed && !committed_.packed)) {
    // A workbook that cannot be serialized cannot be restored either: the history starts over.
    StartOver();
    emit stepsChanged();
    return;
  }
  ByteDifference difference = committed ? ByteDifference::Between(*committed, *current.record)
                                        : committed_.packed->DifferenceTo(*current.record);
  if (difference.Empty()) {
    // Marked without a change: the time moved on, which the next step starts from.
    committed_ = std::move(current);
    Pack();
    emit stepsChanged();
    return;
  }
  auto change = std::make_shared<const Change>(
      Change{std::move(difference), committed_.lastModified, current.lastModified, yearIndex});
  committed_ = std::move(current);
  stack_.push(new Command(*this, name.isEmpty() ? QString(kLooseChange) : name, std::move(change)));
  DropOldestOverBudget();
  Pack();
  emit stepsChanged();
}

void UndoHistory::Undo() { Move(true); }

void UndoHistory::Redo() { Move(false); }

void UndoHistory::Move(bool undo) {
  Flush();
  if (undo ? !stack_.canUndo() : !stack_.canRedo()) return;
  if (undo)
    stack_.undo();
  else
    stack_.redo();
  emit stepsChanged();
}

// Back at the file's state the document is no longer modified; anywhere else it is, and its
// recovery copy is rewritten as for any edit. The display settings stay as they are.
void UndoHistory::Restore(const std::shared_ptr<const Change>& change, bool toBefore) {
  Database::DocumentSettings settings = document_.Settings();
  settings.lastModified = toBefore ? change->lastModifiedBefore : change->lastModifiedAfter;
  auto target = std::make_shared<RecordOnDemand>(committed_, committedSource_, change, toBefore);
  const bool modified = !IsSavedState(settings, stack_.index() + (toBefore ? -1 : 1), *target);
  restoring_ = true;
  const auto record = [target] { return target->Get(); };
  const bool inPlace = !change->difference.MovesBytes() &&
                       document_.RestoreInPlace(change->difference.Patches(toBefore), settings, modified, record);
  const bool restored = inPlace || RestoreWhole(target->Get(), settings, modified);
  restoring_ = false;
  if (!restored) {
    // Cannot happen for bytes this program wrote; should it, nothing is changed and no step is kept.
    QTimer::singleShot(0, this, [this] {
      StartOver();
      emit stepsChanged();
    });
    return;
  }
  committed_ = {nullptr, nullptr, settings.lastModified};
  committedSource_ = std::move(target);
  recordDue_.start();
  if (change->yearIndex >= 0) emit yearShown(change->yearIndex);
}

bool UndoHistory::RestoreWhole(const Record& record, const Database::DocumentSettings& settings, bool modified) {
  if (!record) return false;
  Database::CPERT workbook;
  auto index = std::make_shared<Database::RecordIndex>();
  try {
    if (Database::ReadRootRecord(*record, workbook, index.get()).status != Database::ReadStatus::Ok) return false;
  } catch (const std::exception&) {
    return false;
  }
  document_.RestoreContents(std::move(workbook), settings, modified, record, std::move(index));
  return true;
}

// Whether a state is the file's: its settings, and its bytes. At the stack's clean index they are the
// file's by construction; elsewhere only a state stamped with the file's time can be, and its record
// tells.
bool UndoHistory::IsSavedState(const Database::DocumentSettings& settings, int stackIndex, RecordOnDemand& record) {
  if (!saved_ || saved_->second != settings) return false;
  if (stack_.cleanIndex() == stackIndex) return true;
  const Record made = record.Get();
  return made && saved_->first == RecordDigest::Of(*made);
}

UndoHistory::Record UndoHistory::CommittedRecord() {
  recordDue_.stop();
  if (committedSource_) {
    committed_.record = std::exchange(committedSource_, nullptr)->Get();
    Pack();
  }
  return committed_.record;
}

// QUndoStack drops the oldest steps past its count limit itself; past the byte limit the
// remaining steps are pushed again onto an emptied stack. The newest step always stays.
void UndoHistory::DropOldestOverBudget() {
  size_t held = HeldBytes();
  if (held <= maxBytes_ || stack_.count() <= 1) return;
  std::vector<std::pair<QString, std::shared_ptr<const Change>>> kept;
  for (int i = 0; i < stack_.count(); ++i) {
    const auto* command = static_cast<const Command*>(stack_.command(i));
    kept.emplace_back(command->text(), command->Held());
  }
  size_t first = 0;
  while (held > maxBytes_ && kept.size() - first > 1) {
    held -= kept[first].second->difference.HeldBytes();
    ++first;
  }
  const QSignalBlocker blocker(stack_);
  stack_.clear();
  for (size_t i = first; i < kept.size(); ++i) stack_.push(new Command(*this, kept[i].first, kept[i].second));
  // Pushed again, the steps lose the file's place among them; the bytes tell it from then on.
  stack_.resetClean();
}

void UndoHistory::SetLimits(int maxSteps, size_t maxBytes) {
  StartOver();
  stack_.setUndoLimit(maxSteps);
  maxBytes_ = maxBytes;
}

// No steps, and the next one starts from the workbook as it is now, a change still pending included.
void UndoHistory::StartOver() {
  Reset();
  committed_ = Current();
  Pack();
}

void UndoHistory::Reset() {
  stack_.clear();
  stack_.resetClean();
  committedSource_.reset();
  recordDue_.stop();
  pending_ = false;
  due_ = false;
  dueTimer_.stop();
  looseName_ = kLooseChange;
}

UndoHistory::State UndoHistory::Current() const {
  return {document_.RootRecord(), nullptr, document_.Settings().lastModified};
}
