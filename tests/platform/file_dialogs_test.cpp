// The desktop's open and save dialogs: readable at first sight, offering workbooks by their kind.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <QScreen>

#include "platform/file_dialogs.h"

namespace {

// The suffix is given with its dot here, yet the dialog's default suffix is expected without it.
const Platform::FileFilter kWorkbooks{"Vantrell Basic Files (*.cfb)", ".cfb"};

TEST(FileDialogSize, IsRoomyButStaysInsideTheScreen) {
  // Each axis is nine tenths of the screen, capped at 900 by 560. Here 1728 by 936 would result,
  // so both caps apply.
  EXPECT_EQ(Platform::ReadableDialogSize({1920, 1040}), QSize(900, 560));
  EXPECT_EQ(Platform::ReadableDialogSize({800, 600}), QSize(720, 540));
  // The axes are limited separately: the width is 576, nine tenths of 640, while the height still
  // reaches its cap of 560.
  EXPECT_EQ(Platform::ReadableDialogSize({640, 1040}), QSize(576, 560));
}

TEST(FileDialogs, OpenAndSaveOfferTheWorkbookFilterAtAReadableSize) {
  for (bool save : {false, true}) {
    auto dialog = Platform::MakeFileDialog(save ? "Save As" : "Open", QString(), kWorkbooks, save);
    SCOPED_TRACE(save ? "save" : "open");
    EXPECT_EQ(dialog->nameFilters(), (QStringList{"Vantrell Basic Files (*.cfb)", "All Files (*)"}));
    EXPECT_EQ(dialog->size(), Platform::ReadableDialogSize(dialog->screen()->availableSize()));
    EXPECT_EQ(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->defaultSuffix(), save ? "cfb" : "");
    // Names take what the size, type and date columns leave; a whole date fits its column.
    dialog->show();
    // This finds the detail view inside Qt's own widget dialog by its object name; the assertion
    // stops the test before a null view is used.
    auto* list = dialog->findChild<QTreeView*>("treeView");
    ASSERT_NE(list, nullptr);
    const QHeaderView* header = list->header();
    EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Stretch);
    // One pixel of slack is allowed when the four columns are summed against the visible width.
    EXPECT_GE(header->sectionSize(0) + header->sectionSize(1) + header->sectionSize(2) + header->sectionSize(3),
              list->viewport()->width() - 1);
    // Two-digit day, hour and minute make a wide sample. Its text follows the locale, so the
    // needed width is measured, not fixed.
    const QDateTime longDate(QDate(2000, 9, 30), QTime(23, 59, 59));
    EXPECT_GT(header->sectionSize(3),
              list->fontMetrics().horizontalAdvance(QLocale().toString(longDate, QLocale::ShortFormat)));
    EXPECT_GT(header->sectionSize(0), header->sectionSize(3));
  }
}

}  // namespace
