#include "app/undo_history.h"

#include <QSignalBlocker>
#include <QUndoCommand>
#include <exception>

#include "app/main_doc.h"
#include "model/workbook_file.h"

namespace {
constexpr const char* kLooseChange = "Change";
}

// One step: the snapshots on either side of a change. Undo and redo only name the snapshot to go
// back to; the history restores it once the stack has moved, when it knows whether that is the
// saved state.
class UndoHistory::Command : public QUndoCommand {
 public:
  Command(UndoHistory& history, const QString& name, std::shared_ptr<const Snapshot> before,
          std::shared_ptr<const Snapshot> after)
      : QUndoCommand(name), history_(history), before_(std::move(before)), after_(std::move(after)) {}

  void undo() override { history_.target_ = before_; }
  // Pushing redoes a step; the change it holds is already made.
  void redo() override {
    if (std::exchange(pushed_, true)) history_.target_ = after_;
  }

  const std::shared_ptr<const Snapshot>& Before() const { return before_; }
  const std::shared_ptr<const Snapshot>& After() const { return after_; }

 private:
  UndoHistory& history_;
  std::shared_ptr<const Snapshot> before_, after_;
  bool pushed_ = false;
};

UndoHistory::Step::Step(UndoHistory& history, const QString& name, bool ownStep)
    : history_(history), name_(name), ownStep_(ownStep) {
  history_.Begin(name_);
}

UndoHistory::Step::~Step() { history_.End(name_, ownStep_); }

UndoHistory::UndoHistory(CMainDoc& document) : document_(document) {
  stack_.setUndoLimit(kMaxSteps);
  looseTimer_.setSingleShot(true);
  looseTimer_.setInterval(0);
  connect(&looseTimer_, &QTimer::timeout, this, [this] {
    if (depth_ == 0) Flush();
  });
  connect(&document_, &CMainDoc::documentChanged, this, [this](const Platform::DocumentChange& change) {
    if (change.replaced) OnWorkbookReplaced();
    if (change.marked) OnMarked();
  });
  connect(&document_, &CMainDoc::modifiedChanged, this, &UndoHistory::OnModifiedChanged);
  committed_ = TakeSnapshot();
}

UndoHistory::~UndoHistory() = default;

QString UndoHistory::NameFromMenuText(const QString& menuText) {
  QString name = menuText.section('\t', 0, 0).remove('&').trimmed();
  if (name.endsWith("...")) name.chop(3);
  return name;
}

size_t UndoHistory::HeldBytes() const {
  if (stack_.count() == 0) return 0;
  size_t total = static_cast<const Command*>(stack_.command(0))->Before()->bytes.size();
  for (int i = 0; i < stack_.count(); ++i)
    total += static_cast<const Command*>(stack_.command(i))->After()->bytes.size();
  return total;
}

void UndoHistory::Begin(const QString& name) {
  if (depth_++ > 0) return;
  Flush();
  commandName_ = name;
}

void UndoHistory::End(const QString& name, bool ownStep) {
  --depth_;
  if (ownStep && depth_ > 0) {
    if (pending_) Record(name);
  } else if (depth_ == 0) {
    if (pending_) Record(commandName_);
    commandName_.clear();
    looseName_ = kLooseChange;
  }
}

void UndoHistory::OnMarked() {
  if (restoring_) return;
  pending_ = true;
  if (depth_ == 0) looseTimer_.start();
}

void UndoHistory::Flush() {
  if (!pending_) return;
  Record(looseName_);
}

// A save has made the current state the saved one.
void UndoHistory::OnModifiedChanged(bool modified) {
  if (restoring_ || modified) return;
  Flush();
  stack_.setClean();
  emit stepsChanged();
}

// A workbook opened or created has no history.
void UndoHistory::OnWorkbookReplaced() {
  Reset();
  committed_ = TakeSnapshot();
  emit stepsChanged();
}

