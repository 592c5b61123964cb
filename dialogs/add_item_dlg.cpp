/*
 * Collects a type and a name and hands them to the caller's AddLine function, once for each press
 * of Insert. The type buttons are numbered 0 to 7, and that number links button, caption and line
 * type. Insert does not close the dialog, so one run can add several lines; Close ends it through
 * reject, whose result therefore says nothing about whether lines were added.
 */
#include "dialogs/add_item_dlg.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/line_types.h"

namespace Dialog {

namespace {

constexpr const char* kTypeTexts[CAdd_Item_dlg::kTypeCount] = {
    "&Income", "&Direct Cost", "&Expense", "Capital &Receipt", "Capital E&xpense", "Capital &Payment",
    "In&vestment", "&Loan"};

// Runs parallel to kTypeTexts: entry i is the line type of button i, so both tables must change
// together.
constexpr int kTypeLineTypes[CAdd_Item_dlg::kTypeCount] = {
    Database::kIncome,         Database::kDirectCost,     Database::kExpense,    Database::kCapitalReceipt,
    Database::kCapitalExpense, Database::kCapitalPayment, Database::kInvestment, Database::kLoan};

}  // namespace

int AddItemLineType(int typeIndex) { return kTypeLineTypes[typeIndex]; }

CAdd_Item_dlg::CAdd_Item_dlg(AddLine addLine, QWidget* parent)
    : QDialog(parent), addLine_(std::move(addLine)), name_(new QLineEdit) {
  setObjectName("addItemDialog");
  setWindowTitle("Add Item");
  auto* group = new QGroupBox("Type");
  auto* groupLayout = new QGridLayout(group);
  auto* buttons = new QButtonGroup(this);
  for (int i = 0; i < kTypeCount; ++i) {
    types_[i] = new QRadioButton(kTypeTexts[i]);
    types_[i]->setObjectName(QString("type%1").arg(i));
    buttons->addButton(types_[i], i);
    // Fills two columns of four from the top down: button 5 goes to row 1, column 1.
    groupLayout->addWidget(types_[i], i % 4, i / 4);
  }
  types_[0]->setChecked(true);
  // Choosing a type is followed by typing the name.
  connect(buttons, &QButtonGroup::buttonClicked, this, [this] { name_->setFocus(); });

  name_->setObjectName("name");
  auto* nameRow = new QFormLayout;
  nameRow->addRow("Name", name_);

  auto* insert = new QPushButton("I&nsert");
  insert->setObjectName("insertButton");
  // Enter in the name field then inserts the line.
  insert->setDefault(true);
  insert->setAutoDefault(true);
  connect(insert, &QPushButton::clicked, this, &CAdd_Item_dlg::Insert);
  auto* close = new QPushButton("&Close");
  close->setObjectName("closeButton");
  // Push buttons in a dialog are auto-default, so with the focus Close would otherwise take over
  // Enter from Insert.
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addStretch();
  buttonRow->addWidget(insert);
  buttonRow->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addLayout(nameRow);
  layout->addLayout(buttonRow);
  name_->setFocus();
}

void CAdd_Item_dlg::SetState(const AddItemState& state) {
  // An index out of range leaves the checked type as it is; the name is set in either case.
  if (state.typeIndex >= 0 && state.typeIndex < kTypeCount) types_[state.typeIndex]->setChecked(true);
  name_->setText(state.name);
}

AddItemState CAdd_Item_dlg::State() const {
  AddItemState state;
  // The buttons exclude each other, so at most one index is found; with none checked the type
  // stays 0.
  for (int i = 0; i < kTypeCount; ++i)
    if (types_[i]->isChecked()) state.typeIndex = i;
  state.name = name_->text();
  return state;
}

void CAdd_Item_dlg::Insert() {
  const AddItemState state = State();
  if (!state.name.isEmpty()) {
    // Calling an empty std::function throws, hence the test; the name is cleared even when there
    // is no function to call.
    if (addLine_) addLine_(state.name, AddItemLineType(state.typeIndex));
    name_->clear();
  }
  name_->setFocus();
}

}  // namespace Dialog
