#pragma once
// CMainDoc: the one open workbook with its recalculated forecast, its display settings saved with the
// file, the auto-recovery paths and the modified flag; new, open, save and auto-recovery of the
// workbook.
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/app_services.h"
#include "model/pert.h"
#include "model/workbook_file.h"
#include "platform/document_change.h"

namespace Database {
class RecordIndex;
struct BytePatch;
}  // namespace Database

class CompressedRecord;
class RecoveryWriter;
class UndoHistory;

class CMainDoc : public QObject {
  Q_OBJECT
 public:
  explicit CMainDoc(AppServices services, QObject* parent = nullptr);
  ~CMainDoc() override;

  Database::CPERT& Workbook() { return workbook_; }
  const Database::CPERT& Workbook() const { return workbook_; }
  // The workbook as the engine last computed it: the document runs the pass once for every change
  // of the workbook, before it announces the change, and every reader of figures reads this.
  const Database::CPERT& Forecast() const { return workbook_; }
  // Which change the forecast reflects: it moves on with every pass of the engine, and only then.
  std::uint64_t ForecastGeneration() const { return generation_; }
  const Database::DocumentSettings& Settings() const { return settings_; }
  const QString& PathName() const { return pathName_; }
  const QString& Title() const { return title_; }
  bool IsModified() const { return modified_; }
  const QString& RecoveryFilePath() const { return recoveryFilePath_; }
  const QString& SourceWorkbookPath() const { return sourceWorkbookPath_; }
  AppServices& Services() { return services_; }
  UndoHistory& History() { return *history_; }

  // New workbook: the Regional Settings dialog, the region's presets, default display settings.
  // The old workbook's recovery file goes with it. Not marked modified.
  bool OnNewDocument();
  // Loads a workbook or recovery file in place of the one held. A file that cannot be read
  // leaves everything as it was; a file that reads badly is reported, then, when
  // newWorkbookAfterBadRead, a new workbook takes its place. True when the file was loaded.
  bool OnOpenDocument(const QString& path, bool newWorkbookAfterBadRead);
  // Loads a recovery copy found at start-up, as OnOpenDocument does without a new workbook. A copy
  // that reads badly is named in its message and set aside as NAME.broken, so that it is asked
  // about once.
  bool OpenRecoveryCopy(const QString& path);
  // "Save changes to %1?" when modified: false when the user cancels or the save fails.
  bool SaveModified();
  bool DoFileSave();  // File > Save: asks for a path only when there is none yet
  bool DoSaveAs();    // File > Save As
  // Deletes the recovery file still recorded; the document is going away.
  void OnCloseDocument();

  // Sets or clears the modified flag. Setting it stamps the time, makes the auto-recovery copy due
  // and announces a change of the workbook.
  void SetModifiedFlag(bool modified = true);
  // Font, size, zoom, "Offset Year" and the graph's series are display settings: saved with the
  // workbook and in its recovery copy, but no change of its figures and no undo step.
  virtual void SetDisplayFontName(const QString& name);
  virtual void SetDisplayFontSize(int tenthsOfPoint);
  void SetZoom(int percent);
  void SetOffsetYear(bool checked);
  // Shows a hidden graph series or hides a shown one.
  void SwitchGraphSeries(int series);
  // Colours alone do not mark the workbook modified; they are saved with the next change.
  void SetGraphSeriesColour(int series, std::uint32_t colour);
  virtual QString DefaultExtension() const { return ".cfa"; }

  // Puts back a workbook kept by the undo history, with its root record when there is one. Not
  // modified: it is the saved one, so its recovery copy goes; modified: marked as for any edit.
  void RestoreContents(Database::CPERT workbook, const Database::DocumentSettings& settings, bool modified,
                       std::shared_ptr<const std::vector<std::uint8_t>> record = nullptr,
                       std::shared_ptr<const Database::RecordIndex> index = nullptr);
  // Puts back a state kept by the undo history by reading the bytes of the root record that differ
  // into the objects that hold them (model/in_place_read.h), as RestoreContents does with the whole
  // workbook; `record` makes that state's root record when it is first asked for. False, with nothing
  // changed, where the workbook cannot be restored so.
  bool RestoreInPlace(std::span<const Database::BytePatch> patches, const Database::DocumentSettings& settings,
                      bool modified, std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> record);

