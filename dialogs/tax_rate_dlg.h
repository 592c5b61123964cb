#pragma once
// "Tax Rate": a tax code and its dated percentages. Opened on a rate it edits that rate in place on OK;
// opened on none, OK creates a new rate for the caller to take.
#include <QDialog>
#include <memory>
#include <vector>

#include "model/money.h"
#include "platform/prompts.h"

class CNumberEdit;
class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace Database {
class CTaxRate;
}

namespace Dialog {

struct DatedPercentage {
  int fromYear = 1950;
  int fromMonth = 0;  // calendar month
  Database::Rate percentage = 0;
};

// Orders the rows by year, then month, as the rate lookup expects its history.
void SortByDate(std::vector<DatedPercentage>& rows);
// A rate typed in percent as stored: hundredths of a percent, rounded half up.
Database::Rate PercentageOf(double percent);

class CTax_Rate_dlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kMaxCodeLength = 3;
  static constexpr int kFirstYear = 1950, kLastYear = 3000;
  static constexpr double kMaxRate = 99.99;

  // rate: the rate to edit, or nullptr to create one.
  CTax_Rate_dlg(Database::CTaxRate* rate, Platform::Prompts& prompts, QWidget* parent = nullptr);
  ~CTax_Rate_dlg() override;

  const std::vector<DatedPercentage>& Rows() const { return rows_; }
  // The rate created by OK when the dialog was opened on none; the caller owns it.
  std::unique_ptr<Database::CTaxRate> TakeCreatedRate() { return std::move(created_); }

  void accept() override;

 private:
  // Reads and validates every field; false after a refusal.
  bool ReadFields(DatedPercentage& entered);
  void AddRow();
  void RemoveRow();
  void ShowRows();

  Database::CTaxRate* rate_;
  Platform::Prompts& prompts_;
  std::vector<DatedPercentage> rows_;
  std::unique_ptr<Database::CTaxRate> created_;
  QLineEdit* code_;
  QComboBox* fromMonth_;
  QLineEdit* fromYear_;
  CNumberEdit* percent_;
  QTreeWidget* rowList_;
};

}  // namespace Dialog
