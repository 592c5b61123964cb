/*
 * Edits one line of the workbook for one year at a time: its name, type, tax code, opening balance
 * and monthly values. Data goes round in a circle: LoadLine fills the state from the workbook,
 * PutState shows the state, ReadControls takes the typed text back into it and SaveLine writes it.
 * Whatever leaves the present line or year saves first and stays put when that fails. Code that
 * changes the state must call ReadControls before and PutState after, or typed text is lost.
 * Values are indexed by calendar month in the state but by row on the screen.
 */
#include "dialogs/edit_item_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <string_view>

#include "dialogs/month_names.h"
#include "model/errors.h"
#include "model/pert.h"
#include "platform/prompts.h"
#include "view/number_edit.h"

namespace Dialog {
namespace {

using Platform::PromptAnswer;
using Platform::PromptButtons;
using Platform::PromptIcon;

constexpr const char* kApplicationCaption = "Vantrell Basic";

// A control hidden for a line keeps its place, so that the grid does not jump between lines.
template <class Widget>
Widget* KeepingPlace(Widget* widget) {
  QSizePolicy policy = widget->sizePolicy();
  policy.setRetainSizeWhenHidden(true);
  widget->setSizePolicy(policy);
  return widget;
}

QLabel* Label(const QString& text, const char* objectName) {
  auto* label = new QLabel(text);
  label->setObjectName(objectName);
  return label;
}

}  // namespace

// The order matters: the tax codes must be in the state before CreateControls, which fills the tax
// list from them, and PutState needs both the controls and the loaded line.
CEdit_Item::CEdit_Item(Database::CPERT& workbook, EditItemServices services, const EditItemRequest& request,
                       QWidget* parent)
    : QDialog(parent), workbook_(workbook), services_(std::move(services)) {
  setObjectName("editItemDialog");
  setWindowTitle("Edit Item");
  state_.view = request.view;
  state_.scenario = request.scenario;
  state_.company = request.company;
  state_.year = request.year;
  state_.lineType = request.lineType;
  state_.position = request.position;
  state_.actual = request.actual;
  LoadTaxCodes(workbook_, state_);
  CreateControls();
  LoadLine(workbook_, state_);
  PutState();
}

void CEdit_Item::CreateControls() {
  auto* left = new QVBoxLayout;
  left->addWidget(CreateTopFields());
  left->addWidget(CreateMonthGrid());
  left->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left, 1);
  layout->addWidget(CreateButtons());
}

