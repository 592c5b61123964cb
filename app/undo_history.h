#pragma once
// UndoHistory: the document's undo and redo steps. Every change that marks the document modified
// becomes one step holding the serialized workbook before and after it, so no editing command needs
// to know about undo. The marks made while a command runs (between the opening and the closing of
// an UndoHistory::Step) make one step named after that command; a mark made outside any command
// (the statement view's own drag of a line) makes its step once control is back in the event loop,
// when the change it announced is complete.
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>
#include <cstdint>
#include <memory>
#include <vector>

class CMainDoc;

class UndoHistory : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxSteps = 100;
  static constexpr size_t kMaxBytes = 64u * 1024 * 1024;

  // The workbook as serialized, its "Last Modified:" time kept apart so that a mark alone is no change.
  struct Snapshot {
    std::vector<std::uint8_t> bytes;
    std::int64_t lastModified = -1;
  };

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
  bool IsClean() const { return stack_.isClean(); }
  // Bytes held by the steps: every snapshot once, as consecutive steps share theirs.
  size_t HeldBytes() const;

  void Undo();
  void Redo();
  // Records the change left pending by a mark made outside any command.
  void Flush();
  // The name of the step a mark outside any command makes ("Move Item" for the view's drag).
  void NameLooseChange(const QString& name) { looseName_ = name; }
  // Empties the history; the limits apply from then on.
  void SetLimits(int maxSteps, size_t maxBytes);

  // The menu text of a command as a step name: "&Delete Item  \tAlt+D" gives "Delete Item".
  static QString NameFromMenuText(const QString& menuText);

 signals:
  void stepsChanged();  // a step was recorded, undone, redone or dropped

 private:
  class Command;

  void Begin(const QString& name);
  void End(const QString& name, bool ownStep);
  void OnMarked();
  void OnModifiedChanged(bool modified);
  void OnWorkbookReplaced();
  void Record(QString name);
  void Restore(const std::shared_ptr<const Snapshot>& target);
  void DropOldestOverBudget();
  void Reset();
  std::shared_ptr<const Snapshot> TakeSnapshot() const;

  CMainDoc& document_;
  QUndoStack stack_;
  QTimer looseTimer_;
  std::shared_ptr<const Snapshot> committed_;  // the workbook as the last step left it
  std::shared_ptr<const Snapshot> target_;     // what the step being undone or redone goes back to
  QString commandName_;
  QString looseName_ = "Change";
  int depth_ = 0;
  bool pending_ = false;    // marked since the last step was recorded
  bool restoring_ = false;  // the marks of an undo or redo are not new steps
  size_t maxBytes_ = kMaxBytes;
};
