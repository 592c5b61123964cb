#include "platform/file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>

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

QString QtFileDialogs::AskOpenPath(const FileFilter& filter) {
  return QFileDialog::getOpenFileName(QApplication::activeWindow(), "Open", QString(),
                                      Filters(filter));
}

QString QtFileDialogs::AskSavePath(const QString& suggestedPath, const FileFilter& filter) {
  QFileDialog dialog(QApplication::activeWindow(), "Save As", suggestedPath, Filters(filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(filter.extension.mid(1));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString ScriptedFileDialogs::AskOpenPath(const FileFilter&) { return Pop(answers); }

QString ScriptedFileDialogs::AskSavePath(const QString& suggestedPath, const FileFilter&) {
  suggestions.push_back(suggestedPath);
  return Pop(answers);
}

}  // namespace Platform
