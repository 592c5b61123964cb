/*
 * Builds message boxes with MessageBoxPrompts::BoxFor without showing them, then checks their
 * size, texts and escape button.
 */
#include "platform/message_box_prompts.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>

namespace {

using Platform::MessageBoxPrompts;
using Platform::PromptButtons;
using Platform::PromptIcon;

// A short text would leave the box narrower than its caption, which the title bar would cut.
TEST(MessageBoxPrompts, ABoxIsWideEnoughForItsWholeCaption) {
  for (const char* caption : {"Vantrell Basic", "File Format Not Supported", "Confirmation of a long caption here"}) {
    const auto box = MessageBoxPrompts::BoxFor({caption, "x", PromptButtons::Ok, PromptIcon::Exclamation}, nullptr);
    const QFontMetrics metrics = box->fontMetrics();
    // The room asked for beyond the caption is six font heights, so it grows with the font in use
    // instead of being a fixed number of pixels.
    EXPECT_GE(box->sizeHint().width(), metrics.horizontalAdvance(caption) + 6 * metrics.height()) << caption;
    EXPECT_EQ(box->windowTitle(), caption);
    EXPECT_EQ(box->text(), "x");
  }
}

TEST(MessageBoxPrompts, AYesNoQuestionEscapesWithNo) {
  const auto box = MessageBoxPrompts::BoxFor({"Confirmation", "Sure?", PromptButtons::YesNo, PromptIcon::Question},
                                             nullptr);
  // Qt presses the escape button when the user hits Esc or closes the window, so dismissing the
  // question must count as No and never as consent.
  EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
}

}  // namespace
