/*
 * Draws the toolbar buttons and the About picture with QPainter and collects the application icon
 * from the resources. ToolbarImage gives DrawButton a transparent 16 x 15 image, and DrawButton
 * picks small helpers by command id, laying a mark such as Plus or Cross over a base such as Sheet
 * or Calendar. The helpers set the pens and brushes they need and leave them set, so code that
 * draws after one must choose its own. AboutPicture scales only partly with the size it is given.
 */
#include "app/artwork.h"

#include <QDirIterator>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/command_ids.h"

namespace {

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kBlue(40, 90, 190);
const QColor kYellow(235, 190, 40);

void Page(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawPolygon(QPolygon({{3, 1}, {10, 1}, {13, 4}, {13, 14}, {3, 14}}));
  p.drawPolyline(QPolygon({{10, 1}, {10, 4}, {13, 4}}));
}

void Sheet(QPainter& p) {  // a small statement grid
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawRect(1, 2, 13, 11);
  p.setPen(QColor(150, 150, 150));
  // Gives rows at y = 5, 8 and 11, kept inside the outline, which runs from 2 to 13.
  for (int y = 5; y < 13; y += 3) p.drawLine(2, y, 13, y);
  p.drawLine(6, 3, 6, 12);
}

void Plus(QPainter& p, QColor colour) {
  // The bars are 5 pixels long and cross at (13, 7), their common middle.
  p.fillRect(11, 7, 5, 1, colour);
  p.fillRect(13, 5, 1, 5, colour);
}

void Cross(QPainter& p) {
  p.setPen(QPen(kRed, 2));
  p.drawLine(9, 6, 14, 11);
  p.drawLine(14, 6, 9, 11);
}

void Pencil(QPainter& p) {
  p.setPen(QPen(kYellow.darker(130), 1));
  p.setBrush(kYellow);
  p.drawPolygon(QPolygon({{8, 12}, {14, 6}, {15, 7}, {9, 13}, {7, 14}}));
}

void Calendar(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawRect(1, 3, 11, 10);
  p.fillRect(2, 4, 10, 3, kBlue);
  p.setPen(kInk);
  // Nine dots for the days: x = 3, 6 and 9 at y = 8, 10 and 12, below the blue band.
  for (int x = 3; x < 12; x += 3)
    for (int y = 8; y < 13; y += 2) p.drawPoint(x, y);
}

void Eye(QPainter& p, bool open) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawEllipse(QRect(1, 4, 14, 7));
  if (open) {
    p.setBrush(kBlue);
    p.drawEllipse(QRect(6, 5, 4, 4));
  } else {
    // The stroke is drawn last so that it crosses out the eye.
    p.setPen(QPen(kRed, 2));
    p.drawLine(2, 13, 14, 2);
  }
}

void Printer(QPainter& p) {
  p.setPen(kInk);
  p.setBrush(kPaper);
  p.drawRect(4, 1, 8, 5);
  p.setBrush(QColor(190, 190, 190));
  p.drawRect(1, 6, 14, 6);
  p.setBrush(kPaper);
  p.drawRect(4, 10, 8, 4);
  p.fillRect(12, 8, 2, 1, kGreen);
}

// A curved arrow turning back to the left (undo) or on to the right (redo).
void TurnArrow(QPainter& p, bool back) {
  // Mirrors the drawing by mapping x to 16 - x, so the arrow's tip at x = 1 lands at 15 and one
  // set of coordinates serves both directions. The transform is reset at the end, or later drawing
  // with this painter would be mirrored too.
  if (!back) p.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
  p.setPen(QPen(kBlue, 2));
  p.setBrush(Qt::NoBrush);
  QPainterPath curve;
  curve.moveTo(4, 6);
  curve.cubicTo(10, 2, 16, 8, 10, 13);
  p.drawPath(curve);
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygon({{1, 6}, {6, 2}, {6, 10}}));
  p.resetTransform();
}

