#include "app/main_doc.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <exception>

#include "app/compressed_record.h"
#include "app/document_messages.h"
#include "app/document_template.h"
#include "app/recent_file_list.h"
#include "app/recovery_files.h"
#include "app/recovery_writer.h"
#include "app/undo_history.h"
#include "model/file_replacer.h"
#include "model/in_place_read.h"
#include "model/record_index.h"
#include "model/regional_presets.h"
#include "platform/file_names.h"
#include "platform/file_reader.h"

namespace {

constexpr size_t kWriteChunk = 64 * 1024;

std::string Utf8(const QString& text) { return text.toStdString(); }

// Temporary files that a process killed while writing left beside the file.
void RemoveLeftoversBeside(const QString& path) { Files::RemoveLeftovers(Platform::LocalPath(Platform::AbsoluteFolderOf(path))); }

}  // namespace

CMainDoc::CMainDoc(AppServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      instanceId_(QString::number(QRandomGenerator::global()->generate64(), 16)),
      recoveryWriter_(std::make_unique<RecoveryWriter>()) {
  // Every announcement of new figures or another workbook, whoever makes it, outdates the root record;
  // connected first, so that every other observer sees it gone.
  connect(this, &CMainDoc::documentChanged, this, [this](const Platform::DocumentChange& change) {
    if (change.figures) ForgetRootRecord();
  });
  recoveryDue_.setSingleShot(true);
  recoveryDue_.setInterval(0);
  connect(&recoveryDue_, &QTimer::timeout, this, &CMainDoc::WriteAutoRecoveryFile);
  history_ = std::make_unique<UndoHistory>(*this);
}

// Defined here because the header only forward-declares UndoHistory, and the unique_ptr needs the
// complete type to delete it.
CMainDoc::~CMainDoc() = default;

bool CMainDoc::OnNewDocument() {
  ClearPathName();
  SetModifiedFlag(false);
  // The previous workbook was saved or given up at the save prompt, so its copy goes too.
  DeleteRecoveryFile();
  sourceWorkbookPath_.clear();
  int region = services_.profile->ReadInt(Platform::kSectionClient, "Region", 0);
  region = services_.chooseRegion(region);
  services_.profile->WriteInt(Platform::kSectionClient, "Region", region);
  QDate today = services_.now().date();
  Database::CPERT fresh;
  Database::BuildRegionalWorkbook(fresh, region, today.year(), today.month());
  workbook_ = std::move(fresh);
  settings_.fontName = "Times New Roman";
  settings_.fontSize = 100;
  settings_.zoom = 100;
  settings_.lastModified = -1;
  settings_.offsetYear = 0;
  Recalculate();
  emit documentChanged({.figures = true, .display = true, .replaced = true});
  RestoreAfterOpen();
  return true;
}

bool CMainDoc::OnOpenDocument(const QString& path, bool newWorkbookAfterBadRead) {
  return Open(path, newWorkbookAfterBadRead ? BadRead::NewWorkbook : BadRead::Keep);
}

bool CMainDoc::OpenRecoveryCopy(const QString& path) { return Open(path, BadRead::SetAside); }

bool CMainDoc::Open(const QString& path, BadRead badRead) {
  // The file is read into a fresh workbook before anything else changes, so a file that cannot be
  // read leaves the workbook, its modified flag and its recovery copy exactly as they were. It is
  // taken a window at a time as the workbook is built, never held whole beside it.
  RemoveLeftoversBeside(path);
  Files::FileSource file;
  if (Platform::IoError error = Platform::OpenFile(path, file)) {
    ReportOpenError(error, path);
    return false;
  }
  Database::CPERT fresh;
  Database::DocumentSettings read = settings_;
  Database::ReadResult result;
  try {
    result = Database::ReadWorkbook(file, file.Size(), read, fresh);
  } catch (const std::exception&) {
    result.status = Database::ReadStatus::FormatError;
  }
  if (file.ReadError()) {
    ReportOpenError(Platform::IoErrorOf(file.ReadError(), path), path);
    return false;
  }
  DeleteRecoveryFile();
  if (result.status != Database::ReadStatus::Ok) {
    if (badRead == BadRead::SetAside) {
      SetAsideUnreadableCopy(result, path);
      return false;
    }
    ReportReadFailure(result, DocumentMessages::kUnexpectedFormat);
    if (badRead == BadRead::NewWorkbook) OnNewDocument();
    return false;
  }
  Install(std::move(fresh), read, result, path);
  RestoreAfterOpen();
  return true;
}

void CMainDoc::Install(Database::CPERT&& workbook, const Database::DocumentSettings& settings,
                       const Database::ReadResult& result, const QString& path) {
  workbook_ = std::move(workbook);
  settings_ = settings;
  if (result.isRecovery) {
    recoveryFilePath_ = QFileInfo(path).fileName();
    sourceWorkbookPath_ = Platform::FileNameFromBytes(QByteArray::fromStdString(result.sourcePath));
  }
  SetModifiedFlag(false);
  // A recovery file is not a workbook of the user's, so it stays out of the recent files.
  SetPathName(path, !result.isRecovery);
  Recalculate();
  emit documentChanged({.figures = true, .display = true, .replaced = true});
}

bool CMainDoc::SaveModified() {
  if (!modified_) return true;
  Platform::PromptAnswer answer = services_.prompts->Ask(
      {DocumentMessages::kCaption, DocumentMessages::SaveChanges(title_),
       Platform::PromptButtons::YesNoCancel, Platform::PromptIcon::Exclamation});
  if (answer == Platform::PromptAnswer::Cancel) return false;
  // "No" leaves the flag and the recovery copy alone; they go when the caller carries on with a
  // new workbook, an open or closing.
  if (answer == Platform::PromptAnswer::No) return true;
  return DoFileSave();
}

bool CMainDoc::DoFileSave() { return DoSave(pathName_); }

bool CMainDoc::DoSaveAs() { return DoSave(QString()); }

bool CMainDoc::DoSave(QString path) {
  if (path.isEmpty()) {
    QString suggested = pathName_.isEmpty() ? QDir::current().absoluteFilePath(title_ + DefaultExtension())
                                            : pathName_;
    path = services_.fileDialogs->AskSavePath(suggested, DocumentTemplate::WorkbookFilter());
    if (path.isEmpty()) return false;
  }
  if (!OnSaveDocument(path)) return false;
  SetPathName(path);
  return true;
}

bool CMainDoc::OnSaveDocument(const QString& path) {
  Platform::IoError error;
  bool written = false;
  std::shared_ptr<const std::vector<uint8_t>> record;
  auto index = std::make_shared<Database::RecordIndex>();
  try {
    record = std::make_shared<const std::vector<uint8_t>>(
        Database::WriteRootRecord(workbook_, lastRecordSize_, index.get()));
    written = WriteAll(path, {Database::WriteFileFront(settings_, nullptr), *record}, error);
  } catch (const std::exception&) {
    error = {Platform::IoErrorKind::Other, QString()};
  }
  if (!written) {
    ReportSaveError(error, path);
    return false;
  }
  rootIndex_ = std::move(index);
  // The workbook has not changed since what is held (or is to be made) was serialised, so it gave the
  // same bytes; a packed record stays packed.
  if (!rootRecord_ && !packedRecord_ && !recordSource_) rootRecord_ = std::move(record);
  // Only a save that is complete on disk makes the recovery copy unnecessary.
  DeleteRecoveryFile();
  SetModifiedFlag(false);
  return true;
}

bool CMainDoc::WriteAll(const QString& path, std::initializer_list<std::span<const uint8_t>> parts,
                        Platform::IoError& error) {
  std::unique_ptr<Platform::ByteSink> sink = services_.openSink(path);
  bool whole = true;
  for (std::span<const uint8_t> rest : parts) {
    while (whole && !rest.empty()) {
      const size_t chunk = std::min(rest.size(), kWriteChunk);
      whole = sink->Write(rest.first(chunk));
      rest = rest.subspan(chunk);
    }
  }
  bool committed = whole && sink->Commit();
  error = sink->Error();
  if (!committed && !error) error = {Platform::IoErrorKind::Other, QString()};
  return committed;
}

void CMainDoc::OnCloseDocument() { DeleteRecoveryFile(); }

// Setting goes through MarkModified every time, also when the flag is already set, because each
// edit needs a fresh recovery copy. Clearing signals only when the flag was set, and does not
// announce a document change.
void CMainDoc::SetModifiedFlag(bool modified) {
  if (modified) {
    MarkModified({.figures = true});
    return;
  }
  const bool flagChanged = modified_;
  modified_ = false;
  if (flagChanged) emit modifiedChanged(modified_);
}

void CMainDoc::MarkModified(Platform::DocumentChange change) {
  if (change.figures) Recalculate();
  const bool flagChanged = !modified_;
  modified_ = true;
  settings_.lastModified = services_.now().toSecsSinceEpoch();
  recoveryDue_.start();
  if (flagChanged) emit modifiedChanged(modified_);
  change.marked = true;
  emit documentChanged(change);
}

void CMainDoc::Recalculate() {
  workbook_.Recalculate();
  ++generation_;
}

void CMainDoc::SetDisplayFontName(const QString& name) {
  settings_.fontName = Utf8(name);
  MarkModified({.display = true});
}

void CMainDoc::SetDisplayFontSize(int tenthsOfPoint) {
  settings_.fontSize = tenthsOfPoint;
  MarkModified({.display = true});
}

void CMainDoc::SetZoom(int percent) {
  settings_.zoom = percent;
  MarkModified({.display = true});
}

void CMainDoc::SetOffsetYear(bool checked) {
  // Stored as the number 1 or 0.
  settings_.offsetYear = checked ? 1 : 0;
  MarkModified({.display = true});
}

void CMainDoc::SwitchGraphSeries(int series) {
  if (series < 0 || series >= static_cast<int>(settings_.graphSeriesFlags.size())) return;
  settings_.graphSeriesFlags[series] = !settings_.graphSeriesFlags[series];
  MarkModified({.display = true});
}

void CMainDoc::SetGraphSeriesColour(int series, std::uint32_t colour) {
  if (series < 0 || series >= static_cast<int>(settings_.graphSeriesColours.size())) return;
  settings_.graphSeriesColours[series] = colour;
}

void CMainDoc::RestoreContents(Database::CPERT workbook, const Database::DocumentSettings& settings,
                               bool modified, std::shared_ptr<const std::vector<std::uint8_t>> record,
                               std::shared_ptr<const Database::RecordIndex> index) {
  workbook_ = std::move(workbook);
  AnnounceRestored(settings, modified);
  rootRecord_ = std::move(record);
  rootIndex_ = rootRecord_ ? std::move(index) : nullptr;
}

bool CMainDoc::RestoreInPlace(std::span<const Database::BytePatch> patches, const Database::DocumentSettings& settings,
                              bool modified, std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> record) {
  if (!rootIndex_ || !Database::ReadInPlace(workbook_, *rootIndex_, patches)) return false;
  // Every object stands where it stood, so the index holds for the restored record too.
  std::shared_ptr<const Database::RecordIndex> index = rootIndex_;
  AnnounceRestored(settings, modified);
  rootIndex_ = std::move(index);
  recordSource_ = std::move(record);
  return true;
}

// The record restored is the workbook's once this announcement has outdated the one before.
void CMainDoc::AnnounceRestored(const Database::DocumentSettings& settings, bool modified) {
  settings_ = settings;
  const Platform::DocumentChange change{.figures = true, .display = true, .restored = true};
  if (modified) {
    MarkModified(change);
  } else {
    DeleteRecoveryFile();
    SetModifiedFlag(false);
    Recalculate();
    emit documentChanged(change);
  }
}

void CMainDoc::ForgetRootRecord() {
  rootRecord_.reset();
  packedRecord_.reset();
  rootIndex_.reset();
  recordSource_ = nullptr;
}

std::shared_ptr<const std::vector<std::uint8_t>> CMainDoc::RootRecord() const {
  if (!rootRecord_) {
    try {
      if (recordSource_) rootRecord_ = std::exchange(recordSource_, nullptr)();
      if (!rootRecord_ && packedRecord_) return std::make_shared<const std::vector<std::uint8_t>>(packedRecord_->Bytes());
      if (!rootRecord_) {
        auto index = std::make_shared<Database::RecordIndex>();
        rootRecord_ = std::make_shared<const std::vector<std::uint8_t>>(
            Database::WriteRootRecord(workbook_, lastRecordSize_, index.get()));
        rootIndex_ = std::move(index);
      }
      lastRecordSize_ = rootRecord_->size();
    } catch (const std::exception&) {
      return nullptr;
    }
  }
  return rootRecord_;
}

// A state restored in place has its record made by the history, which then packs that same record.
void CMainDoc::ReleaseRootRecord(const std::shared_ptr<const std::vector<std::uint8_t>>& record,
                                 std::shared_ptr<const CompressedRecord> packed) {
  if (!rootRecord_ && recordSource_) rootRecord_ = std::exchange(recordSource_, nullptr)();
  if (!record || !packed || rootRecord_ != record) return;
  rootRecord_.reset();
  packedRecord_ = std::move(packed);
}

void CMainDoc::WriteAutoRecoveryFile() {
  recoveryDue_.stop();
  // A packed record is written as it is, a chunk unpacked at a time on the writer's thread.
  const std::shared_ptr<const std::vector<std::uint8_t>> record = packedRecord_ && !rootRecord_ ? nullptr : RootRecord();
  if (!record && !packedRecord_) return;
  QString folder = services_.perUserFolder;
  QDir().mkpath(folder);
  QString target = folder + RecoveryFileName(title_, pathName_.isEmpty() ? instanceId_ : pathName_, DefaultExtension());
  // The previous copy goes only once the new one is complete; under the same name the rename
  // replaces it.
  QString previous = RecoveryFileFullPath();
  if (!previous.isEmpty() && Platform::AbsoluteFileName(previous) == Platform::AbsoluteFileName(target))
    previous.clear();
  const std::string source = Platform::LocalPath(pathName_);
  recoveryWriter_->Submit(
      {target, services_.openSink(target), previous, Database::WriteFileFront(settings_, &source), record, record ? nullptr : packedRecord_});
  recoveryFilePath_ = target;
}

void CMainDoc::FinishRecoveryCopy() {
  if (recoveryDue_.isActive()) WriteAutoRecoveryFile();
  recoveryWriter_->Finish();
}

void CMainDoc::RestoreAfterOpen() {
  if (sourceWorkbookPath_.isEmpty() && recoveryFilePath_.isEmpty()) return;
  // The copy just read stays until the restored workbook is safe in a copy of its own: marking the
  // document modified writes that copy and only then deletes the one read, so an end at any moment
  // (even while the message below is shown) leaves one copy to restore.
  const QString readCopy = recoveryFilePath_;
  QString dataFile = sourceWorkbookPath_;
  if (!sourceWorkbookPath_.isEmpty()) {
    SetPathName(sourceWorkbookPath_);
  } else {
    dataFile = "Untitled" + DefaultExtension();
    SetPathName(QDir::current().absoluteFilePath(dataFile));
  }
  SetModifiedFlag(true);
  // The message names the copy under the workbook's own title, so it is handed over at once.
  WriteAutoRecoveryFile();
  // The workbook shown is not the file's, so no undo makes it so: the restored work stays until
  // it is saved or given up at the save prompt.
  history_->ForgetSavedState();
  ShowRestoreMessage(sourceWorkbookPath_.isEmpty() ? readCopy : RecoveryFileFullPath(), dataFile);
  sourceWorkbookPath_.clear();
  SetModifiedFlag(true);
}

void CMainDoc::ShowRestoreMessage(const QString& recoveryFile, const QString& dataFile) {
  services_.prompts->Ask({DocumentMessages::kRestoreCaption,
                          DocumentMessages::RecoveryRestored(recoveryFile, dataFile),
                          Platform::PromptButtons::Ok, Platform::PromptIcon::None});
}

void CMainDoc::ShowFileMessage(const QString& text) {
  services_.prompts->Ask({DocumentMessages::kCaption, text, Platform::PromptButtons::Ok,
                          Platform::PromptIcon::Exclamation});
}

void CMainDoc::ReportOpenError(const Platform::IoError& error, const QString& path) {
  ShowFileMessage(DocumentMessages::OpenFailure(error, QFileInfo(path).fileName()));
}

void CMainDoc::ReportSaveError(const Platform::IoError& error, const QString& path) {
  ShowFileMessage(DocumentMessages::SaveFailure(error, QFileInfo(path).fileName()));
}

void CMainDoc::ReportReadFailure(const Database::ReadResult& result, const QString& message) {
  if (result.unsupported != Database::UnsupportedFormat::None) {
    bool newer = result.unsupported == Database::UnsupportedFormat::Newer;
    services_.prompts->Ask({Database::kUnsupportedCaption,
                            newer ? Database::kNewerFormatMessage : Database::kOlderFormatMessage,
                            Platform::PromptButtons::Ok, Platform::PromptIcon::None});
  }
  ShowFileMessage(message);
}

// A copy that cannot be read would otherwise be reported at every start and never go away. It is
// kept under another name (replacing one set aside before), out of the start-up scan's way.
void CMainDoc::SetAsideUnreadableCopy(const Database::ReadResult& result, const QString& path) {
  const QString aside = path + ".broken";
  const bool moved = ::rename(Platform::LocalPath(path).c_str(), Platform::LocalPath(aside).c_str()) == 0;
  ReportReadFailure(result, DocumentMessages::UnreadableRecoveryCopy(path, moved ? aside : QString()));
}

void CMainDoc::SetPathName(const QString& path, bool addToRecentFiles) {
  pathName_ = Platform::AbsoluteFileName(path);
  title_ = QFileInfo(pathName_).fileName();
  if (addToRecentFiles && services_.recentFiles) services_.recentFiles->Add(pathName_);
  emit titleChanged(title_);
}

void CMainDoc::ClearPathName() {
  pathName_.clear();
  title_ = "Untitled";
  emit titleChanged(title_);
}

void CMainDoc::DeleteRecoveryFile() {
  recoveryDue_.stop();
  for (const QString& left : recoveryWriter_->Cancel()) Platform::RemoveFile(left);
  QString path = RecoveryFileFullPath();
  if (!path.isEmpty()) Platform::RemoveFile(path);
  recoveryFilePath_.clear();
}

// A recovery file just read is recorded by its name only; it lives in the per-user folder.
QString CMainDoc::RecoveryFileFullPath() const {
  if (recoveryFilePath_.isEmpty()) return {};
  // A path recorded by WriteAutoRecoveryFile already includes the folder; only a bare name from
  // Install needs it added.
  if (QFileInfo(recoveryFilePath_).isAbsolute()) return recoveryFilePath_;
  return services_.perUserFolder + recoveryFilePath_;
}
