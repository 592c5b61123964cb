#pragma once
// The small dialog behind Add, Rename and Weight (or Factor) of the Scenarios and Companies dialogs:
// a name, a weight or a consolidation factor as a percentage, and for a new company "Empty", which
// takes the structure of the selected company without its figures.
#include <QDialog>

#include "dialogs/copy_list_state.h"
#include "platform/prompts.h"

class QCheckBox;
class QLineEdit;

namespace Dialog {

enum class CopyEntry { kAdd, kRename, kValue };

class CCopy_Entry_Dlg : public QDialog {
  Q_OBJECT
 public:
  // `except` is the index of the one renamed (-1 for a new one), whose own name is not refused.
  CCopy_Entry_Dlg(const Database::CPERT& pert, Database::ObjectKind kind, CopyEntry entry, CopyFields preset,
                  int except, Platform::Prompts& prompts, QWidget* parent = nullptr);

  const CopyFields& Fields() const { return fields_; }
  void accept() override;

 private:
  const Database::CPERT& pert_;
  Database::ObjectKind kind_;
  CopyEntry entry_;
  CopyFields fields_;
  int except_;
  Platform::Prompts& prompts_;
  QLineEdit* name_ = nullptr;
  QLineEdit* value_ = nullptr;
  QString shownValue_;
  QCheckBox* empty_ = nullptr;
};

}  // namespace Dialog
