/*
 * Edits the tax types of the copy shown and the rates of the selected one. Load reads the workbook
 * into state_ and FillControls shows it; user edits call MarkChanged, and Save passes state_ to
 * SaveTaxSetup. Rate edits stay in state_.rates until then, but adding, removing or moving a tax
 * type changes the workbook at once. Those that switch or reorder types call OfferSave first,
 * while state_.current still names the type the pending edits belong to, and Load afterwards.
 */
#include "dialogs/tax_setup_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/month_names.h"
#include "dialogs/tax_rate_dlg.h"
#include "model/company.h"
#include "model/pert.h"

namespace Dialog {

namespace {

constexpr const char* kSaveQuestion = "Do You Wish To Save Changes?";
constexpr const char* kRemoveQuestion = "Are You Sure You Wish To Remove The Selected Tax Type?";

QPushButton* Button(const char* text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

QComboBox* DropDown(const char* name, const QStringList& entries) {
  auto* list = new QComboBox;
  list->setObjectName(name);
  list->addItems(entries);
  return list;
}

QStringList Numbers(int from, int to) {
  QStringList numbers;
  // Both ends are included, so Numbers(0, 12) gives thirteen entries whose index equals their
  // number.
  for (int i = from; i <= to; ++i) numbers << QString::number(i);
  return numbers;
}

bool AskYesNo(Platform::Prompts& prompts, const char* text) {
  // An answer other than Yes counts as No.
  return prompts.Ask({"", text, Platform::PromptButtons::YesNo, Platform::PromptIcon::Question}) ==
         Platform::PromptAnswer::Yes;
}

const Database::CCompany& ShownTaxCompany(const Database::CPERT& pert, const Database::CopyAddress& copy) {
  // There is no null case here, so the address must name an existing view, scenario and company.
  return pert.GetView(copy.view).GetScenario(copy.scenario).GetCompany(copy.company);
}

}  // namespace

CTax_Setup_Dlg::CTax_Setup_Dlg(Database::CPERT& pert, const Database::CopyAddress& copy, Platform::Prompts& prompts,
                               std::function<void()> markModified, DialogRunner runRateDialog, QWidget* parent)
    : QDialog(parent),
      pert_(pert),
      prompts_(prompts),
      markModified_(std::move(markModified)),
      runRateDialog_(std::move(runRateDialog)),
      taxTypes_(new QListWidget),
      add_(Button("Add", "addTaxTypeButton")),
      remove_(Button("Remove", "removeTaxTypeButton")),
      moveUp_(Button("Move Up", "moveUpButton")),
      moveDown_(Button("Move Down", "moveDownButton")),
      name_(new QLineEdit),
      compound_(new QCheckBox("Compound")),
      periodStart_(DropDown("periodStartList", FullMonthNames())),
      periodLength_(DropDown("periodLengthList", {"1", "2", "3", "4", "6", "12"})),
      paymentDelay_(DropDown("paymentDelayList", Numbers(0, 12))),
      rates_(new QListWidget),
      addRate_(Button("&Add Rate", "addRateButton")),
      editRate_(Button("&Edit Rate", "editRateButton")),
      removeRate_(Button("&Remove Rate", "removeRateButton")),
      revert_(Button("Rever&t", "revertButton")),
      save_(Button("Sa&ve", "saveButton")) {
  setObjectName("taxSetupDialog");
  setWindowTitle("Tax Setup");
  taxTypes_->setObjectName("taxTypeList");
  name_->setObjectName("nameEdit");
  compound_->setObjectName("compoundBox");
  rates_->setObjectName("rateList");
  // One tax type and one company in this edition: the compound flag and the company choice stay hidden.
  compound_->setVisible(false);
  taxTypes_->setMaximumWidth(180);

  auto* typeButtons = new QVBoxLayout;
  for (QPushButton* button : {add_, remove_, moveUp_, moveDown_}) typeButtons->addWidget(button);
  typeButtons->addStretch();
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(taxTypes_);
  typeRow->addLayout(typeButtons);
  auto* typeColumn = new QVBoxLayout;
  typeColumn->addWidget(new QLabel("Select Tax Type"));
  typeColumn->addLayout(typeRow);

  auto* settings = new QFormLayout;
  settings->addRow("Name:", name_);
  settings->addRow("Period start:", periodStart_);
  settings->addRow("Period Length:", periodLength_);
  settings->addRow("Payment Delay:", paymentDelay_);

  auto* rateGroup = new QGroupBox("Rates");
  auto* rateButtons = new QVBoxLayout;
  for (QPushButton* button : {addRate_, editRate_, removeRate_}) rateButtons->addWidget(button);
  rateButtons->addStretch();
  auto* rateLayout = new QHBoxLayout(rateGroup);
  rateLayout->addWidget(rates_);
  rateLayout->addLayout(rateButtons);

  auto* settingsColumn = new QVBoxLayout;
  settingsColumn->addLayout(settings);
  settingsColumn->addWidget(compound_);
  settingsColumn->addWidget(rateGroup);

  auto* top = new QHBoxLayout;
  top->addLayout(typeColumn);
  top->addLayout(settingsColumn, 1);

  auto* saveClose = new QPushButton("&Save && Close");
  saveClose->setObjectName("saveCloseButton");
  // The other buttons have auto-default switched off, so Enter saves and closes whichever of them
  // has the focus.
  saveClose->setDefault(true);
  QPushButton* close = Button("&Cancel/Close", "cancelButton");
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(revert_);
  bottom->addWidget(save_);
  bottom->addStretch();
  bottom->addWidget(saveClose);
  bottom->addWidget(close);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);

