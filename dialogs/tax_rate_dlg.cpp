/*
 * Edits a tax code and its dated percentages on a working copy. The constructor copies the rate's
 * history into rows_, AddRow and RemoveRow change only rows_ and redraw the list through ShowRows,
 * and accept writes code and rows back to the rate. Cancelling therefore leaves the rate as it
 * was. List rows and rows_ share their indexes, so a change to rows_ must be followed by ShowRows.
 */
#include "dialogs/tax_rate_dlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "dialogs/field_validation.h"
#include "dialogs/month_names.h"
#include "dialogs/ok_cancel_buttons.h"
#include "model/tax_rate.h"
#include "view/number_edit.h"

namespace Dialog {

namespace {

QPushButton* Button(const char* text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

void SortByDate(std::vector<DatedPercentage>& rows) {
  // The sort is stable, so two rows with the same year and month keep their order, and a newly
  // added one lands after the older.
  std::stable_sort(rows.begin(), rows.end(), [](const DatedPercentage& a, const DatedPercentage& b) {
    return a.fromYear != b.fromYear ? a.fromYear < b.fromYear : a.fromMonth < b.fromMonth;
  });
}

// For example 8.375 becomes 837.5, then 838 after adding the half, and is stored as 838.
Database::Rate PercentageOf(double percent) { return static_cast<Database::Rate>(std::floor(percent * 100 + 0.5)); }

CTax_Rate_dlg::CTax_Rate_dlg(Database::CTaxRate* rate, Platform::Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      rate_(rate),
      prompts_(prompts),
      code_(new QLineEdit),
      fromMonth_(new QComboBox),
      fromYear_(new QLineEdit(QString::number(kFirstYear))),
      percent_(new CNumberEdit),
      rowList_(new QTreeWidget) {
  setObjectName("taxRateDialog");
  setWindowTitle("Tax Rate");
  code_->setObjectName("codeEdit");
  fromMonth_->setObjectName("fromMonthList");
  fromYear_->setObjectName("fromYearEdit");
  percent_->setObjectName("rateEdit");
  percent_->SetText("0");
  rowList_->setObjectName("rateRowList");
  fromMonth_->addItems(ShortMonthNames());
  fromMonth_->setCurrentIndex(0);

  rowList_->setColumnCount(3);
  rowList_->setHeaderLabels({"Month", "Year", "Rate"});
  rowList_->setRootIsDecorated(false);
  rowList_->setSelectionMode(QAbstractItemView::SingleSelection);
  rowList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  rowList_->setColumnWidth(0, 60);
  rowList_->setColumnWidth(1, 60);
  rowList_->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  // Short fields for short values: a code of a few letters, a year, a percentage.
  code_->setMaximumWidth(80);
  fromYear_->setMaximumWidth(80);
  percent_->setMaximumWidth(100);
  if (rate) {
    code_->setText(QString::fromStdString(rate->code));
    // Copies the values rather than keeping pointers to the entries, because accept clears the
    // history before it rebuilds it from rows_.
    for (const auto& entry : rate->history) rows_.push_back({entry->fromYear, entry->fromMonth, entry->percentage});
  }

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Code"), 0, 0);
  fields->addWidget(code_, 0, 1);
  fields->addWidget(new QLabel("From"), 1, 0);
  fields->addWidget(fromMonth_, 1, 1);
  fields->addWidget(fromYear_, 1, 2);
  fields->addWidget(new QLabel("Rate"), 2, 0);
  fields->addWidget(percent_, 2, 1, 1, 2);
  fields->setColumnStretch(3, 1);
  QPushButton* add = Button("Add", "addRowButton");
  QPushButton* remove = Button("Remove", "removeRowButton");
  auto* rowButtons = new QHBoxLayout;
  rowButtons->addWidget(add);
  rowButtons->addWidget(remove);
  rowButtons->addStretch();
  connect(add, &QPushButton::clicked, this, &CTax_Rate_dlg::AddRow);
  connect(remove, &QPushButton::clicked, this, &CTax_Rate_dlg::RemoveRow);

  QDialogButtonBox* buttons = OkCancelButtons(*this);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(rowButtons);
  layout->addWidget(rowList_);
  layout->addWidget(buttons);
  ShowRows();
}

// Defined here, where tax_rate.h makes CTaxRate a complete type; the header only declares it, and
// destroying the unique_ptr member needs the full type.
CTax_Rate_dlg::~CTax_Rate_dlg() = default;

bool CTax_Rate_dlg::ReadFields(DatedPercentage& entered) {
  // Stops at the first refused field, so the user gets one message at a time. The fields of
  // entered are set only after all checks pass, and the code is checked here but not returned;
  // accept takes it from the edit again.
  if (!ReadText(code_, kMaxCodeLength, prompts_)) return false;
  const std::optional<double> year = ReadNumber(fromYear_, kFirstYear, kLastYear, prompts_);
  if (!year) return false;
  const std::optional<double> percent = ReadNumber(percent_, 0, kMaxRate, prompts_);
  if (!percent) return false;
  entered.fromYear = static_cast<int>(*year);
  entered.fromMonth = fromMonth_->currentIndex();
  entered.percentage = PercentageOf(*percent);
  return true;
}

void CTax_Rate_dlg::AddRow() {
  DatedPercentage entered;
  if (!ReadFields(entered)) return;
  rows_.push_back(entered);
  SortByDate(rows_);
  ShowRows();
}

void CTax_Rate_dlg::RemoveRow() {
  const int row = rowList_->indexOfTopLevelItem(rowList_->currentItem());
  // The row test comes first because there may be no current item to ask. An item can also be
  // current without being selected, and then nothing is removed.
  if (row < 0 || !rowList_->currentItem()->isSelected()) return;
  rows_.erase(rows_.begin() + row);
  ShowRows();
}

void CTax_Rate_dlg::ShowRows() {
  rowList_->clear();
  for (const DatedPercentage& row : rows_) {
    // Dividing by 100.0 undoes PercentageOf for display: a stored 1750 shows as 17.50.
    auto* item = new QTreeWidgetItem(QStringList{ShortMonthName(row.fromMonth), QString::number(row.fromYear),
                                                 QString::asprintf("%.2f", row.percentage / 100.0)});
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    rowList_->addTopLevelItem(item);
  }
}

void CTax_Rate_dlg::accept() {
  // The fields must hold valid values even when no row is being added.
  DatedPercentage entered;
  // Runs before anything is written, so a refusal leaves the rate untouched and the dialog open.
  // The date and percentage read here are not stored; only rows already put in rows_ by Add are.
  if (!ReadFields(entered)) return;
  if (!rate_) {
    // created_ owns the new rate until TakeCreatedRate hands it over, while rate_ just points at
    // it so that the code below serves both cases.
    created_ = std::make_unique<Database::CTaxRate>();
    rate_ = created_.get();
  }
  rate_->code = code_->text().toStdString();
  rate_->history.clear();
  for (const DatedPercentage& row : rows_) rate_->AddDatedPercentage(row.fromYear, row.fromMonth, row.percentage);
  QDialog::accept();
}

}  // namespace Dialog
