#pragma once
// UndoHistory: the document's undo and redo steps. Every change that marks the document modified
// becomes one step holding where the serialised workbook differs before and after it, so no editing
// command needs to know about undo; the history keeps the serialised workbook of the current state
// (shared with the document's recovery copy) and rebuilds the others from it byte for byte. The marks
// made while a command runs (between the opening and the closing of an UndoHistory::Step) make one
// step named after that command; a mark made outside any command (the statement view's own drag of a
// line) makes a step of its own. A step is named as soon as its command ends, but its differences are
// found once control is back in the event loop, after the repaint of the change, or before anything
// that needs them (the next command, an undo, a save). A dialog that stays open makes a step of its own
// for each change (each save of the item editor), opened before the change is written, so that the
// step still due is recorded from a workbook without it. Display settings (font, size, zoom, the
// graph's series) are no steps: an undo keeps them. Once a step is recorded, the current state's record
// is packed on a thread of its own (CompressedRecord), and the history and the document keep only the
// packed form: a workbook's record is as large as its file, and the packed one a third of that, which
// is kept in an unnamed file of the per-user folder (ChunkFile) where one can be made there.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "app/chunk_file.h"
#include "app/compressed_record.h"
#include "app/record_digest.h"
#include "model/workbook_file.h"

class CMainDoc;

class UndoHistory : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxSteps = 100;
  static constexpr size_t kMaxBytes = 64u * 1024 * 1024;

  using Record = std::shared_ptr<const std::vector<std::uint8_t>>;

  // While one is open, the document's marks belong to the command `name`. Nested steps join the
  // outermost one, unless opened as `ownStep` (each save of the item editor) before the change is
  // written, which closes as a step of its own.
  class Step {
   public:
    Step(UndoHistory& history, const QString& name, bool ownStep = false);
    ~Step();
    Step(const Step&) = delete;
    Step& operator=(const Step&) = delete;

   private:
    UndoHistory& history_;
    QString name_;
    bool ownStep_;
  };

  explicit UndoHistory(CMainDoc& document);
  ~UndoHistory() override;

  // The menu's answers count a step still due as made: a change that proves to change no byte, and
  // so makes no step, is shown as one until it is recorded.
  bool CanUndo() const { return due_ || stack_.canUndo(); }
  bool CanRedo() const { return !due_ && stack_.canRedo(); }
  QString UndoName() const { return due_ ? dueName_ : stack_.undoText(); }
  QString RedoName() const { return due_ ? QString() : stack_.redoText(); }
  // These record a step still due first.
  int Count();
  int Index();
  // True when the workbook is, byte for byte, the one its file holds.
  bool IsClean();
  // Bytes held by the steps, their differences; the current state's serialised workbook is the
  // document's own, which its recovery copy is written from.
  size_t HeldBytes();

  void Undo();
  void Redo();
  // Records the change left pending by a mark made outside any command.
  void Flush();
  // The name of the step a mark outside any command makes ("Move Item" for the view's drag).
  void NameLooseChange(const QString& name) { looseName_ = name; }
  // Empties the history; the limits apply from then on.
  void SetLimits(int maxSteps, size_t maxBytes);
  // Where each step is made: the year tab shown, which an undo or redo of it shows again.
  void SetShownYear(std::function<int()> shownYear) { shownYear_ = std::move(shownYear); }
  // No state of the history is the file's any more (a recovery copy was restored in its place).
  void ForgetSavedState();

  // Waits until the current state's record is packed and the history and the document hold that form.
  void FinishPacking();

  // The menu text of a command as a step name: "&Delete Item  \tAlt+D" gives "Delete Item".
  static QString NameFromMenuText(const QString& menuText);

 signals:
  void stepsChanged();  // a step was recorded, undone, redone or dropped
  void yearShown(int yearIndex);  // an undo or redo brought back a change made on this year's tab

 private:
  class Command;
  class RecordOnDemand;
  struct Change;
  // A state of the workbook: its serialised root record, or once packed that record's packed form, and
  // its "Last Modified:" time.
  struct State {
    Record record;
    std::shared_ptr<const CompressedRecord> packed;
    std::int64_t lastModified = -1;
  };

  void Begin(const QString& name, bool ownStep);
  void End(const QString& name, bool ownStep);
  void OnMarked();
  // The marks so far make a step named `name`, recorded once control is back in the event loop.
  void Close(const QString& name);
  void RecordDue();
  void OnModifiedChanged(bool modified);
  void OnWorkbookReplaced();
  void RecordStep(QString name, int yearIndex);
  void Move(bool undo);
  // Puts back the state before the step (toBefore) or after it: its bytes read in place where the
  // step changed no length, else the whole record rebuilt and read.
  void Restore(const std::shared_ptr<const Change>& change, bool toBefore);
  bool RestoreWhole(const Record& record, const Database::DocumentSettings& settings, bool modified);
  bool IsSavedState(const Database::DocumentSettings& settings, int stackIndex, RecordOnDemand& record);
  // committed_'s record, made first when it was restored in place; null once only its packed form is held.
  Record CommittedRecord();
  // Whether committed_ with these settings is, byte for byte, the file's.
  bool IsCommittedSaved(const Database::DocumentSettings& settings);
  // Packs the committed record in the background, unless a packing is under way; OnPacked takes the result.
  void Pack();
  void OnPacked(const Record& record, std::shared_ptr<const CompressedRecord> packed);
  void DropOldestOverBudget();
  void Reset();
  void StartOver();
  State Current() const;
  void NoteSavedState();

  CMainDoc& document_;
  QUndoStack stack_;
  QTimer dueTimer_;
  State committed_;  // the workbook as the last step left it
  // Makes committed_'s record after a restore in place; the record is made once control is back in the
  // event loop, after the repaint (recordDue_), or sooner when needed.
  std::shared_ptr<RecordOnDemand> committedSource_;
  QTimer recordDue_;
  // The file's state: its record's digest, and its document settings with the time.
  std::optional<std::pair<RecordDigest, Database::DocumentSettings>> saved_;
  std::function<int()> shownYear_ = [] { return -1; };
  QString commandName_;
  QString looseName_ = "Change";
  int depth_ = 0;
  bool pending_ = false;    // marked since the last step was recorded
  bool due_ = false;        // the pending marks make a step whose command has ended
  QString dueName_;
  int dueYear_ = -1;        // the year tab shown when the step's command ended
  bool restoring_ = false;  // the marks of an undo or redo are not new steps
  size_t maxBytes_ = kMaxBytes;
  std::shared_ptr<const CompressedRecord> lastPacked_;  // the newest packed record, whose chunks the next one shares
  std::shared_ptr<ChunkFile> chunkFile_;  // where packed chunks are kept; null: in memory
  std::future<void> packing_;  // last: it runs on the members above
};
