/*
 * Offers the lines of a company's first year for a bank statement description and turns the
 * selected row into an answer for the import. MatchChoicesOf builds the choices, the constructor
 * lists those passed in its state, and Answer gives the outcome once the dialog has closed. Row 0
 * of the list is the skip entry, so a choice's index is its row less one.
 */
#include "dialogs/match_line_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"
#include "model/company.h"
#include "model/line_types.h"
#include "model/year.h"

namespace Dialog {

namespace {

constexpr const char* kSkip = "Skip: import no rows of this description";

}  // namespace

std::vector<MatchChoice> MatchChoicesOf(const Database::CCompany& company) {
  std::vector<MatchChoice> choices;
  // GetYear(0) needs a year; with no choices the dialog offers just the skip entry.
  if (company.YearCount() == 0) return choices;
  const Database::CYear& year = company.GetYear(0);
  for (int type = Database::kIncome; type <= Database::kCapitalPayment; ++type) {
    if (type == Database::kOtherIncome) continue;  // never shown on the statement
    for (int position = 0; position < year.LineCount(type); ++position)
      choices.push_back({QString("%1: %2")
                             .arg(QString::fromUtf8(Database::LineTypeName(type)))
                             .arg(QString::fromStdString(year.GetLine(type, position).GetName())),
                         {type, position}});
  }
  return choices;
}

CMatch_Line_Dlg::CMatch_Line_Dlg(MatchLineState state, QWidget* parent) : QDialog(parent), state_(std::move(state)) {
  setObjectName("matchLineDialog");
  setWindowTitle("Match Description");
  auto* question = new QLabel(QString("No line is matched to the description \"%1\". Which line do its rows belong "
                                      "to? The answer is remembered for later imports.")
                                  .arg(state_.description));
  question->setObjectName("questionLabel");
  question->setWordWrap(true);
  // The description is outside text, so anything in it that looks like markup must be shown as it
  // is.
  question->setTextFormat(Qt::PlainText);
  list_ = new QListWidget;
  list_->setObjectName("lineList");
  list_->addItem(kSkip);
  for (const MatchChoice& choice : state_.lines) list_->addItem(choice.text);
  // A chosen of -1 selects row 0, the skip entry; 0 selects the first line.
  list_->setCurrentRow(state_.chosen + 1);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CMatch_Line_Dlg::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  layout->addWidget(list_, 1);
  layout->addWidget(OkCancelButtons(*this, "&Cancel Import"));
}

void CMatch_Line_Dlg::accept() {
  state_.chosen = list_->currentRow() - 1;
  QDialog::accept();
}

Import::MatchAnswer CMatch_Line_Dlg::Answer() const {
  // The result is Rejected until the dialog is accepted, so an answer read early also cancels.
  if (result() != QDialog::Accepted) return Import::MatchAnswer::Cancel();
  // With no row selected, accept stores -1 - 1 = -2, which also counts as a skip.
  if (state_.chosen < 0 || state_.chosen >= static_cast<int>(state_.lines.size())) return Import::MatchAnswer::Skip();
  return Import::MatchAnswer::Line(state_.lines[state_.chosen].line);
}

}  // namespace Dialog
