/*
 * Shows a fixed-size box whose picture is rendered once, in the constructor, and reused at each
 * repaint, when the version and the notice are drawn over it. Both texts get an opaque background
 * of their own colour, and a left click or a key press accepts the dialog.
 */
#include "app/about_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/artwork.h"

namespace {
// 347 x 155 dialog units of the original box, in pixels.
constexpr QSize kBoxSize(520, 252);
const QColor kVersionBackground(176, 222, 176);
const QColor kNoticeBackground(65, 157, 65);
constexpr const char* kLegalNotice = "Copyright (C) Vantrell Limited. All rights reserved.";
}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), picture_(AboutPicture(kBoxSize)) {
  setObjectName("aboutBox");
  setWindowTitle(QString());
  setFixedSize(kBoxSize);
}

void CAboutDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
  QFont font("Harlow Solid Italic", 14);
  font.setItalic(true);
  font.setStyleHint(QFont::Serif);
  painter.setFont(font);
  painter.setBackgroundMode(Qt::OpaqueMode);
  QFontMetrics metrics(font);
  QString version = QString("Version ") + kProgramVersion;
  painter.setBackground(kVersionBackground);
  painter.setPen(palette().color(QPalette::WindowText));
  // The point given to drawText is the baseline, so adding the ascent puts the top of the text at
  // 163.
  painter.drawText(QPoint(85, 163 + metrics.ascent()), version);
  painter.setBackground(kNoticeBackground);
  painter.setPen(QColor(255, 255, 0));
  int noticeWidth = metrics.horizontalAdvance(kLegalNotice);
  // Centred on x = 260, half the box width of 520: a notice 300 pixels wide starts at 110.
  painter.drawText(QPoint(260 - noticeWidth / 2, 222 + metrics.ascent()), kLegalNotice);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) accept();
}

void CAboutDlg::keyPressEvent(QKeyEvent*) { accept(); }
