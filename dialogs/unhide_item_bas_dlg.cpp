/*
 * Lists the hidden lines of one year and unhides the selected one through a callback. The list
 * rows and the result of HiddenLines() come from the same walk, so a row number doubles as an
 * index into that result. Unhide() relies on this: it reads the hidden lines afresh, turns the row
 * into a line address, calls the callback and removes the row only on success.
 */
#include "dialogs/unhide_item_bas_dlg.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/base_item.h"
#include "model/errors.h"
#include "model/line_types.h"
#include "model/pert.h"
#include "model/year.h"
#include "platform/prompts.h"

namespace Dialog {

namespace {

enum Column { kItemColumn, kTypeColumn };

// The object an address names, or null when it names none.
const Database::CBase* Find(const Database::CPERT& pert, const Database::CObjectAddress& address) {
  try {
    return &pert.Resolve(address);
  } catch (const Database::ModelError&) {
    return nullptr;
  }
}

// Gives null both for an address that names nothing and for one that names an object other than a
// year.
const Database::CYear* YearAt(const Database::CPERT& pert, const Database::CObjectAddress& year) {
  return dynamic_cast<const Database::CYear*>(Find(pert, year));
}

QString TypeName(int lineType) {
  const std::string_view name = Database::LineTypeName(lineType);
  // The size is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

std::vector<HiddenLine> HiddenLines(const Database::CYear& year) {
  std::vector<HiddenLine> lines;
  // The loop needs the line type numbers to run without gaps from kIncome to kLoan.
  for (int lineType = Database::kIncome; lineType <= Database::kLoan; ++lineType)
    for (int position = 0; position < year.LineCount(lineType); ++position) {
      const Item::CBaseItem& line = year.GetLine(lineType, position);
      if (line.GetHidden()) lines.push_back({lineType, position, line.GetName()});
    }
  return lines;
}

// The workbook and the prompts are held by reference and must outlive the dialog; the year address
// is copied.
CUnhide_Item_Bas_dlg::CUnhide_Item_Bas_dlg(const Database::CPERT& pert, const Database::CObjectAddress& year,
                                           UnhideLine unhide, Platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      pert_(pert),
      year_(year),
      unhide_(std::move(unhide)),
      prompts_(prompts),
      list_(new QTreeWidget),
      years_(new YearsGroup) {
  setObjectName("unhideItemDialog");
  setWindowTitle("Unhide");
  list_->setObjectName("hiddenLines");
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHeaderLabels({"Item", "Type"});
  years_->SetChoice(Years::Current);

  auto* unhideButton = new QPushButton("&Unhide");
  unhideButton->setObjectName("unhideButton");
  connect(unhideButton, &QPushButton::clicked, this, &CUnhide_Item_Bas_dlg::Unhide);
  auto* exit = new QPushButton("E&xit");
  exit->setObjectName("exitButton");
  exit->setDefault(true);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);

  auto* side = new QVBoxLayout;
  side->addWidget(years_);
  side->addStretch();
  side->addWidget(unhideButton);
  side->addWidget(exit);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(side);
  FillList();
}

void CUnhide_Item_Bas_dlg::FillList() {
  list_->clear();
  // An address that no longer names a year leaves the list empty.
  if (const Database::CYear* year = YearAt(pert_, year_))
    for (const HiddenLine& line : HiddenLines(*year)) {
      auto* row = new QTreeWidgetItem(list_);
      row->setText(kItemColumn, QString::fromStdString(line.name));
      row->setText(kTypeColumn, TypeName(line.lineType));
    }
  // Both columns at least as wide as their headers; the names and types show whole.
  list_->resizeColumnToContents(kItemColumn);
  list_->resizeColumnToContents(kTypeColumn);
}

void CUnhide_Item_Bas_dlg::SetState(const UnhideItemState& state) {
  years_->SetChoice(state.years);
  list_->clearSelection();
  // topLevelItem() returns null for -1 or a row past the end, which leaves nothing selected.
  if (QTreeWidgetItem* row = list_->topLevelItem(state.selectedRow)) {
    list_->setCurrentItem(row);
    row->setSelected(true);
  }
}

UnhideItemState CUnhide_Item_Bas_dlg::State() const {
  UnhideItemState state;
  state.years = years_->Choice();
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  if (selected.size() == 1) state.selectedRow = list_->indexOfTopLevelItem(selected.front());
  return state;
}

void CUnhide_Item_Bas_dlg::Unhide() {
  const UnhideItemState state = State();
  if (state.selectedRow < 0) return;
  const Database::CYear* year = YearAt(pert_, year_);
  const std::vector<HiddenLine> hidden = year ? HiddenLines(*year) : std::vector<HiddenLine>{};
  // The year may have fewer hidden lines than the list has rows if it changed since the list was
  // filled.
  if (state.selectedRow >= static_cast<int>(hidden.size())) {
    prompts_.Ask({"Error", "Failed to Unhide", Platform::PromptButtons::Ok, Platform::PromptIcon::Error});
    return;
  }
  // The year's address becomes a line address once type and position are filled in.
  Database::CObjectAddress line = year_;
  line.lineType = hidden[state.selectedRow].lineType;
  line.linePosition = hidden[state.selectedRow].position;
  if (!unhide_(line, state.years)) return;
  // takeTopLevelItem() hands over ownership, hence the delete. Removing the row keeps rows and
  // hidden lines in step: after row 1 of three goes, the old row 2 is row 1 in both.
  delete list_->takeTopLevelItem(state.selectedRow);
}

}  // namespace Dialog
