/*
 * Drives a document through new, open, save, Save As and close on real files in a scratch folder,
 * and checks the prompts, the path and title, the modified flag, the bytes on disk and the
 * recovery copies. Most tests start with NewAndSave and then change the zoom, a small edit that
 * marks the document and brings about a recovery copy; the zoom read back later tells which state
 * a file holds. Prompts and file dialogs are answered by scripts, and the sinks that write files
 * can be exchanged for failing ones. A copy that a test needs on disk must be finished before the
 * sinks are exchanged.
 */
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QRegularExpression>

#include "app/document_messages.h"
#include "platform/file_names.h"
#include "tests/app/document_fixture.h"

namespace {

using Platform::IoError;
using Platform::IoErrorKind;
using Platform::PromptButtons;
using Platform::PromptIcon;
using Platform::PromptRequest;

// A process id that no running process has: a child that has ended and been reaped.
pid_t EndedProcessId() {
  // Reaping the child with waitpid matters: until then it stays in the process table as a zombie,
  // and its id would still count as in use.
  const pid_t child = ::fork();
  // The child leaves with _exit, so it neither runs the exit handlers nor flushes the output
  // buffers it inherited from the test process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

PromptRequest FileMessage(const QString& text) {
  return {"Vantrell Basic", text, PromptButtons::Ok, PromptIcon::Exclamation};
}

PromptRequest UnsupportedMessage(const char* text) {
  return {"File Format Not Supported", text, PromptButtons::Ok, PromptIcon::None};
}

// A workbook file whose header names another format version: "Cashflow file vN.0".
std::vector<uint8_t> WithHeaderVersion(std::vector<uint8_t> bytes, char version) {
  // 0xFF, the Unicode marker 0xFFFE, one length byte, then UTF-16 code units.
  constexpr size_t kVersionDigit = 4 + 2 * 15;
  // The digit's offset is 34: four bytes stand before the text, and "Cashflow file v" is 15
  // characters of two bytes each. The check fails if the header is ever changed so that this
  // offset points at something else.
  EXPECT_EQ(bytes.at(kVersionDigit), '2');
  // Only the low byte of the UTF-16 unit is replaced, and bytes is the function's own copy, so the
  // caller's good file stays as it was.
  bytes[kVersionDigit] = static_cast<uint8_t>(version);
  return bytes;
}

// An edited workbook saved as A.cfb, shown when another file is opened.
class OpenFailureTest : public DocumentTest {
 protected:
  // The zoom of 130 is set after the save, so the file holds the state before it and the shown
  // workbook is modified. A test can thus tell whether the shown one was kept.
  void SetUp() override {
    DocumentTest::SetUp();
    NewAndSave(Scratch("A.cfb"));
    document->SetZoom(130);
    savedBytes = Contents(Scratch("A.cfb"));
  }
  void ExpectNewWorkbookInstead() {
    // The first entry comes from the workbook made in SetUp, so two entries mean the dialog has
    // run once more.
    EXPECT_EQ(presets.size(), 2u) << "the Regional Settings dialog runs again";
    EXPECT_EQ(document->Title(), "Untitled");
    EXPECT_TRUE(document->PathName().isEmpty());
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->Settings().zoom, 100);
  }
  std::vector<uint8_t> savedBytes;
};

TEST_F(OpenFailureTest, MissingFileLeavesTheShownWorkbookAsItWas) {
  // Asking to open with true leads to a new workbook only after a file was read and found bad; a
  // file that cannot be found leaves everything in place, the recovery copy included.
  EXPECT_FALSE(document->OnOpenDocument(Scratch("missing.cfb"), true));
  EXPECT_EQ(prompts.Asked(),
            std::vector<PromptRequest>{FileMessage(
                "missing.cfb\nCannot find this file.\nVerify that the correct path and file name "
                "are given.")});
  EXPECT_EQ(document->Title(), "A.cfb");
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(document->Settings().zoom, 130);
  EXPECT_EQ(presets.size(), 1u);
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("A.cfb"))});
}

TEST_F(OpenFailureTest, FolderInsteadOfFileReportsTheSystemsText) {
  EXPECT_FALSE(document->OnOpenDocument(TestSupport::ScratchFolder(), true));
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "Is a directory");
  EXPECT_EQ(document->Title(), "A.cfb");
}

