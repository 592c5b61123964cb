#pragma once
// A document wired to scripted prompts and file dialogs, a scripted Regional Settings choice,
// a fixed clock, and fakes of its view and frame that record what they were told.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>

#include "app/document_frame.h"
#include "app/recent_file_list.h"
#include "app/recovery_files.h"
#include "app/vantrell_bas_doc.h"
#include "platform/document_view.h"
#include "platform/failing_sink.h"
#include "platform/file_reader.h"
#include "platform/scripted_prompts.h"
#include "platform/user_folder.h"
#include "tests/platform/support/gui_test.h"

struct RecordingView : Platform::DocumentView {
  void ResetSelection() override { ++selectionResets; }
  void SetYearIndex(int index) override { yearIndex = index; }
  void ScrollToOrigin() override { ++scrollResets; }
  void Repaint() override { ++repaints; }
  void RepaintLastModified() override { ++lastModifiedRepaints; }
  void SetOffsetYear(bool checked) override { offsetYear = checked; }
  void RelayoutControls() override { ++relayouts; }
  int selectionResets = 0, scrollResets = 0, repaints = 0, lastModifiedRepaints = 0, relayouts = 0;
  int yearIndex = -1;
  bool offsetYear = true;
};

struct RecordingFrame : DocumentFrame {
  void SelectFontName(const QString& name) override { fontName = name; }
  void SelectFontSize(const QString& size) override { fontSize = size; }
  void SelectZoom(const QString& value) override { zoom = value; }
  QString fontName, fontSize, zoom;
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
    DocumentServices services;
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
    made->SetView(&view);
    made->SetFrame(&frame);
    return made;
  }

  static QString Scratch(const QString& name) { return TestSupport::ScratchFolder() + "/" + name; }
  static QString RecoveryFolder() { return Platform::PerUserFolder(); }
  // The name of the recovery copy of the saved workbook at path.
  static QString RecoveryName(const QString& path) {
    return RecoveryFileName(QFileInfo(path).fileName(), path, ".cfb");
  }
  // The name of the document's recovery copy; one of a workbook never saved is "Untitled~HASH.cfb-ar".
  static QString RecoveryNameOf(const CMainDoc& of) { return QFileInfo(of.RecoveryFilePath()).fileName(); }
  static QStringList RecoveryFiles() {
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

  Platform::ScriptedPrompts prompts;
  Platform::ScriptedFileDialogs fileDialogs;
  std::unique_ptr<Platform::ProfileSettings> profile;
  std::unique_ptr<RecentFileList> recent;
  Platform::SinkFactory sinks = Platform::ReplacingFileSinks();
  std::deque<int> regions;
  std::vector<int> presets;
  QDateTime now{QDate(2024, 3, 15), QTime(10, 30), Qt::LocalTime};
  RecordingView view;
  RecordingFrame frame;
  std::unique_ptr<CVantrellBasDoc> document;
};
