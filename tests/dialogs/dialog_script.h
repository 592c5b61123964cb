#pragma once
// Driving a dialog the way a user does, by the objectNames of its controls.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>

namespace TestSupport {

template <typename Widget>
Widget* Control(const QWidget& dialog, const char* name) {
  auto* found = dialog.findChild<Widget*>(name);
  EXPECT_NE(found, nullptr) << name;
  return found;
}

inline void Click(const QWidget& dialog, const char* name) { Control<QAbstractButton>(dialog, name)->click(); }

// Types the text over the field's contents, as textEdited reports it.
inline void Type(const QWidget& dialog, const char* name, const QString& text) {
  auto* field = Control<QLineEdit>(dialog, name);
  field->selectAll();
  field->insert(text);
}

// Picks an entry as the user does, so that activated is raised.
inline void Choose(const QWidget& dialog, const char* name, int index) {
  auto* list = Control<QComboBox>(dialog, name);
  list->setCurrentIndex(index);
  emit list->activated(index);
}

inline bool StaysOpen(const QDialog& dialog) { return dialog.isVisible() && dialog.result() != QDialog::Accepted; }

}  // namespace TestSupport
