#pragma once
// File open and save dialogs behind a seam; an empty answer means the user cancelled.
#include <QString>
#include <deque>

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
