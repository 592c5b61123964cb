#pragma once
// "Import Bank Statement": how the rows of a bank statement file are laid out (delimiter, date
// format, decimal separator, a row of column titles, and which column holds the date, the
// description and the amount, or the debit and the credit), with a preview of the first rows as the
// choices split them. An OFX, QIF or CAMT.053 file says itself what its rows hold: the dialog shows
// its rows, its currency and its period, and asks only a QIF's order of day and month, where the
// file's dates leave it open.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/import_settings.h"
#include "model/statement_rows.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace Dialog {

// The preview shows the start of the file only, so that a large file keeps the dialog quick.
inline constexpr std::size_t kPreviewBytes = 64 * 1024;
inline constexpr int kPreviewRows = 8;

struct ImportStatementState {
  QString fileName;
  std::string head;   // the start of the file, cut at a line end
  bool whole = true;  // head is the whole file
  Import::ImportSettings settings;  // settings.format is the file's, told by its content
  Import::StatementRows read;       // an OFX or CAMT.053 file, read once: its rows do not hang on a choice
  bool dateFormatOpen = true;       // the user chooses the date format (CSV, or a QIF that leaves it open)
};

// The state for a file's bytes and the settings to start from.
ImportStatementState ImportStatementStateOf(const QString& fileName, std::span<const std::uint8_t> bytes,
                                            const Import::ImportSettings& settings);

struct ImportPreview {
  std::vector<QStringList> rows;  // the first records, titles included
  QStringList columnNames;        // "1", "2", ... or "2: Date" from a row of titles
  QString problem;                // what keeps the import from starting; empty when it can
  QString about;                  // "OFX statement in NZD, 01/01/2024 to 31/01/2024"; empty for CSV
};
ImportPreview PreviewOf(const ImportStatementState& state);

class CImport_Bank_Statement_Dlg : public QDialog {
  Q_OBJECT
 public:
  explicit CImport_Bank_Statement_Dlg(ImportStatementState state, QWidget* parent = nullptr);

  const ImportStatementState& State() const { return state_; }

 private:
  QComboBox* List(const char* objectName, const QStringList& entries);
  void ReadControls();
  void PutState();

  ImportStatementState state_;
  QComboBox* delimiter_ = nullptr;
  QComboBox* dateFormat_ = nullptr;
  QComboBox* decimal_ = nullptr;
  QCheckBox* header_ = nullptr;
  QComboBox* dateColumn_ = nullptr;
  QComboBox* descriptionColumn_ = nullptr;
  QComboBox* amountColumn_ = nullptr;
  QComboBox* debitColumn_ = nullptr;
  QComboBox* creditColumn_ = nullptr;
  QTableWidget* preview_ = nullptr;
  QLabel* about_ = nullptr;
  QLabel* problem_ = nullptr;
  QPushButton* import_ = nullptr;
  bool putting_ = false;  // the controls are being filled from the state
};

}  // namespace Dialog
