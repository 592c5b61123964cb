/*
 * Paints a plain white page with the last-modified line in red at the top right and the document's
 * title and year count centred in grey. Both texts are read from the document on each paint, so a
 * repaint is enough to show a change.
 */
#include "app/placeholder_view.h"

#include <QPainter>
#include <ctime>

#include "app/main_doc.h"

QString LastModifiedText(int64_t secondsSinceEpoch) {
  QString text = "Last Modified: ";
  // A negative time leaves the bare label; 0 is a real time, the start of the epoch, and is
  // formatted.
  if (secondsSinceEpoch < 0) return text;
  std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  char buffer[128];
  if (localtime_r(&time, &local) && std::strftime(buffer, sizeof buffer, "%I:%M%p %a, %d %B, %Y", &local))
    text += QString::fromLocal8Bit(buffer);
  return text;
}

CPlaceholderView::CPlaceholderView(const CMainDoc& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  setObjectName("statementView");
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
}

// RepaintLastModified updates just this strip, so the line that paintEvent draws has to stay
// inside it.
QRect CPlaceholderView::HeaderRect() const {
  return QRect(0, 0, width(), fontMetrics().height() + 8);
}

void CPlaceholderView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::red);
  QRect header = HeaderRect().adjusted(8, 4, -8, 0);
  painter.drawText(header, Qt::AlignRight | Qt::AlignTop,
                   LastModifiedText(document_.Settings().lastModified));
  painter.setPen(QColor(120, 120, 120));
  const Database::CPERT& workbook = document_.Workbook();
  QString summary = QString("%1 — %2 year(s)").arg(document_.Title()).arg(workbook.YearCount());
  painter.drawText(rect(), Qt::AlignCenter, summary);
}
