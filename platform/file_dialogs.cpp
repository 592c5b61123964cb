#include "platform/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace Platform {
namespace {

QString Filters(const FileFilter& filter) { return filter.name + ";;All Files (*)"; }

QString Pop(std::deque<QString>& queue) {
  if (queue.empty()) return {};
  QString front = queue.front();
  queue.pop_front();
  return front;
}

}  // namespace

QSize ReadableDialogSize(const QSize& availableScreen) {
  const QSize roomy(900, 560);
  return roomy.boundedTo(availableScreen * 9 / 10);
}

std::unique_ptr<QFileDialog> MakeFileDialog(const QString& title, const QString& path, const FileFilter& filter,
                                            bool save) {
  auto dialog = std::make_unique<QFileDialog>(QApplication::activeWindow(), title, path, Filters(filter));
  if (save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(filter.extension.mid(1));
  } else {
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  QScreen* screen = dialog->screen() != nullptr ? dialog->screen() : QGuiApplication::primaryScreen();
  dialog->resize(screen != nullptr ? ReadableDialogSize(screen->availableSize()) : QSize(900, 560));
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
  suggestions.push_back(suggestedPath);
  return Pop(answers);
}

}  // namespace Platform
