#pragma once
// A document wired to scripted prompts and file dialogs, a scripted Regional Settings choice and
// a fixed clock, with every change it announces recorded.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <deque>

#include "app/recent_file_list.h"
#include "app/recovery_files.h"
#include "app/vantrell_bas_doc.h"
#include "tests/support/failing_sink.h"
#include "platform/file_reader.h"
#include "tests/support/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/support/gui_test.h"

// The change notifications a document sent, as its frame and views receive them.
struct ChangeLog {
  std::vector<Platform::DocumentChange> changes;
  // How many carried a flag, e.g. Count(&Platform::DocumentChange::replaced).
  int Count(bool Platform::DocumentChange::*flag) const {
    int count = 0;
    for (const Platform::DocumentChange& change : changes) count += change.*flag ? 1 : 0;
    return count;
  }
  int Total() const { return static_cast<int>(changes.size()); }
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestSupport::ResetUserState();
    profile = std::make_unique<Platform::ProfileSettings>();
    recent = std::make_unique<RecentFileList>(profile.get());
    document = MakeDocument();
  }

  std::unique_ptr<CVantrellBasDoc> MakeDocument() {
    AppServices services;
    services.prompts = &prompts;
    services.fileDialogs = &fileDialogs;
    services.profile = profile.get();
    services.recentFiles = recent.get();
    services.openSink = [this](const QString& path) { return sinks(path); };
    services.chooseRegion = [this](int preset) {
      presets.push_back(preset);
      if (regions.empty()) return preset;
      int region = regions.front();
      regions.pop_front();
      return region;
    };
    services.now = [this] { return now; };
    services.perUserFolder = Platform::PerUserFolder();
    auto made = std::make_unique<CVantrellBasDoc>(services);
    made_.emplace_back(made.get());
    QObject::connect(made.get(), &CMainDoc::documentChanged,
                     [this](const Platform::DocumentChange& change) { log.changes.push_back(change); });
    return made;
  }

  static QString Scratch(const QString& name) { return TestSupport::ScratchFolder() + "/" + name; }
  static QString RecoveryFolder() { return Platform::PerUserFolder(); }
  // The name of the recovery copy of the saved workbook at path.
  static QString RecoveryName(const QString& path) {
    return RecoveryFileName(QFileInfo(path).fileName(), path, ".cfb");
  }
  // The name of the document's recovery copy; one of a workbook never saved is "Untitled~HASH.cfb-ar".
  static QString RecoveryNameOf(CMainDoc& of) {
    of.FinishRecoveryCopy();
    return QFileInfo(of.RecoveryFilePath()).fileName();
  }
  // The recovery folder once the copies handed to the writer are on disk.
  QStringList RecoveryFiles() const {
    for (const QPointer<CMainDoc>& made : made_)
      if (made) made->FinishRecoveryCopy();
    return QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  static std::vector<uint8_t> Contents(const QString& path) {
    std::vector<uint8_t> bytes;
    Platform::ReadWholeFile(path, bytes);
    return bytes;
  }
  static void WriteBytes(const QString& path, const std::vector<uint8_t>& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  // Reads a file the way the document does and returns its settings.
  static Database::ReadResult ReadBack(const QString& path, Database::DocumentSettings& settings) {
    Database::CPERT workbook;
    return Database::ReadWorkbook(Contents(path), settings, workbook);
  }
  // A new workbook for New Zealand, saved as path and not modified.
  void NewAndSave(const QString& path) {
    regions = {0};
    ASSERT_TRUE(document->OnNewDocument());
    fileDialogs.answers = {path};
    ASSERT_TRUE(document->DoFileSave());
    prompts.Clear();
  }

  TestSupport::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  std::unique_ptr<Platform::ProfileSettings> profile;
  std::unique_ptr<RecentFileList> recent;
  Platform::SinkFactory sinks = Platform::ReplacingFileSinks();
  std::deque<int> regions;
  std::vector<int> presets;
  QDateTime now{QDate(2024, 3, 15), QTime(10, 30), Qt::LocalTime};
  ChangeLog log;
  std::unique_ptr<CVantrellBasDoc> document;

 private:
  std::vector<QPointer<CMainDoc>> made_;  // every document made, whose recovery copies are awaited
};
