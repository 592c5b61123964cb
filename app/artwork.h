#pragma once
// The application's own artwork, drawn in code: toolbar buttons (16 x 15), the application icon
// and the About picture.
#include <QIcon>
#include <QImage>
#include <QPixmap>

QPixmap ToolbarImage(int commandId);  // a null pixmap for a command without a button
QImage ApplicationIconImage(int size);
QIcon ApplicationIcon();
QPixmap AboutPicture(QSize size);
