/*
 * Shows help pages in a single browser window, made on first use and reused afterwards. Closing
 * only hides it, so the next Show brings the same window back with a new page.
 */
#include "platform/help_window.h"

#include <QShortcut>
#include <QTextBrowser>
#include <QWhatsThis>

namespace Platform {

HelpWindow::HelpWindow(QUrl contents) : contents_(std::move(contents)) {}

// The QPointer turns null if the browser was destroyed elsewhere, and deleting null does nothing.
HelpWindow::~HelpWindow() { delete browser_; }

QTextBrowser* HelpWindow::Browser() const { return browser_; }

void HelpWindow::ShowContents() { Show(contents_); }

void HelpWindow::Close() {
  if (browser_) browser_->close();
}

// A bare "#statement" stays on the contents page and jumps to that anchor.
void HelpWindow::ShowTopic(const QString& topic) { Show(contents_.resolved(QUrl(topic))); }

void HelpWindow::EnterClickForHelpMode() { QWhatsThis::enterWhatsThisMode(); }

void HelpWindow::Show(const QUrl& url) {
  if (!browser_) {
    browser_ = new QTextBrowser;
    browser_->setObjectName("helpBrowser");
    browser_->setWindowTitle("Vantrell Basic Help");
    browser_->setOpenExternalLinks(true);
    browser_->resize(640, 560);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), browser_);
    QObject::connect(escape, &QShortcut::activated, browser_, &QWidget::close);
  }
  browser_->setSource(url);
  browser_->show();
  browser_->raise();
  browser_->activateWindow();
}

}  // namespace Platform
