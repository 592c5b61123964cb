#pragma once
// UndoHistory: the document's undo and redo steps. Every change that marks the document modified
// becomes one step holding where the serialised workbook differs before and after it, so no editing
// command needs to know about undo; the history keeps the serialised workbook of the current state
// (shared with the document's recovery copy) and rebuilds the others from it byte for byte. The marks
// made while a command runs (between the opening and the closing of an UndoHistory::Step) make one
// step named after that command; a mark made outside any command (the statement view's own drag of a
// line) makes its step once control is back in the event loop, when the change it announced is
// complete. Display settings (font, size, zoom, the graph's series) are no steps: an undo keeps them.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/workbook_file.h"

class CMainDoc;

class UndoHistory : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxSteps = 100;
  static constexpr size_t kMaxBytes = 64u * 1024 * 1024;

  using Record = std::shared_ptr<const std::vector<std::uint8_t>>;

  // While one is open, the document's marks belong to the command `name`. Nested steps join the
  // outermost one, unless opened as `ownStep` (each save of the item editor), which closes as a
  // step of its own.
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

  bool CanUndo() const { return stack_.canUndo(); }
  bool CanRedo() const { return stack_.canRedo(); }
  QString UndoName() const { return stack_.undoText(); }
  QString RedoName() const { return stack_.redoText(); }
  int Count() const { return stack_.count(); }
  int Index() const { return stack_.index(); }
  // True when the workbook is, byte for byte, the one its file holds.
  bool IsClean() const;
  // Bytes held by the steps, their differences; the current state's serialised workbook is the
  // document's own, which its recovery copy is written from.
  size_t HeldBytes() const;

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

  // The menu text of a command as a step name: "&Delete Item  \tAlt+D" gives "Delete Item".
  static QString NameFromMenuText(const QString& menuText);

 signals:
  void stepsChanged();  // a step was recorded, undone, redone or dropped
  void yearShown(int yearIndex);  // an undo or redo brought back a change made on this year's tab

 private:
  class Command;
  struct Change;
  // A state of the workbook: its serialised root record and its "Last Modified:" time.
  struct State {
    Record record;
    std::int64_t lastModified = -1;
  };

  void Begin(const QString& name);
  void End(const QString& name, bool ownStep);
  void OnMarked();
  void OnModifiedChanged(bool modified);
  void OnWorkbookReplaced();
  void RecordStep(QString name);
  void Move(bool undo);
  void Restore(State target, int yearIndex);
  void DropOldestOverBudget();
  void Reset();
  State Current() const;
  void NoteSavedState();

  CMainDoc& document_;
  QUndoStack stack_;
  QTimer looseTimer_;
  State committed_;  // the workbook as the last step left it
  // The file's state: its record, and its document settings with the time.
  std::optional<std::pair<Record, Database::DocumentSettings>> saved_;
  std::function<int()> shownYear_ = [] { return -1; };
  QString commandName_;
  QString looseName_ = "Change";
  int depth_ = 0;
  bool pending_ = false;    // marked since the last step was recorded
  bool restoring_ = false;  // the marks of an undo or redo are not new steps
  size_t maxBytes_ = kMaxBytes;
};