TEST_F(OpenFailureTest, CorruptFileGivesUnexpectedFormatThenANewWorkbook) {
  // The length byte announces three characters but only two follow, so the reader runs out of
  // bytes inside the text.
  WriteBytes(Scratch("bad.cfb"), {0xFF, 0xFE, 0xFF, 0x03, 'x', 0, 'y', 0});
  EXPECT_FALSE(document->OnOpenDocument(Scratch("bad.cfb"), true));
  EXPECT_EQ(prompts.Asked(), std::vector<PromptRequest>{FileMessage("Unexpected file format.")});
  ExpectNewWorkbookInstead();
  // The edited A.cfb has been given up for the new workbook, so its recovery copy has to go as
  // well.
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(OpenFailureTest, EveryTruncationOfAGoodFileIsRefusedCleanly) {
  // The cuts fall at an empty file, inside the four bytes before the header text, right after that
  // text (4 + 2 * 18 = 40), in the middle, and one byte before the end.
  for (size_t length : {size_t{0}, size_t{3}, size_t{40}, savedBytes.size() / 2, savedBytes.size() - 1}) {
    WriteBytes(Scratch("cut.cfb"), std::vector<uint8_t>(savedBytes.begin(), savedBytes.begin() + length));
    prompts.Clear();
    // With false a bad read does not start a new workbook, so every round meets the same document
    // and exactly one message.
    EXPECT_FALSE(document->OnOpenDocument(Scratch("cut.cfb"), false)) << length;
    EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{"Unexpected file format."}) << length;
  }
}

TEST_F(OpenFailureTest, NewerFormatGivesItsMessageThenUnexpectedFormatThenANewWorkbook) {
  // Everything but the version digit is a good file, so the refusal can only come from the
  // version. The specific message comes first and the general one after it.
  WriteBytes(Scratch("newer.cfb"), WithHeaderVersion(savedBytes, '3'));
  EXPECT_FALSE(document->OnOpenDocument(Scratch("newer.cfb"), true));
  EXPECT_EQ(prompts.Asked(),
            (std::vector<PromptRequest>{
                UnsupportedMessage("This file format is not supported. Please update to the "
                                   "lastest version."),
                FileMessage("Unexpected file format.")}));
  ExpectNewWorkbookInstead();
}

TEST_F(OpenFailureTest, OlderFormatGivesItsMessageThenUnexpectedFormatThenANewWorkbook) {
  WriteBytes(Scratch("older.cfb"), WithHeaderVersion(savedBytes, '1'));
  EXPECT_FALSE(document->OnOpenDocument(Scratch("older.cfb"), true));
  EXPECT_EQ(prompts.Asked(),
            (std::vector<PromptRequest>{
                UnsupportedMessage("This file format is not longer supported. Load and save your "
                                   "data file in V1.3.0.0 to V1.3.8.5 of Vantrell Standard to "
                                   "update the file format."),
                FileMessage("Unexpected file format.")}));
  ExpectNewWorkbookInstead();
}

TEST_F(OpenFailureTest, BadReadAtStartUpKeepsTheDocumentAndAsksForNothingMore) {
  WriteBytes(Scratch("bad.cfb"), {1, 2, 3});
  // False is how a file is opened at start-up: the bad read is reported, but the document shown
  // before stays, with its zoom of 130 and no second run of the region dialog.
  EXPECT_FALSE(document->OnOpenDocument(Scratch("bad.cfb"), false));
  EXPECT_EQ(presets.size(), 1u);
  EXPECT_EQ(document->Settings().zoom, 130);
}

