/*
 * Edits an adjustment request and shows its effect while the user types, without changing the
 * workbook. Changes to the controls start a zero-length timer, whose timeout reads them into the
 * state and rebuilds the preview from the request made of it. OK reads the controls again and has
 * the model plan the request; a refusal keeps the dialog open. The state then holds the accepted
 * request for the caller to apply.
 */
#include "dialogs/adjust_figures_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "dialogs/edit_item_state.h"
#include "dialogs/field_validation.h"
#include "dialogs/ok_cancel_buttons.h"
#include "view/number_edit.h"

namespace Dialog {

namespace {

QComboBox* List(const char* objectName) {
  auto* list = new QComboBox;
  list->setObjectName(objectName);
  return list;
}

// The percentage's text as a number within its bounds; nothing when it is not one.
std::optional<double> PercentOf(const QString& text) {
  // The text is copied because remove edits in place. Commas go first, so "1,250.5" reads as
  // 1250.5. The bounds are kept in hundredths of a percent, hence the division by 100.
  bool ok = false;
  const double value = QString(text).remove(',').trimmed().toDouble(&ok);
  if (!ok || value < Adjust::kLowestPercent / 100.0 || value > Adjust::kHighestPercent / 100.0) return std::nullopt;
  return value;
}

}  // namespace

// The forecast and the prompts are held by reference, so both must outlive the dialog.
CAdjust_Figures_Dlg::CAdjust_Figures_Dlg(const Database::CPERT& forecast, AdjustFiguresState state,
                                         Platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent), forecast_(forecast), state_(std::move(state)), prompts_(prompts) {
  setObjectName("adjustFiguresDialog");
  setWindowTitle("Adjust Figures");
  lines_ = List("linesList");
  for (const char* choice : kAdjustLineChoices) lines_->addItem(choice);
  // Without a line selected, neither it nor its group can be chosen.
  if (!state_.selectedLine)
    for (int row : {0, 1})
      if (auto* model = qobject_cast<QStandardItemModel*>(lines_->model())) model->item(row)->setEnabled(false);
  // The row is the numeric value of Adjust::Lines, and ReadControls casts it back, so reordering
  // the choices would change what a row means.
  lines_->setCurrentIndex(static_cast<int>(state_.lines));
  from_ = List("fromList");
  to_ = List("toList");
  // This entry takes row 0 and moves the months down by one: month index 3 is row 4 here but row 3
  // in the "From" list. ReadControls subtracts the one again.
  to_->addItem(kToTheEnd);
  for (const AdjustMonth& month : state_.months) {
    from_->addItem(QString::fromStdString(month.text));
    to_->addItem(QString::fromStdString(month.text));
  }
  from_->setCurrentIndex(state_.from);
  to_->setCurrentIndex(state_.to ? *state_.to + 1 : 0);

  byPercent_ = new QRadioButton("By a &percentage");
  byPercent_->setObjectName("percentButton");
  byAmount_ = new QRadioButton("By a fixed &amount a month");
  byAmount_->setObjectName("amountButton");
  (state_.byPercent ? byPercent_ : byAmount_)->setChecked(true);
  // The state keeps hundredths of a percent: 1250 is shown as 12.5.
  percent_ = new QLineEdit(QString::number(static_cast<double>(state_.percent) / 100.0));
  percent_->setObjectName("percentEdit");
  amount_ = new CNumberEdit;
  amount_->setObjectName("amountEdit");
  amount_->SetText(ShownHundredths(state_.amount));
  auto* by = new QGroupBox("Change");
  auto* byLayout = new QFormLayout(by);
  byLayout->addRow(byPercent_, percent_);
  byLayout->addRow(byAmount_, amount_);

  preview_ = new QLabel;
  preview_->setObjectName("previewText");
  preview_->setWordWrap(true);
  auto* form = new QFormLayout;
  form->addRow("&Lines", lines_);
  form->addRow("&From", from_);
  form->addRow("&To", to_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(by);
  layout->addWidget(new QLabel("Preview"));
  layout->addWidget(preview_);
  layout->addWidget(OkCancelButtons(*this));

  // One preview for a burst of changes, once control is back in the event loop.
  refreshSoon_.setSingleShot(true);
  refreshSoon_.setInterval(0);
  connect(&refreshSoon_, &QTimer::timeout, this, &CAdjust_Figures_Dlg::RefreshPreview);
  auto refresh = [this] { refreshSoon_.start(); };
  for (QComboBox* list : {lines_, from_, to_}) connect(list, &QComboBox::currentIndexChanged, this, refresh);
  for (QRadioButton* button : {byPercent_, byAmount_}) connect(button, &QRadioButton::toggled, this, refresh);
  // The cast gives the braced list a single element type, without which the loop would not
  // compile.
  for (QLineEdit* field : {percent_, static_cast<QLineEdit*>(amount_)})
    connect(field, &QLineEdit::textChanged, this, refresh);
  // The controls were filled before their signals were connected, so nothing has started the timer
  // yet and the first preview is made here.
  RefreshPreview();
}

QString CAdjust_Figures_Dlg::PreviewText() const { return preview_->text(); }

// Only the number of the checked button is read; the other keeps its last stored value. On false,
// the lists and the button choice have already been stored, so the state is a finished request
// only after true.
bool CAdjust_Figures_Dlg::ReadControls() {
  state_.lines = static_cast<Adjust::Lines>(lines_->currentIndex());
  state_.from = from_->currentIndex();
  state_.to = to_->currentIndex() > 0 ? std::optional<int>(to_->currentIndex() - 1) : std::nullopt;
  state_.byPercent = byPercent_->isChecked();
  if (state_.byPercent) {
    const std::optional<double> percent = PercentOf(percent_->text());
    if (!percent) return false;
    state_.percent = StoredHundredths(*percent);
  } else {
    const std::optional<double> amount = NumberOf(amount_->Text());
    if (!amount) return false;
    state_.amount = StoredHundredths(*amount);
  }
  return true;
}

void CAdjust_Figures_Dlg::RefreshPreview() {
  refreshSoon_.stop();
  if (!ReadControls()) {
    preview_->clear();
    return;
  }
  QStringList lines;
  // PreviewLines recalculates a copy of the workbook for a request the model takes, which is why
  // keystrokes go through the timer rather than calling this directly.
  for (const std::string& line : PreviewLines(forecast_, RequestOf(state_))) lines << QString::fromStdString(line);
  preview_->setText(lines.join('\n'));
}

// The percentage is checked through ReadNumber first, with the same bounds as PercentOf. The
// message after it therefore concerns the amount, and puts the focus there.
void CAdjust_Figures_Dlg::accept() {
  if (byPercent_->isChecked() &&
      !ReadNumber(percent_, Adjust::kLowestPercent / 100.0, Adjust::kHighestPercent / 100.0, prompts_))
    return;
  if (!ReadControls()) {
    prompts_.Ask({kValidationCaption, "Enter a number.", Platform::PromptButtons::Ok, Platform::PromptIcon::Exclamation});
    amount_->setFocus();
    amount_->selectAll();
    return;
  }
  // Only the plan's status is used here, to catch a request the model refuses while the user can
  // still correct it.
  const Adjust::Status status = Adjust::PlanAdjustment(forecast_, RequestOf(state_)).status;
  if (status != Adjust::Status::kAdjusted) {
    prompts_.Ask({"Error", QString(Adjust::RefusalText(status)), Platform::PromptButtons::Ok,
                  Platform::PromptIcon::Error});
    return;
  }
  QDialog::accept();
}

}  // namespace Dialog
