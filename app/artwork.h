#pragma once
// The application's own artwork: toolbar buttons (16 x 15) and the About picture, drawn in code,
// and the application icon, rendered from resources/icons at build time.
#include <QIcon>
#include <QPixmap>

QPixmap ToolbarImage(int commandId);  // a null pixmap for a command without a button
QIcon ApplicationIcon();
QPixmap AboutPicture(QSize size);