TEST_F(DocumentTest, OpenTakesTheFilesPathAndSettingsAndAnnouncesOneReplacement) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(80);
  document->SetDisplayFontSize(120);
  document->SetOffsetYear(true);
  ASSERT_TRUE(document->DoFileSave());
  auto other = MakeDocument();
  // The log is emptied after the edits and the save of the first document, so that only what the
  // open announces is counted.
  log = ChangeLog{};
  ASSERT_TRUE(other->OnOpenDocument(Scratch("A.cfb"), true));
  EXPECT_EQ(other->Title(), "A.cfb");
  EXPECT_EQ(other->PathName(), Scratch("A.cfb"));
  EXPECT_FALSE(other->IsModified());
  EXPECT_EQ(other->Settings().zoom, 80);
  EXPECT_EQ(other->Settings().fontSize, 120);
  EXPECT_EQ(other->Settings().offsetYear, 1);
  // One notification tells the frame and the views everything: new figures, new display settings,
  // a workbook of its own (selection, tab and scroll positions start afresh).
  ASSERT_EQ(log.Total(), 1);
  EXPECT_TRUE(log.changes[0].figures);
  EXPECT_TRUE(log.changes[0].display);
  EXPECT_TRUE(log.changes[0].replaced);
  // Opening is not an edit: the change is announced without the mark that would make the workbook
  // modified.
  EXPECT_FALSE(log.changes[0].marked);
  EXPECT_EQ(recent->Paths().first(), Scratch("A.cfb"));
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(DocumentTest, OpensTheSampleWorkbooks) {
  for (const char* name : {"sample-1.cfb", "sample-2.cfb", "sample-3.cfb", "sample-4.cfb"}) {
    QString path = QString(VANTRELL_TEST_DATA) + "/samples/" + name;
    EXPECT_TRUE(document->OnOpenDocument(path, true)) << name;
    EXPECT_EQ(document->Title(), name);
    EXPECT_GE(document->Workbook().YearCount(), 1) << name;
  }
  EXPECT_TRUE(prompts.Asked().empty());
}

// Once B.cfb is open, the copy belongs to it and not to A.cfb. Opening A.cfb again gives up B's
// unsaved zoom, and the copy goes with it.
TEST_F(DocumentTest, OpenDeletesThePreviousWorkbooksRecoveryFile) {
  NewAndSave(Scratch("A.cfb"));
  NewAndSave(Scratch("B.cfb"));
  document->SetZoom(90);
  ASSERT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("B.cfb"))});
  ASSERT_TRUE(document->OnOpenDocument(Scratch("A.cfb"), true));
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(DocumentTest, SaveWritesTheWorkbookClearsModifiedAndDropsTheRecoveryFile) {
  NewAndSave(Scratch("A.cfb"));
  // The test's own clock is moved on before the edit and again before the save, so the stamp in
  // the file shows which of the two set it: it must be the time of the edit.
  now = now.addSecs(3600);
  document->SetZoom(110);
  int64_t stamped = document->Settings().lastModified;
  EXPECT_EQ(stamped, now.toSecsSinceEpoch());
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("A.cfb"))});
  now = now.addSecs(60);
  ASSERT_TRUE(document->DoFileSave());
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  Database::DocumentSettings saved;
  ASSERT_EQ(ReadBack(Scratch("A.cfb"), saved).status, Database::ReadStatus::Ok);
  EXPECT_EQ(saved.zoom, 110);
  EXPECT_EQ(saved.lastModified, stamped) << "saving does not restamp the time";
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(DocumentTest, SaveOfANewWorkbookSuggestsUntitledAndCancelSavesNothing) {
  ASSERT_TRUE(document->OnNewDocument());
  document->SetZoom(60);
  // No answer is scripted for the file dialog, which counts as cancelling it. The edit, the
  // modified flag and the recovery copy must all remain.
  EXPECT_FALSE(document->DoFileSave());
  ASSERT_EQ(fileDialogs.suggestions.size(), 1u);
  EXPECT_TRUE(fileDialogs.suggestions[0].endsWith("/Untitled.cfb"));
  EXPECT_TRUE(document->IsModified());
  // A workbook without a path has no folder to tell it from others, so its copy has eight
  // hexadecimal digits between the title and the extension.
  EXPECT_TRUE(QRegularExpression("^Untitled~[0-9a-f]{8}\\.cfb-ar$").match(RecoveryNameOf(*document)).hasMatch());
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryNameOf(*document)});
}

// Stands for a position known only at run time: the test replaces it with the written size less
// one, so 1000 bytes would fail at byte 999.
constexpr size_t kLastByte = SIZE_MAX;

// One row says where writing stops, whether the failure comes at the commit instead, the error
// reported there, and the message the user must see for it.
struct SaveFailureCase {
  const char* name;
  size_t failAtByte;
  bool failAtCommit;
  IoError error;
  const char* message;
};

// GoogleTest finds this function by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const SaveFailureCase& c, std::ostream* out) { *out << c.name; }

class SaveFailureTest : public DocumentTest, public ::testing::WithParamInterface<SaveFailureCase> {};