QWidget* CEdit_Item::CreateTopFields() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 0, 0, 0);
  yearNumber_ = new QLineEdit;
  yearNumber_->setObjectName("yearNumber");
  // The year is changed with its buttons, so the field takes neither typing nor focus, and Tab
  // passes it by.
  yearNumber_->setReadOnly(true);
  yearNumber_->setFocusPolicy(Qt::NoFocus);
  yearNumber_->setMaximumWidth(yearNumber_->fontMetrics().horizontalAdvance("000000") + 12);
  name_ = new QLineEdit;
  name_->setObjectName("name");
  itemType_ = new QComboBox;
  itemType_->setObjectName("itemType");
  // As wide as the longest type whatever the list holds, so that the fields beside it stay put.
  itemType_->setMinimumContentsLength(static_cast<int>(std::string_view("Capital Payment").size()));
  // With this policy the minimum length set above decides the width, not the entries of the
  // moment.
  itemType_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  taxLabel_ = KeepingPlace(Label("", "taxLabel"));
  taxCode_ = KeepingPlace(new QComboBox);
  taxCode_->setObjectName("taxCode");
  // The codes are filled in once, and PutState just picks one of them. The item types, by
  // contrast, are refilled with every PutState.
  taxCode_->addItems(state_.taxCodes);
  // Each code with the rate it stands for this month, on the list and on each of its entries.
  QStringList rates;
  for (int i = 0; i < state_.taxCodes.size(); ++i) {
    rates << state_.taxCodes[i] + ": " + state_.taxRates[i];
    taxCode_->setItemData(i, rates.back(), Qt::ToolTipRole);
  }
  taxCode_->setToolTip(rates.join('\n'));
  hide_ = KeepingPlace(new QCheckBox("&Hide"));
  hide_->setObjectName("hide");
  openingLabel_ = KeepingPlace(Label("Opening Balance", "openingLabel"));
  opening_ = KeepingPlace(new CNumberEdit);
  opening_->setObjectName("openingBalance");
  grid->addWidget(Label("Year", "yearLabel"), 0, 0);
  grid->addWidget(yearNumber_, 0, 1, Qt::AlignLeft);
  const Qt::Alignment besideField = Qt::AlignRight | Qt::AlignVCenter;
  grid->addWidget(Label("Name", "nameLabel"), 0, 2, besideField);
  grid->addWidget(name_, 0, 3, 1, 3);
  grid->addWidget(Label("Item Type", "itemTypeLabel"), 1, 0);
  grid->addWidget(itemType_, 1, 1);
  grid->addWidget(taxLabel_, 1, 2, besideField);
  grid->addWidget(taxCode_, 1, 3);
  grid->addWidget(hide_, 1, 5);
  grid->addWidget(CreateFigureSwitch(), 2, 0, 1, 2, Qt::AlignLeft);
  grid->addWidget(openingLabel_, 2, 2, besideField);
  grid->addWidget(opening_, 2, 3);
  grid->setColumnStretch(4, 1);
  // These signals are sent for the user's actions and not when code sets a control. That is why
  // PutState can fill everything without marking the line as changed, which would make Cancel ask
  // about changes nobody made.
  connect(name_, &QLineEdit::textEdited, this, &CEdit_Item::MarkChanged);
  connect(opening_, &QLineEdit::textEdited, this, &CEdit_Item::MarkChanged);
  connect(itemType_, &QComboBox::activated, this, &CEdit_Item::MarkChanged);
  connect(taxCode_, &QComboBox::activated, this, &CEdit_Item::MarkChanged);
  connect(hide_, &QCheckBox::clicked, this, [this] {
    MarkChanged();
    // The flag and the button are set together, here and elsewhere, because PutButtons sets the
    // button from the flag the next time the state is shown.
    state_.shown.copyDown = false;
    copyDown_->setEnabled(false);
  });
  // The filter sees the focus enter the name, which ends the offer to copy a month down.
  name_->installEventFilter(this);
  return box;
}

QWidget* CEdit_Item::CreateFigureSwitch() {
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  expected_ = new QRadioButton("&Expected");
  expected_->setObjectName("expectedFigures");
  expected_->setToolTip("The forecast figures");
  actual_ = new QRadioButton("Ac&tual");
  actual_->setObjectName("actualFigures");
  actual_->setToolTip("What actually happened");
  row->addWidget(expected_);
  row->addWidget(actual_);
  // Listening to one of the two is enough, since they exclude each other: a switch either way
  // toggles this one once, with true for the actual figures.
  connect(actual_, &QRadioButton::toggled, this, &CEdit_Item::ShowFigures);
  return box;
}

// Grid row 0 holds the headers and rows 1 to 12 the months; grid column 0 holds the month names, 1
// the percentage boxes and the value columns start at 2. The cell for value column 1 and row 3
// thus sits at grid row 4, column 3. All twelve rows are made once, and PutRows names, fills and
// hides them as the year requires.
QWidget* CEdit_Item::CreateMonthGrid() {
  auto* box = new QWidget;
  auto* grid = new QGridLayout(box);
  grid->setContentsMargins(0, 8, 0, 0);
  grid->setVerticalSpacing(2);
  percentHeader_ = KeepingPlace(Label("%", "percentHeader"));
  grid->addWidget(percentHeader_, 0, 1, Qt::AlignHCenter);
  for (int column = 0; column < kValueColumns; ++column) {
    // The bytes from qPrintable last until the end of this statement; Label has turned them into
    // the object name by then.
    headers_[column] = KeepingPlace(Label("", qPrintable(QString("header%1").arg(column))));
    headers_[column]->setAlignment(Qt::AlignCenter);
    grid->addWidget(headers_[column], 0, 2 + column);
  }
  // Column by column, so that Tab walks down the months of a column.
  for (int column = 0; column < kValueColumns; ++column) {
    for (int row = 0; row < 12; ++row) {
      auto* cell = KeepingPlace(new CNumberEdit);
      cell->setAlignment(Qt::AlignRight);
      cell->setMinimumWidth(cell->fontMetrics().horizontalAdvance("9,999,999,999.99") + 12);
      // The focus filter is how the dialog learns which cell Copy Down starts from.
      cell->installEventFilter(this);
      connect(cell, &QLineEdit::textEdited, this, &CEdit_Item::MarkChanged);
      grid->addWidget(cell, 1 + row, 2 + column);
      cells_[column][row] = cell;
    }
  }
  for (int row = 0; row < 12; ++row) {
    monthLabels_[row] = KeepingPlace(new QLabel);
    grid->addWidget(monthLabels_[row], 1 + row, 0);
    percentBoxes_[row] = KeepingPlace(new QCheckBox);
    percentBoxes_[row]->setToolTip("The month's value is a percentage of income");
    // The clicked signal is used because code also sets these boxes, in PutRows and when a switch
    // is refused; with toggled, that would start another conversion. The row is captured by value,
    // as the loop variable is gone when the click comes.
    connect(percentBoxes_[row], &QCheckBox::clicked, this, [this, row](bool checked) { SwitchMonth(row, checked); });
    grid->addWidget(percentBoxes_[row], 1 + row, 1, Qt::AlignHCenter);
  }
  return box;
}

