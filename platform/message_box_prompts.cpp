/*
 * Turns a PromptRequest into a modal QMessageBox and the button pressed back into a PromptAnswer.
 * Ask lets BoxFor build the box over the active window, runs it and maps the result; the box is
 * destroyed when Ask returns.
 */
#include "platform/message_box_prompts.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace Platform {
namespace {

QMessageBox::Icon ToQt(PromptIcon icon) {
  switch (icon) {
    case PromptIcon::Information: return QMessageBox::Information;
    case PromptIcon::Exclamation: return QMessageBox::Warning;
    case PromptIcon::Question: return QMessageBox::Question;
    case PromptIcon::Error: return QMessageBox::Critical;
    case PromptIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PromptButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

PromptAnswer FromQt(int button) {
  switch (button) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    default: return PromptAnswer::Ok;
  }
}

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxPrompts::BoxFor(const PromptRequest& request, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(ToQt(request.icon), request.caption, request.text, ToQt(request.buttons),
                                           parent);
  // Escape and the title bar's close button then answer No. With Cancel or a lone Ok in the box,
  // Qt picks that button itself.
  if (request.buttons == PromptButtons::YesNo) box->setEscapeButton(QMessageBox::No);
  // The title bar holds an icon and up to three buttons about a text row square each.
  const QFontMetrics metrics = box->fontMetrics();
  // A caption 200 pixels wide in a font 16 high asks for 200 + 6 * 16 = 296 pixels.
  const int captionWidth = metrics.horizontalAdvance(request.caption) + 6 * metrics.height();
  // QMessageBox works out its own size from its layout, so the width is forced by a spacer of no
  // height in a new last row across all columns. If the layout were no grid, the box would merely
  // stay narrower.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout()))
    grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0,
                  1, grid->columnCount());
  return box;
}

PromptAnswer MessageBoxPrompts::Ask(const PromptRequest& request) {
  return FromQt(BoxFor(request, QApplication::activeWindow())->exec());
}

}  // namespace Platform