// The order of calls within a case matters, as later shapes cover earlier ones. An id without a
// case draws nothing, which ToolbarImage turns into a null pixmap.
void DrawButton(QPainter& p, int commandId) {
  using namespace Command;
  switch (commandId) {
    case New: Page(p); break;
    case Open:
      p.setPen(kInk);
      p.setBrush(kYellow);
      p.drawPolygon(QPolygon({{1, 4}, {5, 4}, {6, 5}, {12, 5}, {12, 13}, {1, 13}}));
      p.setBrush(kYellow.lighter(130));
      p.drawPolygon(QPolygon({{3, 8}, {15, 8}, {12, 13}, {1, 13}}));
      break;
    case Save:
      p.setPen(kInk);
      p.setBrush(kBlue);
      p.drawRect(1, 1, 13, 13);
      p.setBrush(kPaper);
      p.drawRect(4, 1, 7, 5);
      p.fillRect(4, 9, 7, 5, QColor(200, 200, 200));
      break;
    case Undo: TurnArrow(p, true); break;
    case Redo: TurnArrow(p, false); break;
    case Print: Printer(p); break;
    case PrintPreview:
      Page(p);
      p.setPen(QPen(kInk, 2));
      p.setBrush(QColor(190, 220, 255));
      p.drawEllipse(QRect(5, 5, 6, 6));
      p.drawLine(11, 11, 14, 14);
      break;
    case About:
    case ContextHelp:
      p.setPen(QPen(kBlue, 2));
      p.setFont(QFont("Sans", 10, QFont::Bold));
      // The "?" starts 6 pixels further right than the "i" to leave room for the pointer drawn at
      // the left edge.
      p.drawText(QRect(commandId == About ? 0 : 6, 0, 12, 15), Qt::AlignCenter,
                 commandId == About ? "i" : "?");
      if (commandId == ContextHelp) {
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawPolygon(QPolygon({{1, 1}, {1, 11}, {4, 8}, {7, 12}}));
      }
      break;
    case DisplayOptions:
      Sheet(p);
      p.fillRect(2, 3, 4, 2, kGreen);
      break;
    case TaxSetup:
      p.setPen(QPen(kRed, 2));
      p.drawLine(3, 13, 13, 2);
      p.setPen(kRed);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRect(2, 2, 3, 3));
      p.drawEllipse(QRect(10, 10, 3, 3));
      break;
    case AddYear: Calendar(p); Plus(p, kGreen); break;
    case EditYear: Calendar(p); Pencil(p); break;
    case RemoveYear: Calendar(p); Cross(p); break;
    case ExportToExcel:
      Sheet(p);
      p.setPen(QPen(kGreen, 2));
      p.drawLine(8, 9, 14, 9);
      p.drawLine(11, 6, 14, 9);
      p.drawLine(11, 12, 14, 9);
      break;
    case AddItem: Sheet(p); Plus(p, kGreen); break;
    case EditItem: Sheet(p); Pencil(p); break;
    case MergeItem:
      Sheet(p);
      p.setPen(QPen(kBlue, 2));
      p.drawLine(9, 4, 12, 8);
      p.drawLine(9, 12, 12, 8);
      break;
    case DeleteItem: Sheet(p); Cross(p); break;
    case HideItem: Eye(p, false); break;
    case UnhideItem: Eye(p, true); break;
    default: break;
  }
}

}  // namespace

QPixmap ToolbarImage(int commandId) {
  QImage image(16, 15, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  DrawButton(painter, commandId);
  // Painting has to end before the image is compared and converted.
  painter.end();
  // A blank image of the same size and format shows whether anything was drawn; images that differ
  // in either never compare equal.
  QImage empty(16, 15, QImage::Format_ARGB32_Premultiplied);
  empty.fill(Qt::transparent);
  return image == empty ? QPixmap() : QPixmap::fromImage(image);
}

// The icon as installed in the desktop's hicolor theme, rendered at each size from its drawing.
QIcon ApplicationIcon() {
  QIcon icon;
  // Each PNG found at any depth is added to the one icon, which then picks a fitting size when
  // asked for a pixmap. With no files found, the icon stays null.
  QDirIterator it(":/icons/hicolor", {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) icon.addFile(it.next());
  return icon;
}

QPixmap AboutPicture(QSize size) {
  QPixmap picture(size);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(65, 157, 65));
  sky.setColorAt(1, QColor(176, 222, 176));
  // A new QPixmap has undefined contents, so the gradient must cover all of it before anything
  // else is drawn.
  p.fillRect(picture.rect(), sky);
  p.drawPixmap(QPoint(24, 24), ApplicationIcon().pixmap(64));
  QFont title("Liberation Serif", 30, QFont::Bold, true);
  p.setFont(title);
  p.setPen(QColor(255, 255, 255));
  // The left edge and the width leave a margin of 10 at the right: for a width of 520 the title
  // runs from 100 to 510.
  p.drawText(QRect(100, 20, size.width() - 110, 70), Qt::AlignVCenter, "Vantrell Basic");
  p.setFont(QFont("Liberation Serif", 12, QFont::Normal, true));
  p.drawText(QRect(104, 88, size.width() - 110, 30), Qt::AlignVCenter,
             "Cashflow forecasting for small businesses");
  p.setPen(QPen(QColor(200, 40, 40, 150), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  int w = size.width(), h = size.height();
  // The points are fractions of the size, so the line scales with the picture. At 520 x 252 it
  // starts near (322, 217) and ends near (489, 131).
  p.drawPolyline(QPolygonF({{w * 0.62, h * 0.86}, {w * 0.72, h * 0.72}, {w * 0.80, h * 0.77},
                            {w * 0.94, h * 0.52}}));
  return picture;
}
