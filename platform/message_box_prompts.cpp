/*
 * Translates a prompt request into a QMessageBox, runs it modally and translates the pressed
 * button back. The ToQt overloads and FromQt keep Qt's values out of the Prompts interface.
 */
#include "platform/message_box_prompts.h"

#include <QApplication>
#include <QMessageBox>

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

// Ok and every value not listed come back as Ok, so a button set added to ToQt needs its answers
// added here too.
PromptAnswer FromQt(int button) {
  switch (button) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Cancel: return PromptAnswer::Cancel;
    default: return PromptAnswer::Ok;
  }
}

}  // namespace

PromptAnswer MessageBoxPrompts::Ask(const PromptRequest& request) {
  QMessageBox box(ToQt(request.icon), request.caption, request.text, ToQt(request.buttons),
                  QApplication::activeWindow());
  // Escape or closing the box then answers No. The other sets need no such line, since Qt takes
  // Cancel, or a lone Ok, as the escape button by itself.
  if (request.buttons == PromptButtons::YesNo) box.setEscapeButton(QMessageBox::No);
  return FromQt(box.exec());
}

}  // namespace Platform
