/*
 * Builds Qt file dialogs of a readable size and turns their outcome into a path, or an empty
 * string on cancel. The open and save calls differ in what they pass to MakeFileDialog, and Ask
 * runs the result. The scripted version shows nothing and takes its answers from a queue.
 */
#include "platform/file_dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QTreeView>

namespace Platform {
namespace {

QString Filters(const FileFilter& filter) { return filter.name + ";;All Files (*)"; }

// An empty queue gives a null string, which callers read as a cancelled dialog.
QString Pop(std::deque<QString>& queue) {
  if (queue.empty()) return {};
  QString front = queue.front();
  queue.pop_front();
  return front;
}

}  // namespace

// Width and height are limited separately to nine tenths of the screen: 1920x1080 leaves 900x560
// as it is, while 800x600 gives 720x540.
QSize ReadableDialogSize(const QSize& availableScreen) {
  const QSize roomy(900, 560);
  return roomy.boundedTo(availableScreen * 9 / 10);
}

namespace {

// The list's own widths cut dates short; the dialog's own list (not the desktop's) gets room for
// a whole date and a size, and the name takes the rest as the dialog grows.
void WidenColumns(QFileDialog& dialog) {
  auto* list = dialog.findChild<QTreeView*>("treeView");
  // Sections 1 to 3 are resized below, so the header must have at least four. Otherwise the widths
  // stay as they are.
  if (list == nullptr || list->header()->count() < 4) return;
  QHeaderView* header = list->header();
  const QFontMetrics metrics = list->fontMetrics();
  const int room = metrics.horizontalAdvance("MMMM");
  const QDateTime longDate(QDate(2000, 9, 30), QTime(23, 59, 59));
  // The last section must stop stretching, or it would share the spare width meant for the name
  // column.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  header->resizeSection(1, metrics.horizontalAdvance("999.9 KiB") + room);
  header->resizeSection(2, metrics.horizontalAdvance("Folder") + room);
  header->resizeSection(3, metrics.horizontalAdvance(QLocale().toString(longDate, QLocale::ShortFormat)) + room);
}

}  // namespace

std::unique_ptr<QFileDialog> MakeFileDialog(const QString& title, const QString& path, const FileFilter& filter,
                                            bool save) {
  auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), title, path, Filters(filter));
  if (save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // The suffix is passed without its dot: ".cfb" becomes "cfb".
    dialog->setDefaultSuffix(filter.extension.mid(1));
  } else {
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  // With no screen at all, the roomy size is used unbounded.
  QScreen* screen = dialog->screen() != nullptr ? dialog->screen() : QGuiApplication::primaryScreen();
  dialog->resize(screen != nullptr ? ReadableDialogSize(screen->availableSize()) : QSize(900, 560));
  WidenColumns(*dialog);
  return dialog;
}

namespace {

QString Ask(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtFileDialogs::AskOpenPath(const FileFilter& filter) {
  return Ask(*MakeFileDialog("Open", QString(), filter, false));
}

QString QtFileDialogs::AskSavePath(const QString& suggestedPath, const FileFilter& filter) {
  return Ask(*MakeFileDialog("Save As", suggestedPath, filter, true));
}

QString ScriptedFileDialogs::AskOpenPath(const FileFilter&) { return Pop(answers); }

QString ScriptedFileDialogs::AskSavePath(const QString& suggestedPath, const FileFilter&) {
  // Recorded even when the queue is empty, so a test can check what was offered in a cancelled
  // dialog.
  suggestions.push_back(suggestedPath);
  return Pop(answers);
}

}  // namespace Platform