// The handler may be a member function or a lambda. Auto-default is off so that Enter goes to the
// one default button, Save & Close, even while another button has the focus.
template <class Handler>
QPushButton* CEdit_Item::AddButton(const char* text, const char* objectName, Handler handler) {
  auto* button = new QPushButton(text);
  button->setObjectName(objectName);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, handler);
  return button;
}

QWidget* CEdit_Item::CreateButtons() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  saveAndClose_ = AddButton("&Save && Close", "saveAndClose", &CEdit_Item::SaveAndClose);
  saveAndClose_->setDefault(true);
  save_ = AddButton("S&ave", "save", [this] { Save(); });
  cancel_ = AddButton("&Cancel/Close", "cancel", &CEdit_Item::reject);
  delete_ = AddButton("&Delete Item", "deleteItem", &CEdit_Item::DeleteItem);
  previousItem_ = AddButton("Previous Item", "previousItem", &CEdit_Item::PreviousItem);
  nextItem_ = AddButton("Next Item", "nextItem", &CEdit_Item::NextItem);
  previousYear_ = AddButton("Previous Year", "previousYear", &CEdit_Item::PreviousYear);
  nextYear_ = AddButton("Next Year", "nextYear", &CEdit_Item::NextYear);
  copyDown_ = AddButton("Copy Down", "copyDown", &CEdit_Item::CopyDown);
  copyPrevYear_ = AddButton("Copy Prev Year", "copyPrevYear", &CEdit_Item::CopyPrevYear);
  for (QPushButton* button : {saveAndClose_, save_, cancel_}) column->addWidget(button);
  column->addSpacing(12);
  for (QPushButton* button : {delete_, previousItem_, nextItem_, previousYear_, nextYear_}) column->addWidget(button);
  column->addSpacing(12);
  for (QPushButton* button : {copyDown_, copyPrevYear_}) column->addWidget(button);
  column->addStretch(1);
  return box;
}

// Shows the whole state, so text typed since the last ReadControls is overwritten. It can be
// called at any time after the controls exist, and it leaves the changed flag alone.
void CEdit_Item::PutState() {
  const EditItemShown& shown = state_.shown;
  yearNumber_->setText(QString::number(state_.yearNumber));
  name_->setText(state_.name);
  name_->setEnabled(shown.nameEnabled);
  // The list is emptied and refilled before the index is set, because clearing it also drops the
  // current entry.
  itemType_->clear();
  itemType_->addItems(shown.itemTypes);
  itemType_->setCurrentIndex(state_.itemType);
  itemType_->setEnabled(!shown.itemTypes.isEmpty());
  taxLabel_->setText(state_.taxName);
  taxLabel_->setVisible(shown.taxCode);
  taxCode_->setVisible(shown.taxCode);
  taxCode_->setCurrentIndex(state_.taxCode);
  hide_->setVisible(shown.hideBox);
  hide_->setChecked(state_.hidden);
  {
    // Choosing a radio button here would otherwise call ShowFigures, which is meant for a switch
    // by the user. Checking the other button also unchecks this one, so silencing this one covers
    // both directions.
    const QSignalBlocker quiet(actual_);
    (state_.actual ? actual_ : expected_)->setChecked(true);
  }
  openingLabel_->setVisible(shown.openingBalance);
  opening_->setVisible(shown.openingBalance);
  opening_->SetText(state_.openingBalance);
  percentHeader_->setVisible(shown.percentBoxes);
  for (int column = 0; column < kValueColumns; ++column) {
    headers_[column]->setText(shown.headers[column]);
    headers_[column]->setVisible(shown.columns[column]);
  }
  PutRows();
  PutButtons();
}

