/*
 * Shows help pages in one browser window, created on the first request and reused afterwards. The
 * public methods resolve a topic against the contents page and meet in Show, which reparents the
 * window if a dialog asks, fits it to the screen, loads the page and brings it to the front. A
 * parent dialog deletes the browser with itself; the QPointer then reads null and the next request
 * builds a new one.
 */
#include "platform/help_window.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QWhatsThis>

namespace Platform {

HelpWindow::HelpWindow(QUrl contents) : contents_(std::move(contents)) {}

HelpWindow::~HelpWindow() { delete browser_; }

QTextBrowser* HelpWindow::Browser() const { return browser_; }

void HelpWindow::ShowContents() { Show(contents_); }

void HelpWindow::Close() {
  if (browser_) browser_->close();
}

void HelpWindow::ShowTopic(const QString& topic) { Show(contents_.resolved(QUrl(topic))); }

void HelpWindow::ShowTopicOver(const QString& topic, QWidget* dialog) {
  Show(contents_.resolved(QUrl(topic)), dialog);
}

void HelpWindow::EnterClickForHelpMode() { QWhatsThis::enterWhatsThisMode(); }

namespace {

// The window no larger than the free area of its screen, and moved into it where it lies outside.
void KeepInsideScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize frame = window.frameGeometry().size() - window.size();
  // Resized before it is moved: std::clamp needs a lower bound no greater than its upper one, so
  // the frame must fit the area first.
  window.resize(window.size().boundedTo(area.size() - frame));
  QRect placed = window.frameGeometry();
  // QRect::right() is the last pixel inside, hence the + 1: in an area from 0 to 1919, a frame 640
  // wide may start at 1280 at most.
  placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() + 1 - placed.width()));
  placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() + 1 - placed.height()));
  window.move(placed.topLeft());
}

}  // namespace

void HelpWindow::Show(const QUrl& url, QWidget* dialog) {
  if (!browser_) {
    browser_ = new QTextBrowser;
    browser_->setObjectName("helpBrowser");
    browser_->setWindowTitle("Vantrell Basic Help");
    browser_->setOpenExternalLinks(true);
    browser_->resize(640, 560);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), browser_);
    QObject::connect(escape, &QShortcut::activated, browser_, &QWidget::close);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
      browser_->move(screen->availableGeometry().center() - browser_->rect().center());
  }
  // Qt::Window keeps the browser a window of its own instead of a widget inside the dialog.
  // setParent also hides it, so show() has to follow.
  if (dialog && browser_->parentWidget() != dialog) browser_->setParent(dialog, Qt::Window);
  KeepInsideScreen(*browser_);
  browser_->setSource(url);
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

}  // namespace Platform
