#pragma once
// F1 in a dialog opens that dialog's help page over it, so that the page can be read while the
// dialog waits for its answer.
#include <QObject>
#include <QString>

namespace Platform {
class HelpWindow;
}

class DialogHelpKey : public QObject {
 public:
  // Watches every key of the application for F1 in a dialog.
  static void Install(Platform::HelpWindow& help, QObject* owner);

  // The page, with its anchor, of the dialog of that object name; empty for one without a page.
  static QString TopicOf(const QString& dialogName);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DialogHelpKey(Platform::HelpWindow& help, QObject* owner) : QObject(owner), help_(help) {}
  Platform::HelpWindow& help_;
};