// Row r shows calendar month (start + r) mod 12; the rows past the year's last month are hidden.
void CEdit_Item::PutRows() {
  const EditItemShown& shown = state_.shown;
  for (int row = 0; row < 12; ++row) {
    // In a year that starts in July, month 6 counted from 0, row 0 is July and row 7 is (6 + 7)
    // mod 12 = 1, February. Month modes and values are looked up by that month, while the widgets
    // keep their row.
    const int month = state_.MonthOfRow(row);
    const bool rowShown = row < shown.rows;
    const QString monthName = FullMonthName(month);
    monthLabels_[row]->setText(monthName);
    // Object names go by month and not by row, so they are set again whenever the rows are filled.
    // A cell for March keeps the same name whichever month the year starts with.
    monthLabels_[row]->setObjectName(QString("month%1").arg(monthName));
    monthLabels_[row]->setVisible(rowShown);
    percentBoxes_[row]->setObjectName(QString("percent%1").arg(monthName));
    percentBoxes_[row]->setVisible(rowShown && shown.percentBoxes);
    percentBoxes_[row]->setChecked(state_.monthMode[month] != 0);
    for (int column = 0; column < kValueColumns; ++column) {
      CNumberEdit* cell = cells_[column][row];
      cell->setObjectName(QString("value%1%2").arg(column).arg(monthName));
      cell->setAccessibleName(QString("%1, %2").arg(monthName, shown.headers[column]));
      cell->setVisible(rowShown && shown.columns[column]);
      cell->SetText(state_.values[column][month]);
    }
  }
}

void CEdit_Item::PutButtons() {
  const EditItemShown& shown = state_.shown;
  delete_->setEnabled(shown.deleteItem);
  previousItem_->setEnabled(shown.previousItem);
  nextItem_->setEnabled(shown.nextItem);
  previousYear_->setEnabled(shown.previousYear);
  nextYear_->setEnabled(shown.nextYear);
  copyDown_->setEnabled(shown.copyDown);
  copyPrevYear_->setEnabled(shown.copyPrevYear);
}

// The reverse of PutState. The tax code is taken only when its list is shown, so a line without
// one keeps what the state holds. All twelve rows are read, the hidden ones too, which still carry
// the text that PutRows gave them.
void CEdit_Item::ReadControls() {
  state_.name = name_->text();
  state_.hidden = hide_->isChecked();
  if (state_.shown.taxCode) state_.taxCode = taxCode_->currentIndex();
  state_.itemType = itemType_->currentIndex();
  state_.openingBalance = opening_->text();
  for (int column = 0; column < kValueColumns; ++column)
    for (int row = 0; row < 12; ++row) state_.values[column][state_.MonthOfRow(row)] = cells_[column][row]->text();
}

// True means the line is in the workbook, and the callers that move on or close depend on that.
// The cells are checked before AsOneChange, so a bad number leads to its field without beginning a
// change or touching the workbook.
bool CEdit_Item::Save() {
  state_.shown.copyDown = false;
  copyDown_->setEnabled(false);
  ReadControls();
  if (const std::optional<CellRef> bad = FirstBadCell(state_)) {
    ShowBadCell(*bad);
    return false;
  }
  // It starts as false, so that the save counts as failed unless WriteLine has run and said
  // otherwise.
  bool saved = false;
  AsOneChange([this, &saved] { saved = WriteLine(); });
  return saved;
}

bool CEdit_Item::WriteLine() {
  // SaveLine may give the line a new type and so a new place. The type before is kept to notice
  // that, and the line is then loaded again from where it now is.
  const int lineTypeBefore = state_.lineType;
  try {
    SaveLine(workbook_, state_);
  } catch (const Database::ModelError& error) {
    // The typed text stays in the controls after a refusal, so the user can correct it and save
    // again. The repaint and the modified mark are left out, as they belong to a successful write.
    ReportModelError(error.what());
    return false;
  }
  if (state_.lineType != lineTypeBefore) Reload();  // the line moved to its new type
  AfterChangeToModel();
  return true;
}

void CEdit_Item::SaveAndClose() {
  if (Save()) accept();
}

