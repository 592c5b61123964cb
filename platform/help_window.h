#pragma once
// The application's help: HTML pages from the resources shown in one browser window.
#include <QPointer>
#include <QString>
#include <QUrl>

class QTextBrowser;
class QWidget;

namespace Platform {

class HelpWindow {
 public:
  explicit HelpWindow(QUrl contents);
  ~HelpWindow();
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  void ShowContents();
  // Closes the window if it is open.
  void Close();
  // Shows the page (and anchor) for a topic, relative to the contents page.
  void ShowTopic(const QString& topic);
  // The same from a modal dialog: the window belongs to the dialog while it is open, so that it can
  // be read and scrolled there, and closes with it.
  void ShowTopicOver(const QString& topic, QWidget* dialog);
  // Click-for-help: the next click on a widget shows its "What's This?" text.
  static void EnterClickForHelpMode();

  QTextBrowser* Browser() const;

 private:
  void Show(const QUrl& url, QWidget* dialog = nullptr);
  QUrl contents_;
  QPointer<QTextBrowser> browser_;
};

}  // namespace Platform