TEST_P(SaveFailureTest, KeepsPathFlagRecoveryFileAndTheOldFile) {
  const SaveFailureCase& c = GetParam();
  NewAndSave(Scratch("A.cfb"));
  std::vector<uint8_t> old = Contents(Scratch("A.cfb"));
  document->SetZoom(140);
  // The copy is finished while the sinks still work. Otherwise it could be written through the
  // failing ones, and the recovery file expected below would be missing.
  document->FinishRecoveryCopy();
  size_t failAt = c.failAtByte;
  if (failAt == kLastByte) failAt = Database::WriteWorkbook(document->Settings(), document->Workbook()).size() - 1;
  sinks = TestSupport::FailingSinks(failAt, c.failAtCommit, c.error);
  EXPECT_FALSE(document->DoFileSave());
  EXPECT_EQ(prompts.Asked(), std::vector<PromptRequest>{FileMessage(c.message)});
  EXPECT_EQ(document->PathName(), Scratch("A.cfb"));
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("A.cfb"))});
  EXPECT_EQ(Contents(Scratch("A.cfb")), old);
  // Hidden files are listed too, so a partly written temporary file left beside A.cfb would be
  // found.
  EXPECT_EQ(QDir(TestSupport::ScratchFolder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"A.cfb"});
}

// The rows fail at the first byte, part way, at the last byte and at the commit. For the commit
// row the byte limit is 1u << 30, over a thousand million, which a small workbook never reaches.
// An error without a text must fall back to a general message.
INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    ::testing::Values(
        SaveFailureCase{"AccessDeniedAtOnce", 0, false, {IoErrorKind::AccessDenied, "Permission denied"},
                        "Unable to write to A.cfb, it is read-only or opened by someone else."},
        SaveFailureCase{"DiskFullPartWay", 100, false, {IoErrorKind::DiskFull, "No space left on device"},
                        "Destination disk drive is full."},
        SaveFailureCase{"DiskFullAtTheLastByte", kLastByte, false,
                        {IoErrorKind::DiskFull, "No space left on device"}, "Destination disk drive is full."},
        SaveFailureCase{"OtherErrorAtClose", 1u << 30, true, {IoErrorKind::Other, "Input/output error"},
                        "Input/output error"},
        SaveFailureCase{"ErrorWithoutText", 7, false, {IoErrorKind::Other, ""}, "Failed to save document."}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DocumentTest, SaveIntoAMissingFolderFailsWithTheSystemsText) {
  ASSERT_TRUE(document->OnNewDocument());
  // The folders in the answer do not exist and are not created, so the save fails, and the
  // document must not take the new path as its own.
  fileDialogs.answers = {Scratch("no/such/A.cfb")};
  EXPECT_FALSE(document->DoFileSave());
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{"No such file or directory"});
  EXPECT_EQ(document->Title(), "Untitled");
}

TEST_F(DocumentTest, SaveChangesPromptDecidesWhetherToGoOn) {
  NewAndSave(Scratch("A.cfb"));
  EXPECT_TRUE(document->SaveModified()) << "nothing to ask while unmodified";
  EXPECT_TRUE(prompts.Asked().empty());
  document->SetZoom(70);
  // Cancel stops whatever asked and gives false; No lets it go on and gives true, but neither
  // saves, so the workbook stays modified.
  prompts.Script({Platform::PromptAnswer::Cancel, Platform::PromptAnswer::No});
  EXPECT_FALSE(document->SaveModified());
  EXPECT_TRUE(document->SaveModified());
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(prompts.Asked()[0], (PromptRequest{"Vantrell Basic", "Save changes to A.cfb?",
                                               PromptButtons::YesNoCancel, PromptIcon::Exclamation}));
  sinks = TestSupport::FailingSinks(0, false, {IoErrorKind::DiskFull, ""});
  prompts.Script({Platform::PromptAnswer::Yes});
  EXPECT_FALSE(document->SaveModified()) << "a failed save cancels what asked";
  // The working sinks come back, so that the same answer now leads to a save and clears the flag.
  sinks = Platform::ReplacingFileSinks();
  prompts.Script({Platform::PromptAnswer::Yes});
  EXPECT_TRUE(document->SaveModified());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(DocumentTest, TwoEditsLeaveOneRecoveryFileHoldingTheSecondState) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(120);
  document->SetZoom(140);
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("A.cfb"))});
  Database::DocumentSettings recovered;
  Database::ReadResult result = ReadBack(RecoveryFolder() + RecoveryName(Scratch("A.cfb")), recovered);
  ASSERT_EQ(result.status, Database::ReadStatus::Ok);
  // A recovery copy is marked as one and carries the path of its workbook, which is how a later
  // start knows what it belongs to.
  EXPECT_TRUE(result.isRecovery);
  EXPECT_EQ(QString::fromStdString(result.sourcePath), Scratch("A.cfb"));
  EXPECT_EQ(recovered.zoom, 140);
  EXPECT_EQ(document->RecoveryFilePath(), RecoveryFolder() + RecoveryName(Scratch("A.cfb")));
}

