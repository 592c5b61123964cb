#pragma once
// "Match Description": asked once for a bank statement description that no matching names yet,
// which forecast line its rows belong to, or whether they are skipped.
#include <QDialog>
#include <QString>
#include <vector>

#include "model/bank_statement_import.h"

class QListWidget;

namespace Database {
class CCompany;
}

namespace Dialog {

struct MatchChoice {
  QString text;  // "Expense: Rent"
  Import::LineRef line;
};

struct MatchLineState {
  QString description;
  std::vector<MatchChoice> lines;  // the ordinary lines of the company's first year, in type order
  int chosen = -1;                 // index into lines; -1 skips the description's rows
};

// The lines a description can be matched to.
std::vector<MatchChoice> MatchChoicesOf(const Database::CCompany& company);

class CMatch_Line_Dlg : public QDialog {
  Q_OBJECT
 public:
  CMatch_Line_Dlg(MatchLineState state, QWidget* parent = nullptr);

  const MatchLineState& State() const { return state_; }
  void accept() override;
  // Accepted with no line: the description's rows are skipped; rejected: the import is cancelled.
  Import::MatchAnswer Answer() const;

 private:
  MatchLineState state_;
  QListWidget* list_ = nullptr;
};

}  // namespace Dialog
