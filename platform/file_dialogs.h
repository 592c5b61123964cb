#pragma once
// File open and save dialogs behind a seam; an empty answer means the user cancelled.
#include <QSize>
#include <QString>
#include <deque>
#include <memory>

class QFileDialog;
class QWidget;

namespace Platform {

struct FileFilter {
  QString name;       // "Vantrell Basic Files (*.cfb)"
  QString extension;  // ".cfb"
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  virtual QString AskOpenPath(const FileFilter& filter) = 0;
  // suggestedPath is the folder and name offered; a chosen name without extension gets the
  // filter's extension.
  virtual QString AskSavePath(const QString& suggestedPath, const FileFilter& filter) = 0;
};

// The open or save dialog the desktop shows, sized so that its file list's columns can be read.
std::unique_ptr<QFileDialog> MakeFileDialog(const QString& title, const QString& path, const FileFilter& filter,
                                            bool save);
// Roomy enough for names, sizes and dates side by side, yet never larger than the screen allows.
QSize ReadableDialogSize(const QSize& availableScreen);

class QtFileDialogs : public FileDialogs {
 public:
  QString AskOpenPath(const FileFilter& filter) override;
  QString AskSavePath(const QString& suggestedPath, const FileFilter& filter) override;
};

// Test double: answers from a queue (empty queue: cancelled) and remembers the suggestions.
class ScriptedFileDialogs : public FileDialogs {
 public:
  QString AskOpenPath(const FileFilter& filter) override;
  QString AskSavePath(const QString& suggestedPath, const FileFilter& filter) override;

  std::deque<QString> answers;
  std::deque<QString> suggestions;
};

}  // namespace Platform