TEST_F(DocumentTest, RecoveryFileThatCannotBeWrittenIsDroppedSilently) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(120);
  // The copy with 120 has to be on disk before the sinks fail; if it were still pending, there
  // would be no earlier copy to keep.
  document->FinishRecoveryCopy();
  sinks = TestSupport::FailingSinks(10, false, {IoErrorKind::DiskFull, ""});
  document->SetZoom(140);
  EXPECT_TRUE(prompts.Asked().empty());
  Database::DocumentSettings recovered;
  ASSERT_EQ(ReadBack(RecoveryFolder() + RecoveryName(Scratch("A.cfb")), recovered).status, Database::ReadStatus::Ok);
  EXPECT_EQ(recovered.zoom, 120) << "the previous copy stays when the new one fails";
}

TEST_F(DocumentTest, ClosingTheDocumentRemovesItsRecoveryFile) {
  ASSERT_TRUE(document->OnNewDocument());
  document->SetZoom(120);
  ASSERT_EQ(RecoveryFiles(), QStringList{RecoveryNameOf(*document)});
  // Closing is the orderly end and takes the copy with it. Merely destroying the document, as the
  // recovery tests below do, leaves the copy behind.
  document->OnCloseDocument();
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

TEST_F(DocumentTest, RecoveryOfASavedWorkbookIsRestoredUnderItsOwnPath) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(150);
  document.reset();  // as if the process had ended without its close handling
  auto restored = MakeDocument();
  QString recoveryFile = RecoveryFolder() + RecoveryName(Scratch("A.cfb"));
  // The path opened is that of the copy, but the document goes on under the path stored in it, so
  // the next save goes to A.cfb.
  ASSERT_TRUE(restored->OnOpenDocument(recoveryFile, false));
  PromptRequest restoreMessage{"Vantrell",
                               DocumentMessages::RecoveryRestored(recoveryFile, Scratch("A.cfb")),
                               PromptButtons::Ok, PromptIcon::None};
  EXPECT_EQ(prompts.Asked(), std::vector<PromptRequest>{restoreMessage});
  EXPECT_TRUE(prompts.AskedTexts()[0].startsWith("An Auto-Recovery File:\n" + recoveryFile +
                                                 "\n\nFor data file:\n" + Scratch("A.cfb") +
                                                 "\n\nHas been found and restored."));
  EXPECT_EQ(restored->PathName(), Scratch("A.cfb"));
  EXPECT_EQ(restored->Title(), "A.cfb");
  EXPECT_TRUE(restored->IsModified());
  EXPECT_EQ(restored->Settings().zoom, 150);
  EXPECT_TRUE(restored->SourceWorkbookPath().isEmpty());
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("A.cfb"))});
  // The list of recent files must name the workbook, never the recovery copy that was actually
  // read.
  EXPECT_EQ(recent->Paths(), QStringList{Scratch("A.cfb")});
  ASSERT_TRUE(restored->DoFileSave());
  // The restored workbook counts as unsaved until now, so its copy may be dropped only when the
  // save has succeeded.
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  Database::DocumentSettings saved;
  ASSERT_EQ(ReadBack(Scratch("A.cfb"), saved).status, Database::ReadStatus::Ok);
  EXPECT_EQ(saved.zoom, 150);
}

