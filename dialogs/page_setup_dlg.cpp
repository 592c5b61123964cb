/*
 * Edits the four page margins of a workbook in up-down boxes. The constructor fills the boxes from
 * ReadPageMargins(). On OK, accept() checks the text of each box with ReadInteger() and calls
 * StorePageMargins() only when all four have passed, so a refusal leaves the workbook's margins as
 * they were.
 */
#include "dialogs/page_setup_dlg.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <optional>

#include "dialogs/field_validation.h"
#include "dialogs/ok_cancel_buttons.h"
#include "model/pert.h"

namespace Dialog {

Layout::PageMargins ReadPageMargins(const Database::CPERT& pert) {
  // The values go in by position, so their order must follow Layout::PageMargins: top, left,
  // bottom, right.
  return {pert.marginTop, pert.marginLeft, pert.marginBottom, pert.marginRight};
}

void StorePageMargins(Database::CPERT& pert, const Layout::PageMargins& margins) {
  pert.marginTop = margins.top;
  pert.marginLeft = margins.left;
  pert.marginBottom = margins.bottom;
  pert.marginRight = margins.right;
}

namespace {

// An edit with up-down buttons that holds digits only.
QSpinBox* MarginBox(const char* name, int millimetres) {
  auto* box = new QSpinBox;
  box->setObjectName(name);
  // The range comes before the value because a new QSpinBox stops at 99 and would cut a margin of
  // 100 down to that.
  box->setRange(0, CPage_Setup_Dlg::kLargestMargin);
  box->setValue(millimetres);
  // The spin box makes its own line edit, which is named after it: "topSpin" gives "topEdit".
  box->findChild<QLineEdit*>()->setObjectName(QString(name).replace("Spin", "Edit"));
  return box;
}

}  // namespace

CPage_Setup_Dlg::CPage_Setup_Dlg(Database::CPERT& pert, Platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent), pert_(pert), prompts_(prompts) {
  setObjectName("pageSetupDialog");
  setWindowTitle("Page Setup");
  const Layout::PageMargins margins = ReadPageMargins(pert);
  top_ = MarginBox("topSpin", margins.top);
  left_ = MarginBox("leftSpin", margins.left);
  right_ = MarginBox("rightSpin", margins.right);
  bottom_ = MarginBox("bottomSpin", margins.bottom);
  auto* group = new QGroupBox("Margins (mm)");
  auto* form = new QFormLayout(group);
  form->addRow("Top", top_);
  form->addRow("Left", left_);
  form->addRow("Right", right_);
  form->addRow("Bottom", bottom_);
  auto* buttons = OkCancelButtons(*this, "Cancel");
  buttons->findChild<QPushButton*>("okButton")->setText("OK");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

void CPage_Setup_Dlg::accept() {
  Layout::PageMargins margins;
  // Pairs each box with the margin it fills. The order here decides which bad entry is reported
  // first.
  for (auto [box, into] : {std::pair{top_, &margins.top}, std::pair{left_, &margins.left},
                           std::pair{bottom_, &margins.bottom}, std::pair{right_, &margins.right}}) {
    const std::optional<int> value = ReadInteger(box->findChild<QLineEdit*>(), 0, kLargestMargin, prompts_);
    // Returning before QDialog::accept() is what keeps the dialog open.
    if (!value) return;
    *into = *value;
  }
  StorePageMargins(pert_, margins);
  QDialog::accept();
}

}  // namespace Dialog