void CEdit_Item::DeleteItem() {
  state_.shown.copyDown = false;
  copyDown_->setEnabled(false);
  // The question comes before AsOneChange, so that answering No does not leave a change step
  // behind.
  if (services_.prompts->Ask({"Warning", "Are you sure you want to delete this item?", PromptButtons::YesNo,
                              PromptIcon::Exclamation}) != PromptAnswer::Yes)
    return;
  AsOneChange([this] { RemoveLine(); });
}

void CEdit_Item::RemoveLine() {
  // The address holds just the line's type and position. The view, scenario, company and year of
  // the state are not put in it, so the removal is not tied to the copy on the screen.
  Database::CObjectAddress line;
  line.lineType = state_.lineType;
  line.linePosition = state_.position;
  try {
    workbook_.RemoveObject(line);
  } catch (const Database::ModelError&) {
    ReportModelError("Failed to Delete");
    return;
  }
  AfterChangeToModel();
  // The year is fetched after the removal, because LineAfterDelete picks the line to show from
  // those that are left. It starts from the old type and position, which the state still holds.
  const Database::CYear& year =
      Dialog::CompanyOf(workbook_, state_).GetYear(state_.year);
  std::tie(state_.lineType, state_.position) = LineAfterDelete(year, state_.lineType, state_.position);
  Reload();
}

void CEdit_Item::NextItem() {
  // Saving comes first and may itself move the line to another type. The search for the next line
  // therefore starts from the state as it is after the save. At the last line the dialog stays
  // where it is, with the line saved.
  if (!Save()) return;
  const Database::CYear& year =
      Dialog::CompanyOf(workbook_, state_).GetYear(state_.year);
  if (auto next = Dialog::NextLine(year, state_.lineType, state_.position)) {
    std::tie(state_.lineType, state_.position) = *next;
    Reload();
  }
}

void CEdit_Item::PreviousItem() {
  // As with the next item, the neighbour is looked up from the place the line has after the save.
  if (!Save()) return;
  const Database::CYear& year =
      Dialog::CompanyOf(workbook_, state_).GetYear(state_.year);
  if (auto previous = Dialog::PreviousLine(year, state_.lineType, state_.position)) {
    std::tie(state_.lineType, state_.position) = *previous;
    Reload();
  }
}

void CEdit_Item::NextYear() {
  // The flag is tested before saving, so at the last year the call does nothing at all. The year
  // moves on only after a successful save, since SaveLine works from the year in the state.
  if (!state_.shown.nextYear || !Save()) return;
  ++state_.year;
  // The callback is optional; when given, it hears of the new year before the line is loaded for
  // it.
  if (services_.showYear) services_.showYear(state_.year);
  Reload();
}

void CEdit_Item::PreviousYear() {
  if (!state_.shown.previousYear || !Save()) return;
  --state_.year;
  if (services_.showYear) services_.showYear(state_.year);
  Reload();
}

void CEdit_Item::CopyDown() {
  // What was typed must be in the state before the copy, both to be copied and because PutState
  // then rewrites every cell.
  ReadControls();
  // The namespace is needed: inside the class, the plain name would find this method and not the
  // function that works on the state.
  Dialog::CopyDown(state_);
  PutState();
}

void CEdit_Item::CopyPrevYear() {
  // Typed text is taken over first, so that fields the copy does not touch come back unchanged
  // from PutState.
  ReadControls();
  CopyPreviousYear(workbook_, state_);
  PutState();
}

void CEdit_Item::ShowFigures(bool actual) {
  // Nothing is to be done when the button agrees with the state. Otherwise Save runs while the
  // state still names the old set, so that the figures go where they were typed; only then does
  // the flag change and the other set load. If the save fails, the radio buttons are put back
  // silently, as their signal would start another switch.
  if (actual == state_.actual) return;
  if (!Save()) {
    const QSignalBlocker quiet(actual_);
    (state_.actual ? actual_ : expected_)->setChecked(true);
    return;
  }
  state_.actual = actual;
  Reload();
}

// Cancel, Escape and the window's close button all come through here, so each of them asks before
// changes are dropped. Save & Close ends through accept and is not asked.
void CEdit_Item::reject() {
  if (state_.changed &&
      services_.prompts->Ask({"Warning", "Are you sure you want to lose any changes?", PromptButtons::YesNo,
                              PromptIcon::Exclamation}) != PromptAnswer::Yes)
    return;
  QDialog::reject();
}

// Replaces what the state holds of the line, so anything worth keeping must have been saved
// before.
void CEdit_Item::Reload() {
  LoadLine(workbook_, state_);
  PutState();
}