TEST_F(DocumentTest, RecoveryOfAnUnsavedWorkbookBecomesUntitledInTheCurrentFolder) {
  ASSERT_TRUE(document->OnNewDocument());
  document->SetZoom(50);
  // The name is noted while the document still exists, as it cannot be asked for after the reset.
  const QString copy = RecoveryNameOf(*document);
  document.reset();
  auto restored = MakeDocument();
  ASSERT_TRUE(restored->OnOpenDocument(RecoveryFolder() + copy, false));
  // For a workbook that was never saved the message gives bare names, where the one for a saved
  // workbook gives full paths.
  EXPECT_EQ(prompts.AskedTexts(), std::vector<QString>{DocumentMessages::RecoveryRestored(copy, "Untitled.cfb")});
  const QString untitled = QDir::current().absoluteFilePath("Untitled.cfb");
  EXPECT_EQ(restored->PathName(), untitled);
  EXPECT_TRUE(restored->IsModified());
  EXPECT_EQ(restored->Settings().zoom, 50);
  // The restored workbook now has a path, so its copy gets the name derived from that path, and
  // the old one under the unsaved name must be gone.
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryName(untitled)}) << "a fresh copy replaces the one read";
  Database::DocumentSettings fresh;
  Database::ReadResult result = ReadBack(RecoveryFolder() + RecoveryName(untitled), fresh);
  EXPECT_EQ(QString::fromStdString(result.sourcePath), untitled);
  restored->OnCloseDocument();
  EXPECT_TRUE(RecoveryFiles().isEmpty());
}

// The copy read is deleted only once the restored workbook is in a copy of its own: an end while the
// restore message is shown still leaves the work to restore.
TEST_F(DocumentTest, TheCopyReadStaysUntilTheRestoredWorkbookHasItsOwn) {
  ASSERT_TRUE(document->OnNewDocument());
  document->SetZoom(50);
  const QString copy = RecoveryNameOf(*document);
  document.reset();
  auto restored = MakeDocument();
  QStringList filesWhileAsked;
  Database::DocumentSettings copiedWhileAsked;
  // This runs while the restore message is up, the moment at which an end of the process would be
  // worst. It notes the copies on disk and reads their zoom.
  prompts.onAsk = [&] {
    filesWhileAsked = RecoveryFiles();
    for (const QString& name : filesWhileAsked) ReadBack(RecoveryFolder() + name, copiedWhileAsked);
  };
  ASSERT_TRUE(restored->OnOpenDocument(RecoveryFolder() + copy, false));
  ASSERT_EQ(filesWhileAsked.size(), 1);
  EXPECT_EQ(copiedWhileAsked.zoom, 50);
  // The handler is taken away because the second restore below asks as well and would overwrite
  // what was noted.
  prompts.onAsk = nullptr;
  const QStringList before = RecoveryFiles();
  ASSERT_EQ(before.size(), 1);
  restored.reset();
  // Failing at byte 0 means the new document cannot write any copy of its own, so the one it read
  // is the only place where the work still exists.
  sinks = TestSupport::FailingSinks(0, false, {IoErrorKind::DiskFull, ""});
  auto unwritable = MakeDocument();
  ASSERT_TRUE(unwritable->OnOpenDocument(RecoveryFolder() + before[0], false));
  EXPECT_EQ(RecoveryFiles(), before) << "without a new copy the one read is kept";
}

// Each open workbook has its own copy: two of one title from two folders, or two never saved, do
// not share one, and closing one leaves the other's.
TEST_F(DocumentTest, EveryWorkbookHasItsOwnRecoveryFile) {
  ASSERT_TRUE(QDir().mkpath(Scratch("one")) && QDir().mkpath(Scratch("two")));
  NewAndSave(Scratch("one/Budget.cfb"));
  auto other = MakeDocument();
  regions = {0};
  ASSERT_TRUE(other->OnNewDocument());
  // Both workbooks are titled "Budget.cfb" and differ only in their folder, so copies named by
  // title alone would overwrite each other.
  fileDialogs.answers = {Scratch("two/Budget.cfb")};
  ASSERT_TRUE(other->DoFileSave());
  document->SetZoom(70);
  other->SetZoom(80);
  EXPECT_EQ(RecoveryFiles().size(), 2);
  document->OnCloseDocument();
  ASSERT_EQ(RecoveryFiles(), QStringList{RecoveryNameOf(*other)});
  Database::DocumentSettings kept;
  ASSERT_EQ(ReadBack(other->RecoveryFilePath(), kept).status, Database::ReadStatus::Ok);
  EXPECT_EQ(kept.zoom, 80);

  auto untitledOne = MakeDocument();
  auto untitledTwo = MakeDocument();
  ASSERT_TRUE(untitledOne->OnNewDocument());
  ASSERT_TRUE(untitledTwo->OnNewDocument());
  untitledOne->SetZoom(60);
  untitledTwo->SetZoom(90);
  // Neither of these has a path or a title of its own, so just the digits in the name keep the
  // copies apart.
  EXPECT_NE(RecoveryNameOf(*untitledOne), RecoveryNameOf(*untitledTwo));
  untitledOne->OnCloseDocument();
  EXPECT_TRUE(QFile::exists(untitledTwo->RecoveryFilePath()));
}