void UndoHistory::Record(QString name) {
  pending_ = false;
  looseTimer_.stop();
  if (depth_ == 0) looseName_ = kLooseChange;
  std::shared_ptr<const Snapshot> current = TakeSnapshot();
  if (!current || !committed_) {
    // A workbook that cannot be serialized cannot be restored either: the history starts over.
    Reset();
    committed_ = current;
    emit stepsChanged();
    return;
  }
  if (current->bytes == committed_->bytes) {
    // Marked without a change: still modified, so the saved state is no longer this one.
    if (document_.IsModified() && stack_.isClean()) stack_.resetClean();
    committed_ = current;
    emit stepsChanged();
    return;
  }
  stack_.push(new Command(*this, name.isEmpty() ? QString(kLooseChange) : name, committed_, current));
  committed_ = current;
  DropOldestOverBudget();
  emit stepsChanged();
}

void UndoHistory::Undo() {
  Flush();
  if (!stack_.canUndo()) return;
  stack_.undo();
  Restore(std::exchange(target_, nullptr));
}

void UndoHistory::Redo() {
  Flush();
  if (!stack_.canRedo()) return;
  stack_.redo();
  Restore(std::exchange(target_, nullptr));
}

// Back at the saved state the document is no longer modified; anywhere else it is, and its
// recovery copy is rewritten as for any edit.
void UndoHistory::Restore(const std::shared_ptr<const Snapshot>& target) {
  if (!target) return;
  Database::CPERT workbook;
  Database::DocumentSettings settings = document_.Settings();
  Database::ReadResult result;
  try {
    result = Database::ReadWorkbook(target->bytes, settings, workbook);
  } catch (const std::exception&) {
    result.status = Database::ReadStatus::FormatError;
  }
  if (result.status != Database::ReadStatus::Ok) {
    // Cannot happen for bytes this program wrote; should it, nothing is changed and no step is kept.
    Reset();
    committed_ = TakeSnapshot();
    emit stepsChanged();
    return;
  }
  settings.lastModified = target->lastModified;
  restoring_ = true;
  document_.RestoreContents(std::move(workbook), settings, !stack_.isClean());
  restoring_ = false;
  committed_ = target;
  emit stepsChanged();
}

// QUndoStack drops the oldest steps past its count limit itself; past the byte limit the
// remaining steps are pushed again onto an emptied stack. The newest step always stays.
void UndoHistory::DropOldestOverBudget() {
  if (HeldBytes() <= maxBytes_ || stack_.count() <= 1) return;
  std::vector<const Command*> kept;
  for (int i = 0; i < stack_.count(); ++i) kept.push_back(static_cast<const Command*>(stack_.command(i)));
  size_t held = HeldBytes();
  size_t first = 0;
  while (held > maxBytes_ && kept.size() - first > 1) {
    held -= kept[first]->Before()->bytes.size();
    ++first;
  }
  std::vector<Command*> rebuilt;
  for (size_t i = first; i < kept.size(); ++i)
    rebuilt.push_back(new Command(*this, kept[i]->text(), kept[i]->Before(), kept[i]->After()));
  // Only called right after a push, so every step is an undo step.
  const int clean = stack_.cleanIndex() - static_cast<int>(first);
  QSignalBlocker blocker(stack_);
  stack_.clear();
  for (Command* command : rebuilt) stack_.push(command);
  if (clean >= 0) {
    const int index = stack_.index();
    stack_.setIndex(clean);
    stack_.setClean();
    stack_.setIndex(index);
  } else {
    stack_.resetClean();
  }
  target_ = nullptr;
}

void UndoHistory::SetLimits(int maxSteps, size_t maxBytes) {
  Reset();
  stack_.setUndoLimit(maxSteps);
  maxBytes_ = maxBytes;
}

void UndoHistory::Reset() {
  stack_.clear();
  pending_ = false;
  looseTimer_.stop();
  looseName_ = kLooseChange;
  target_ = nullptr;
}

std::shared_ptr<const UndoHistory::Snapshot> UndoHistory::TakeSnapshot() const {
  Database::DocumentSettings settings = document_.Settings();
  auto snapshot = std::make_shared<Snapshot>();
  snapshot->lastModified = settings.lastModified;
  settings.lastModified = -1;
  try {
    snapshot->bytes = Database::WriteWorkbook(settings, document_.Workbook());
  } catch (const std::exception&) {
    return nullptr;
  }
  return snapshot;
}