// Everything done inside `write` reaches the change callback as one piece. Without a callback the
// write runs directly, so the dialog also works where no such service is given.
void CEdit_Item::AsOneChange(const std::function<void()>& write) {
  if (services_.change)
    services_.change(write);
  else
    write();
}

void CEdit_Item::AfterChangeToModel() {
  if (services_.repaint) services_.repaint();
  MarkModified();
}

void CEdit_Item::MarkModified() {
  if (services_.markModified) services_.markModified();
}

void CEdit_Item::ShowBadCell(const CellRef& cell) {
  // A negative column stands for the opening balance; otherwise the column and calendar month are
  // turned back into the cell on the screen.
  QLineEdit* field = cell.column < 0 ? opening_ : ValueCell(cell.column, cell.month);
  const QString refusal = CNumberEdit::RefusalOf(field->text()).value_or("Enter a number.");
  services_.prompts->Ask({kApplicationCaption, refusal, PromptButtons::Ok, PromptIcon::Exclamation});
  // The focus is set after the message has been answered, and with the text selected the user can
  // type straight over it.
  field->setFocus();
  field->selectAll();
}

void CEdit_Item::ReportModelError(const char* text) {
  services_.prompts->Ask({"Error", text, PromptButtons::Ok, PromptIcon::Error});
}

// A % box: the month's value is turned into a percentage of income or back into an amount.
void CEdit_Item::SwitchMonth(int row, bool percentage) {
  const int month = state_.MonthOfRow(row);
  // The conversion works on the state, so the amount as typed has to be there first. This also
  // takes in the other fields, which PutState would otherwise reset.
  ReadControls();
  if (!SwitchPercentage(workbook_, state_, month, percentage)) {
    // The click has already changed the box, so a refusal turns it back. The cell named as bad is
    // in column 0, the column this conversion applies to.
    percentBoxes_[row]->setChecked(!percentage);
    ShowBadCell({0, month});
    return;
  }
  PutState();
  AsOneChange([this] { MarkModified(); });
  cells_[0][row]->setFocus();
  cells_[0][row]->selectAll();
}

void CEdit_Item::MarkChanged() { state_.changed = true; }

// A line edit leaves Up and Down unused, so they arrive here from the value cells. They end here
// even if the focus is elsewhere; other keys, such as Enter and Escape, keep their usual meaning
// in a dialog.
void CEdit_Item::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    MoveInColumn(focusWidget(), event->key() == Qt::Key_Up ? -1 : 1);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Up and Down in a value cell: the same column of the previous or next month of the year.
void CEdit_Item::MoveInColumn(QWidget* cell, int step) {
  for (int column = 0; column < kValueColumns; ++column) {
    for (int row = 0; row < 12; ++row) {
      if (cells_[column][row] != cell) continue;
      const int target = row + step;
      // The rows past the year's last month are hidden and must not get the focus: with 9 rows
      // shown, Down in row 8 would lead to row 9 and does nothing. Up in the first row stops
      // likewise, with no wrapping round.
      if (target < 0 || target >= state_.shown.rows) return;
      cells_[column][target]->setFocus(Qt::OtherFocusReason);
      cells_[column][target]->selectAll();
      return;
    }
  }
}

// Focus entering a value cell makes it what Copy Down copies; focus entering the name forgets it.
bool CEdit_Item::eventFilter(QObject* watched, QEvent* event) {
  // The filter just takes note of the focus and passes the event on, so the widgets still handle
  // it themselves.
  if (event->type() != QEvent::FocusIn) return QDialog::eventFilter(watched, event);
  if (watched == name_) {
    // Both indexes become -1, for no cell. Moving the focus to a button does not come here, as
    // buttons are not watched; the remembered cell thus survives the press on Copy Down.
    state_.focusedColumn = state_.focusedMonth = -1;
    state_.shown.copyDown = false;
    copyDown_->setEnabled(false);
  }
  for (int column = 0; column < kValueColumns; ++column) {
    for (int row = 0; row < 12; ++row) {
      if (cells_[column][row] != watched) continue;
      state_.focusedColumn = column;
      // The calendar month is stored and not the row, to match how the state indexes its values:
      // in a year from July, row 2 is stored as month 8.
      state_.focusedMonth = state_.MonthOfRow(row);
      state_.shown.copyDown = true;
      copyDown_->setEnabled(true);
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace Dialog