// Saving over a file the user made read-only is refused, though the folder would allow replacing it.
TEST_F(DocumentTest, SavingOverAReadOnlyFileIsRefusedAndTheFileKept) {
  NewAndSave(Scratch("A.cfb"));
  const std::vector<uint8_t> old = Contents(Scratch("A.cfb"));
  ASSERT_TRUE(QFile::setPermissions(Scratch("A.cfb"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  document->SetZoom(140);
  EXPECT_FALSE(document->DoFileSave());
  EXPECT_EQ(prompts.Asked(), std::vector<PromptRequest>{FileMessage(
                                 "Unable to write to A.cfb, it is read-only or opened by someone else.")});
  EXPECT_EQ(Contents(Scratch("A.cfb")), old);
  EXPECT_TRUE(document->IsModified());
  // None of the write permissions may have come back: a save that replaced the file or changed its
  // mode to get through would show here.
  EXPECT_EQ(QFileInfo(Scratch("A.cfb")).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther),
            QFile::Permissions());
}

// A pipe or a link to one is no file to save into: Save As onto it is refused, and it stays a pipe.
TEST_F(DocumentTest, SavingOntoAPipeIsRefusedAndThePipeKept) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(140);
  ASSERT_EQ(::mkfifo(QFile::encodeName(Scratch("t.fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(Scratch("t.fifo"), Scratch("link.cfb")));
  // The link is refused for what it leads to, but the message names the file the user chose.
  for (const char* name : {"t.fifo", "link.cfb"}) {
    prompts.Clear();
    fileDialogs.answers = {Scratch(name)};
    EXPECT_FALSE(document->DoSaveAs()) << name;
    EXPECT_EQ(prompts.Asked(), std::vector<PromptRequest>{FileMessage(
                                   QString("Unable to write to %1, it is not a regular file.").arg(name))});
    EXPECT_EQ(document->PathName(), Scratch("A.cfb"));
    EXPECT_TRUE(document->IsModified());
  }
  // Still not a regular file, so neither attempt has put a workbook in the pipe's place.
  EXPECT_FALSE(QFileInfo(Scratch("t.fifo")).isFile());
}

// A name that is not UTF-8 opens, saves and keeps its recovery copy under exactly its own bytes.
TEST_F(DocumentTest, ANameThatIsNotUtf8IsOpenedAndSavedByItsOwnBytes) {
  const QByteArray folder = QFile::encodeName(TestSupport::ScratchFolder());
  // The byte 0xE9 starts a three-byte sequence in UTF-8, and the full stop after it cannot
  // continue one, so the name is not valid.
  const QByteArray opened = folder + "/caf\xe9.cfb";
  const QByteArray saved = folder + "/r\xe9sum\xe9.cfb";
  ASSERT_TRUE(QFile::copy(QString(VANTRELL_TEST_DATA) + "/samples/sample-1.cfb", Scratch("plain.cfb")));
  // The file is copied under a plain name first and then renamed by the system call, which takes
  // the bytes as they are without passing them through a QString.
  ASSERT_EQ(::rename(QFile::encodeName(Scratch("plain.cfb")).constData(), opened.constData()), 0);
  ASSERT_TRUE(document->OnOpenDocument(Platform::FileNameFromBytes(opened), true));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(prompts.Asked().empty()) << prompts.AskedTexts().front().toStdString();
  EXPECT_EQ(Platform::BytesOfFileName(document->PathName()), opened);
  document->SetZoom(130);
  document->FinishRecoveryCopy();
  // Qt's own listing leaves out names that are not UTF-8.
  const QStringList copies = Platform::FileNamesIn(RecoveryFolder(), "");
  ASSERT_EQ(copies.size(), 1);
  EXPECT_TRUE(Platform::BytesOfFileName(copies[0]).startsWith("caf\xe9~")) << copies[0].toStdString();
  fileDialogs.answers = {Platform::FileNameFromBytes(saved)};
  ASSERT_TRUE(document->DoSaveAs());
  EXPECT_TRUE(Platform::FileNamesIn(RecoveryFolder(), "").isEmpty()) << "the copy goes once the workbook is saved";
  Database::DocumentSettings settings;
  std::vector<uint8_t> bytes;
  ASSERT_FALSE(Files::ReadWholeFile(saved.toStdString(), bytes));
  Database::CPERT workbook;
  ASSERT_EQ(Database::ReadWorkbook(bytes, settings, workbook).status, Database::ReadStatus::Ok);
  EXPECT_EQ(settings.zoom, 130);
  // The part after the folder and its slash is compared, and both files must be there: Save As
  // leaves the file first opened alone.
  EXPECT_EQ(Platform::FileNamesIn(TestSupport::ScratchFolder(), ""),
            (QStringList{Platform::FileNameFromBytes(opened.mid(folder.size() + 1)),
                         Platform::FileNameFromBytes(saved.mid(folder.size() + 1))}));
  // Qt cannot see these names to clear the scratch folder.
  for (const QByteArray& path : {opened, saved}) Platform::RemoveFile(Platform::FileNameFromBytes(path));
}

// A device, a pipe or a file larger than any workbook is refused unread, with the reason.
TEST_F(DocumentTest, OpeningWhatIsNoRegularFileIsRefusedUnread) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(130);
  ASSERT_EQ(::mkfifo(QFile::encodeName(Scratch("pipe")).constData(), 0600), 0);
  QFile huge(Scratch("huge.cfb"));
  // Resizing sets the length without writing the contents, so a file one megabyte over the limit
  // costs little time.
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(257 * 1024 * 1024));
  huge.close();
  // Reading these would not end well: /dev/zero has no end, and a pipe without a writer makes the
  // reader wait. They must be refused by their kind or size before any data is read.
  for (const auto& [path, message] : std::vector<std::pair<QString, QString>>{
           {"/dev/zero", "Unable to read from zero, it is not a regular file."},
           {Scratch("pipe"), "Unable to read from pipe, it is not a regular file."},
           {Scratch("huge.cfb"),
            "Unable to read from huge.cfb, it is larger than 256 MB, more than any workbook can be."}}) {
    prompts.Clear();
    EXPECT_FALSE(document->OnOpenDocument(path, true)) << path.toStdString();
    EXPECT_EQ(prompts.Asked(), std::vector<PromptRequest>{FileMessage(message)});
    EXPECT_EQ(document->PathName(), Scratch("A.cfb"));
    EXPECT_EQ(document->Settings().zoom, 130);
    EXPECT_TRUE(document->IsModified());
  }
}

// A name that fills the file system's limit still saves, and its recovery copy is written.
TEST_F(DocumentTest, AWorkbookWithAVeryLongNameSavesAndKeepsARecoveryCopy) {
  // The copy's name would add a tilde, eight digits and "-ar", 12 characters in all. That makes
  // 259, more than the 255 bytes Linux file systems commonly allow, so the recovery name has to be
  // shortened.
  const QString name = QString(243, 'n') + ".cfb";  // 247 characters
  NewAndSave(Scratch(name));
  document->SetZoom(110);
  document->FinishRecoveryCopy();
  ASSERT_FALSE(document->RecoveryFilePath().isEmpty());
  EXPECT_EQ(RecoveryFiles(), QStringList{RecoveryNameOf(*document)});
  EXPECT_TRUE(document->DoFileSave());
  Database::DocumentSettings saved;
  ASSERT_EQ(ReadBack(Scratch(name), saved).status, Database::ReadStatus::Ok);
  EXPECT_EQ(saved.zoom, 110);
}

// What a process killed while writing left beside a file goes when a file there is opened or saved.
TEST_F(DocumentTest, LeftoversBesideTheFileAreRemoved) {
  NewAndSave(Scratch("A.cfb"));
  // The number in the name is the id of the process that wrote the file. As that process has
  // ended, nobody can still be writing to it.
  const QString leftover = Scratch(QString(".vantrell-%1-0badf00d.part").arg(EndedProcessId()));
  WriteBytes(leftover, {1, 2, 3});
  ASSERT_TRUE(document->OnOpenDocument(Scratch("A.cfb"), true));
  EXPECT_FALSE(QFile::exists(leftover));
  // The open has just removed the file, so it is put back to show that a save clears leftovers as
  // well.
  WriteBytes(leftover, {1, 2, 3});
  document->SetZoom(90);
  ASSERT_TRUE(document->DoFileSave());
  EXPECT_FALSE(QFile::exists(leftover));
}

}  // namespace