  // The workbook's root record as serialised since its last change: made at most once per change and
  // shared by its undo step, its recovery copy and a save; unpacked afresh once the undo history has
  // packed it. Null when the workbook cannot be serialised.
  std::shared_ptr<const std::vector<std::uint8_t>> RootRecord() const;
  // The undo history has packed `record`: while it is still the workbook's, the document keeps the packed
  // form in its place, which later recovery copies are written from.
  void ReleaseRootRecord(const std::shared_ptr<const std::vector<std::uint8_t>>& record,
                         std::shared_ptr<const CompressedRecord> packed);
  // Hands the auto-recovery copy of the workbook to the writer in the background; a copy that cannot
  // be written is dropped. A change makes one due as soon as control is back in the event loop.
  void WriteAutoRecoveryFile();
  // Writes the copy that is due now, and waits until every copy handed over is on disk or has failed.
  void FinishRecoveryCopy();
  // The view's first update after a new workbook or an open: a recovery file just read is
  // announced and the document takes back the workbook's own path.
  void RestoreAfterOpen();

 signals:
  void titleChanged(const QString& title);
  void modifiedChanged(bool modified);
  // The one notification of a change of the workbook or its display settings, sent once per change
  // to the frame and every view.
  void documentChanged(const Platform::DocumentChange& change);

 private:
  bool DoSave(QString path);
  bool OnSaveDocument(const QString& path);
  bool WriteAll(const QString& path, std::initializer_list<std::span<const uint8_t>> parts,
                Platform::IoError& error);
  // Shows a workbook read from path in place of the current one.
  void Install(Database::CPERT&& workbook, const Database::DocumentSettings& settings,
               const Database::ReadResult& result, const QString& path);
  void ShowFileMessage(const QString& text);
  void ReportOpenError(const Platform::IoError& error, const QString& path);
  void ReportSaveError(const Platform::IoError& error, const QString& path);
  enum class BadRead { Keep, NewWorkbook, SetAside };
  bool Open(const QString& path, BadRead badRead);
  void ReportReadFailure(const Database::ReadResult& result, const QString& message);
  void SetAsideUnreadableCopy(const Database::ReadResult& result, const QString& path);
  void SetPathName(const QString& path, bool addToRecentFiles = true);
  void ClearPathName();
  void DeleteRecoveryFile();
  QString RecoveryFileFullPath() const;
  void ShowRestoreMessage(const QString& recoveryFile, const QString& dataFile);
  // Marks the document modified for a change and announces it.
  void MarkModified(Platform::DocumentChange change);
  // The one engine pass of a change of the workbook.
  void Recalculate();
  // Announces a state put back by the undo history, with its display settings.
  void AnnounceRestored(const Database::DocumentSettings& settings, bool modified);
  // Outdates the root record, its index and how to make it.
  void ForgetRootRecord();

  AppServices services_;
  Database::CPERT workbook_;
  Database::DocumentSettings settings_;
  QString recoveryFilePath_;
  QString sourceWorkbookPath_;
  // Names the recovery copy of a workbook that has no path yet, unique to this document.
  QString instanceId_;
  QString pathName_;
  QString title_ = "Untitled";
  bool modified_ = false;
  std::uint64_t generation_ = 0;
  mutable std::shared_ptr<const std::vector<std::uint8_t>> rootRecord_;  // null: not serialised since the last change
  // The record since the last change packed, once the undo history has packed it; rootRecord_ is then null.
  std::shared_ptr<const CompressedRecord> packedRecord_;
  mutable std::size_t lastRecordSize_ = 0;
  // Where the objects of the workbook's root record begin; null when not known.
  mutable std::shared_ptr<const Database::RecordIndex> rootIndex_;
  // Makes the root record of a state restored in place, until it is first asked for.
  mutable std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> recordSource_;
  QTimer recoveryDue_;
  std::unique_ptr<RecoveryWriter> recoveryWriter_;
  std::unique_ptr<UndoHistory> history_;  // last: it watches the workbook above
};