  connect(taxTypes_, &QListWidget::currentRowChanged, this, &CTax_Setup_Dlg::SelectTaxType);
  connect(add_, &QPushButton::clicked, this, &CTax_Setup_Dlg::AddTaxType);
  connect(remove_, &QPushButton::clicked, this, &CTax_Setup_Dlg::RemoveTaxType);
  connect(moveUp_, &QPushButton::clicked, this, [this] { MoveTaxType(-1); });
  connect(moveDown_, &QPushButton::clicked, this, [this] { MoveTaxType(1); });
  // textEdited, activated and clicked are sent for user actions only. FillControls can therefore
  // set the controls from code without marking the state as changed; textChanged or
  // currentIndexChanged would break that.
  connect(name_, &QLineEdit::textEdited, this, &CTax_Setup_Dlg::MarkChanged);
  for (QComboBox* list : {periodStart_, periodLength_, paymentDelay_})
    connect(list, &QComboBox::activated, this, &CTax_Setup_Dlg::MarkChanged);
  connect(compound_, &QCheckBox::clicked, this, &CTax_Setup_Dlg::MarkChanged);
  connect(addRate_, &QPushButton::clicked, this, &CTax_Setup_Dlg::AddRate);
  connect(editRate_, &QPushButton::clicked, this, &CTax_Setup_Dlg::EditRate);
  connect(rates_, &QListWidget::itemDoubleClicked, this, &CTax_Setup_Dlg::EditRate);
  connect(removeRate_, &QPushButton::clicked, this, &CTax_Setup_Dlg::RemoveRate);
  connect(revert_, &QPushButton::clicked, this, &CTax_Setup_Dlg::Load);
  connect(save_, &QPushButton::clicked, this, [this] {
    Save();
    Load();
  });
  // Both slots are virtual, so these connections reach this class's own accept and reject.
  connect(saveClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  state_.copy = copy;
  // The copy and the current type must be set before Load, which uses both to fill the controls.
  // The first tax type is selected when there is one.
  state_.current = ShownTaxCompany(pert, copy).TaxTypeCount() > 0 ? 0 : kNoTaxType;
  Load();
}

void CTax_Setup_Dlg::Load() {
  LoadTaxSetup(pert_, state_);
  FillControls();
}

void CTax_Setup_Dlg::FillControls() {
  const Database::CCompany& company = ShownTaxCompany(pert_, state_.copy);
  const int count = company.TaxTypeCount();
  {
    // Clearing the list and setting its row would send currentRowChanged and enter SelectTaxType
    // in the middle of the refill. The inner block ends the blocking as soon as the list is done.
    const QSignalBlocker blocker(taxTypes_);
    taxTypes_->clear();
    for (const auto& taxType : company.taxTypes) taxTypes_->addItem(QString::fromStdString(taxType->name));
    taxTypes_->setCurrentRow(state_.current);
  }
  const bool editing = state_.current != kNoTaxType;
  // Add works only while the company has no tax type. The move buttons stop at the ends of the
  // list, which keeps MoveTaxType within range.
  add_->setEnabled(count == 0);
  remove_->setEnabled(editing);
  moveUp_->setEnabled(editing && state_.current > 0);
  moveDown_->setEnabled(editing && state_.current < count - 1);
  for (QWidget* control : std::initializer_list<QWidget*>{name_, compound_, periodStart_, periodLength_,
                                                          paymentDelay_, rates_, addRate_, editRate_, removeRate_})
    control->setEnabled(editing);
  name_->setText(QString::fromStdString(state_.name));
  periodStart_->setCurrentIndex(state_.periodStart);
  // The state holds the position in the drop-down, not the length itself: index 4 stands for the
  // entry "6" and index 5 for "12".
  periodLength_->setCurrentIndex(state_.periodLength);
  paymentDelay_->setCurrentIndex(state_.paymentDelay);
  compound_->setChecked(state_.compound);
  FillRates();
  // The controls now match state_, so there is nothing to revert or save.
  revert_->setEnabled(false);
  save_->setEnabled(false);
}

void CTax_Setup_Dlg::FillRates() {
  // Taken before clear, which loses the current row. After the last of three rates is removed, row
  // 2 is no longer below the count of 2 and no row is selected again.
  const int selected = rates_->currentRow();
  rates_->clear();
  for (const WorkingRate& working : state_.rates) rates_->addItem(QString::fromStdString(working.rate->code));
  if (selected < rates_->count()) rates_->setCurrentRow(selected);
}

void CTax_Setup_Dlg::ReadControls() {
  // The rates are not read here, because the rate methods change state_.rates directly.
  state_.name = name_->text().toStdString();
  state_.periodStart = periodStart_->currentIndex();
  state_.periodLength = periodLength_->currentIndex();
  state_.paymentDelay = paymentDelay_->currentIndex();
  state_.compound = compound_->isChecked();
}

void CTax_Setup_Dlg::Save() {
  ReadControls();
  revert_->setEnabled(false);
  save_->setEnabled(false);
  // On false the document is not marked as modified and the controls are left alone; the two
  // buttons are already off by then.
  if (!SaveTaxSetup(pert_, state_)) return;
  FillControls();
  markModified_();
}

void CTax_Setup_Dlg::MarkChanged() {
  state_.changed = true;
  revert_->setEnabled(true);
  save_->setEnabled(true);
}

void CTax_Setup_Dlg::OfferSave() {
  // The prompt appears only when something was edited. After a No the callers go on to Load, which
  // reads the workbook into state_ again.
  if (state_.changed && AskYesNo(prompts_, kSaveQuestion)) Save();
}

void CTax_Setup_Dlg::SelectTaxType(int row) {
  // A row that is already current needs no reload, and returning here keeps pending edits without
  // asking.
  if (row == state_.current) return;
  OfferSave();
  // Must follow OfferSave: a save there writes the old type and its FillControls puts the list
  // back on the old row. Load then moves the list to the new one.
  state_.current = row;
  Load();
}

void CTax_Setup_Dlg::AddTaxType() {
  OfferSave();
  // A return of 0 is taken as success, and the selection then goes to the last type in the list.
  // Otherwise the selection stays where it was.
  if (pert_.AddTaxType("TAX", 0, 1, 1, false) == 0) state_.current = ShownTaxCompany(pert_, state_.copy).TaxTypeCount() - 1;
  markModified_();
  Load();
}

void CTax_Setup_Dlg::RemoveTaxType() {
  // The removal is tried only after a Yes, and the selection is cleared only when it returns 0.
  // Pending edits are not offered for saving, since they belong to the type being removed.
  if (AskYesNo(prompts_, kRemoveQuestion) && pert_.RemoveTaxType(state_.current) == 0) state_.current = kNoTaxType;
  markModified_();
  Load();
}

void CTax_Setup_Dlg::MoveTaxType(int step) {
  OfferSave();
  // Moving up places it after the one two above, which is the front when there is none.
  const int after = step < 0 ? state_.current - 2 : state_.current + 1;
  // The selection follows the moved type, but only when the move succeeded.
  if (pert_.MoveTaxType(state_.current, after) == 0) state_.current += step;
  markModified_();
  Load();
}

void CTax_Setup_Dlg::AddRate() {
  CTax_Rate_dlg dialog(nullptr, prompts_, this);
  if (runRateDialog_(dialog) != QDialog::Accepted) return;
  // The rate has to be taken out before the local dialog is destroyed, as the dialog owns it until
  // then. From here state_.rates owns it, marked with kNewRate.
  std::unique_ptr<Database::CTaxRate> rate = dialog.TakeCreatedRate();
  if (!rate) return;
  state_.rates.push_back({std::move(rate), kNewRate});
  FillRates();
  MarkChanged();
}

void CTax_Setup_Dlg::EditRate() {
  const int row = SelectedRate();
  if (row < 0) return;
  // The dialog gets a plain pointer and writes into the working rate on OK, so nothing needs
  // copying back; state_.rates keeps the ownership. FillRates then shows a changed code.
  CTax_Rate_dlg dialog(state_.rates[row].rate.get(), prompts_, this);
  if (runRateDialog_(dialog) != QDialog::Accepted) return;
  FillRates();
  MarkChanged();
}

void CTax_Setup_Dlg::RemoveRate() {
  const int row = SelectedRate();
  if (row < 0) return;
  // Destroys the working rate; the workbook is not touched until a save.
  state_.rates.erase(state_.rates.begin() + row);
  FillRates();
  MarkChanged();
}

int CTax_Setup_Dlg::SelectedRate() const {
  const int row = rates_->currentRow();
  // The row must be valid for state_.rates, which the callers index with it, and also selected,
  // since a list can have a current row without a selection. The callers treat -1 as nothing to
  // do.
  return row >= 0 && row < static_cast<int>(state_.rates.size()) && rates_->currentItem()->isSelected() ? row : -1;
}

void CTax_Setup_Dlg::accept() {
  // Saves without asking, even when nothing was marked as changed. It must come before the clear,
  // or SaveTaxSetup would receive an empty rate list.
  Save();
  state_.rates.clear();
  QDialog::accept();
}

void CTax_Setup_Dlg::reject() {
  // Drops the working rates without saving. Tax types already added, removed or moved stay that
  // way, because those steps went straight to the workbook.
  state_.rates.clear();
  QDialog::reject();
}

}  // namespace Dialog
