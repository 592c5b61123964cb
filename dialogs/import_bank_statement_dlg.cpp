/*
 * Works out the starting state of a statement import from the file's bytes, turns that state into
 * a preview, and keeps the dialog's controls in step with both. ImportStatementStateOf settles the
 * format and keeps the head of the file, so later changes are previewed without the full bytes. A
 * user's change runs ReadControls, which copies the controls into the settings, then PutState,
 * which gets a fresh preview and refills the controls, the table and the Import button. The flag
 * putting_ keeps PutState's own changes from being read back as the user's.
 */
#include "dialogs/import_bank_statement_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "model/csv_parser.h"
#include "model/qif_reader.h"
#include "model/statement_reader.h"

namespace Dialog {

namespace {

// The position in these arrays is the entry number in the matching list, so their order must stay
// that of the entries the constructor adds: "Semicolon" is entry 1 and stands for kDelimiters[1].
constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};
constexpr std::array<Import::DateFormat, 3> kDateFormats = {
    Import::DateFormat::kDayMonthYear, Import::DateFormat::kMonthDayYear, Import::DateFormat::kYearMonthDay};
constexpr std::array<char, 2> kDecimalSeparators = {'.', ','};
// Room for every column a statement plausibly has, and for more than a preview shows.
constexpr int kMinColumnChoices = 6;

// A value that is not in the array gives 0, so the list falls back to its first entry instead of
// showing no selection.
template <class T, std::size_t N>
int IndexOf(const std::array<T, N>& values, T value) {
  const auto at = std::find(values.begin(), values.end(), value);
  return at == values.end() ? 0 : static_cast<int>(at - values.begin());
}

// The month is held from 0, hence the + 1: day 5, month 0, year 2024 gives "05/01/2024".
QString DateText(const Import::Date& date) {
  return QString("%1/%2/%3").arg(date.day, 2, 10, QChar('0')).arg(date.month + 1, 2, 10, QChar('0')).arg(date.year);
}

// The sign comes from cents itself because division truncates towards zero: -50 has a whole part
// of 0, which would lose the minus. Whole and part are then written without their own signs, so
// -50 gives "-0.50" and -1234 gives "-12.34".
QString AmountText(Database::Money cents) {
  const Database::Money whole = cents / 100;
  const Database::Money part = cents % 100;
  return QString("%1%2.%3").arg(cents < 0 ? "-" : "").arg(whole < 0 ? -whole : whole).arg(part < 0 ? -part : part, 2, 10, QChar('0'));
}

// A problem with a line of 0 or less belongs to no particular line and is shown without the
// prefix.
QString ProblemText(const Import::RowProblem& problem) {
  const QString message = QString::fromStdString(problem.message);
  return problem.line > 0 ? QString("Line %1: %2").arg(problem.line).arg(message) : message;
}

// Currency and period are added only where the file gave them; the period needs both its first and
// its last day.
QString AboutText(Import::StatementFormat format, const Import::StatementRows& read) {
  QString about = QString("%1 statement").arg(QString::fromUtf8(Import::FormatName(format)));
  if (!read.currency.empty()) about += " in " + QString::fromStdString(read.currency);
  if (read.firstDay && read.lastDay) about += QString(", %1 to %2").arg(DateText(*read.firstDay), DateText(*read.lastDay));
  return about;
}

// The preview of a file whose format fixes its columns: date, description, amount.
ImportPreview RowsPreview(const ImportStatementState& state) {
  ImportPreview preview;
  const bool qif = state.settings.format == Import::StatementFormat::kQif;
  const std::span head(reinterpret_cast<const std::uint8_t*>(state.head.data()), state.head.size());
  // QIF rows are read again on each call because their dates depend on the chosen date format. The
  // other formats use the rows already kept in the state.
  const Import::StatementRows read = qif ? Import::ReadQif(head, state.settings.dateFormat) : state.read;
  for (std::size_t r = 0; r < read.rows.size() && r < static_cast<std::size_t>(kPreviewRows); ++r) {
    const Import::StatementRow& row = read.rows[r];
    preview.rows.push_back({DateText(row.date), QString::fromStdString(row.description), AmountText(row.amount)});
  }
  // One name for each of the three cells pushed above; PutState relies on there being at least as
  // many names as cells in a row.
  preview.columnNames = QStringList{"Date", "Description", "Amount"};
  preview.about = AboutText(state.settings.format, read);
  // A QIF is previewed from its start, like comma-separated text; its faults beyond are the import's.
  if (!read.problems.empty() && (state.whole || !qif))
    preview.problem = ProblemText(read.problems.front());
  else if (preview.rows.empty())
    preview.problem = "The file holds no rows.";
  return preview;
}

}  // namespace

// The given settings are the starting point; the format, and for some QIF files the date format,
// is replaced by what the content shows.
ImportStatementState ImportStatementStateOf(const QString& fileName, std::span<const std::uint8_t> bytes,
                                            const Import::ImportSettings& settings) {
  ImportStatementState state;
  state.fileName = fileName;
  state.settings = settings;
  std::size_t size = bytes.size();
  state.whole = size <= kPreviewBytes;
  if (!state.whole) {
    // The cut moves back to just after the last line end within the first 65536 bytes, so that the
    // preview does not end in half a record. If the last line end is at index 65529, size becomes
    // 65530 and the line end is kept. With no line end in that range, head is left empty.
    size = kPreviewBytes;
    while (size > 0 && bytes[size - 1] != '\n' && bytes[size - 1] != '\r') --size;
  }
  state.head.assign(reinterpret_cast<const char*>(bytes.data()), size);
  // UTF-16 text is put down as CSV whatever format was asked for, which takes it to the branch of
  // PreviewOf that reports the encoding as the problem.
  state.settings.format = Import::IsUtf16(bytes) ? Import::StatementFormat::kCsv
                                                 : Import::ResolvedFormat(settings.format, bytes);
  switch (state.settings.format) {
    case Import::StatementFormat::kOfx:
    case Import::StatementFormat::kCamt:
      // This reads the full bytes, not the head, so the currency and period shown cover the entire
      // file.
      state.read = Import::ReadStatement(bytes, state.settings);
      state.dateFormatOpen = false;
      break;
    case Import::StatementFormat::kQif:
      // The full file is searched too, since the date that settles the order may lie past the
      // head. When nothing settles it, the format from the given settings stays and the user may
      // change it.
      if (const auto format = Import::QifDateFormat(bytes)) {
        state.settings.dateFormat = *format;
        state.dateFormatOpen = false;
      }
      break;
    case Import::StatementFormat::kAuto:
    case Import::StatementFormat::kCsv: break;
  }
  return state;
}

// For CSV only the first problem found is reported, in this order: the encoding, a parse fault,
// the column choices, then no rows. With a row of titles, a file of one record counts as having no
// rows. Parse faults and missing rows are reported only when head is the whole file.
ImportPreview PreviewOf(const ImportStatementState& state) {
  if (state.settings.format != Import::StatementFormat::kCsv) return RowsPreview(state);
  ImportPreview preview;
  const Csv::ParseResult parsed = Csv::Parse(std::string_view(state.head), state.settings.delimiter);
  std::size_t columns = 0;
  for (std::size_t r = 0; r < parsed.records.size() && r < static_cast<std::size_t>(kPreviewRows); ++r) {
    QStringList row;
    for (const std::string& field : parsed.records[r].fields) row << QString::fromStdString(field);
    // The widest of the previewed rows sets the column count, as records may differ in length.
    columns = std::max<std::size_t>(columns, row.size());
    preview.rows.push_back(row);
  }
  // A file with three columns still gets six names, such as "1: Date", "2: Details", "3: Amount",
  // "4", "5" and "6", so a column can be chosen before the delimiter is right.
  for (std::size_t c = 0; c < std::max<std::size_t>(columns, kMinColumnChoices); ++c) {
    QString name = QString::number(c + 1);
    // The first row may be shorter than a later one; columns it has no title for keep the bare
    // number.
    if (state.settings.headerRow && !preview.rows.empty() && c < static_cast<std::size_t>(preview.rows[0].size()))
      name += ": " + preview.rows[0][static_cast<qsizetype>(c)];
    preview.columnNames << name;
  }
  // A fault past the start the preview reads may be where the cut fell; the import reads it all.
  if (Import::IsUtf16(std::span(reinterpret_cast<const std::uint8_t*>(state.head.data()), state.head.size())))
    preview.problem = QString::fromUtf8(Import::kUtf16);
  else if (!parsed && state.whole)
    preview.problem = QString("Line %1: %2").arg(parsed.errorLine).arg(QString::fromStdString(parsed.error));
  else if (const auto problem = Import::ColumnProblem(state.settings))
    preview.problem = QString::fromStdString(*problem);
  else if (preview.rows.size() <= (state.settings.headerRow ? 1u : 0u) && state.whole)
    preview.problem = "The file holds no rows.";
  return preview;
}

CImport_Bank_Statement_Dlg::CImport_Bank_Statement_Dlg(ImportStatementState state, QWidget* parent)
    : QDialog(parent), state_(std::move(state)) {
  setObjectName("importBankStatementDialog");
  setWindowTitle("Import Bank Statement");
  auto* file = new QLabel(state_.fileName);
  file->setObjectName("fileName");
  delimiter_ = List("delimiterList", {"Comma", "Semicolon", "Tab"});
  QStringList dateFormats;
  for (Import::DateFormat format : kDateFormats) dateFormats << QString::fromUtf8(Import::DateFormatName(format));
  dateFormat_ = List("dateFormatList", dateFormats);
  decimal_ = List("decimalList", {"Point (1234.56)", "Comma (1234,56)"});
  header_ = new QCheckBox("The first row holds column &titles");
  header_->setObjectName("headerBox");
  connect(header_, &QCheckBox::toggled, this, &CImport_Bank_Statement_Dlg::ReadControls);
  // The column lists start empty because their entries depend on the preview; PutState fills them.
  dateColumn_ = List("dateColumnList", {});
  descriptionColumn_ = List("descriptionColumnList", {});
  amountColumn_ = List("amountColumnList", {});
  debitColumn_ = List("debitColumnList", {});
  creditColumn_ = List("creditColumnList", {});

  auto* format = new QFormLayout;
  format->addRow("File", file);
  format->addRow("&Delimiter", delimiter_);
  format->addRow("Date &format", dateFormat_);
  format->addRow("Decimal &separator", decimal_);
  format->addRow("", header_);
  auto* columns = new QFormLayout;
  columns->addRow("D&ate column", dateColumn_);
  columns->addRow("Descr&iption column", descriptionColumn_);
  columns->addRow("A&mount column", amountColumn_);
  columns->addRow("Or d&ebit column (money out)", debitColumn_);
  columns->addRow("and c&redit column (money in)", creditColumn_);
  auto* choices = new QHBoxLayout;
  choices->addLayout(format);
  choices->addSpacing(16);
  choices->addLayout(columns);

  preview_ = new QTableWidget;
  preview_->setObjectName("previewTable");
  preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview_->setSelectionMode(QAbstractItemView::NoSelection);
  preview_->setWordWrap(false);
  preview_->verticalHeader()->setVisible(false);
  preview_->horizontalHeader()->setStretchLastSection(true);
  preview_->setMinimumSize(560, 200);
  about_ = new QLabel;
  about_->setObjectName("statementLabel");
  problem_ = new QLabel;
  problem_->setObjectName("problemLabel");
  problem_->setStyleSheet("color: rgb(200, 0, 0)");
  problem_->setWordWrap(true);

  auto* buttons = new QDialogButtonBox;
  import_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
  import_->setObjectName("importButton");
  import_->setDefault(true);
  buttons->addButton("&Cancel", QDialogButtonBox::RejectRole)->setObjectName("cancelButton");
  // Accepting needs no reading of the controls: each change has already gone into state_, which
  // the caller gets from State().
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(choices);
  layout->addWidget(about_);
  layout->addWidget(new QLabel("The first rows of the file:"));
  layout->addWidget(preview_, 1);
  layout->addWidget(problem_);
  layout->addWidget(buttons);
  // This must come last, because PutState uses every control created above, the Import button
  // included.
  PutState();
}

QComboBox* CImport_Bank_Statement_Dlg::List(const char* objectName, const QStringList& entries) {
  auto* list = new QComboBox;
  list->setObjectName(objectName);
  list->addItems(entries);
  // Connected only after the entries are added. Adding the first entry to an empty combo box
  // changes its current index, and ReadControls would then run while controls created later are
  // still null.
  connect(list, &QComboBox::currentIndexChanged, this, &CImport_Bank_Statement_Dlg::ReadControls);
  return list;
}

void CImport_Bank_Statement_Dlg::ReadControls() {
  // Without this guard, refilling a list would damage the settings: clear() moves the current
  // index to -1, which is read below as 0, so a chosen date column would turn into "None".
  if (putting_) return;
  Import::ImportSettings& settings = state_.settings;
  // A list without a selection has index -1; it counts as the first entry, which keeps the array
  // index in range.
  settings.delimiter = kDelimiters[std::max(0, delimiter_->currentIndex())];
  settings.dateFormat = kDateFormats[std::max(0, dateFormat_->currentIndex())];
  settings.decimalSeparator = kDecimalSeparators[std::max(0, decimal_->currentIndex())];
  settings.headerRow = header_->isChecked();
  // Entry 0 of a column list is "None"; entry k is column k.
  settings.dateColumn = std::max(0, dateColumn_->currentIndex());
  settings.descriptionColumn = std::max(0, descriptionColumn_->currentIndex());
  settings.amountColumn = std::max(0, amountColumn_->currentIndex());
  settings.debitColumn = std::max(0, debitColumn_->currentIndex());
  settings.creditColumn = std::max(0, creditColumn_->currentIndex());
  // A new delimiter or title row changes the column names and the problem, so the lists and the
  // preview are rebuilt after each change.
  PutState();
}

void CImport_Bank_Statement_Dlg::PutState() {
  putting_ = true;
  const Import::ImportSettings& settings = state_.settings;
  delimiter_->setCurrentIndex(IndexOf(kDelimiters, settings.delimiter));
  dateFormat_->setCurrentIndex(IndexOf(kDateFormats, settings.dateFormat));
  decimal_->setCurrentIndex(IndexOf(kDecimalSeparators, settings.decimalSeparator));
  header_->setChecked(settings.headerRow);
  const ImportPreview preview = PreviewOf(state_);
  const QStringList entries = QStringList{"None"} + preview.columnNames;
  const std::array<std::pair<QComboBox*, int>, 5> lists = {{{dateColumn_, settings.dateColumn},
                                                            {descriptionColumn_, settings.descriptionColumn},
                                                            {amountColumn_, settings.amountColumn},
                                                            {debitColumn_, settings.debitColumn},
                                                            {creditColumn_, settings.creditColumn}}};
  // With six names the list has entries 0 to 6. A remembered column 8 adds "7" and "8", so that
  // selecting it works and the next ReadControls gets 8 back rather than losing it.
  for (const auto& [list, column] : lists) {
    list->clear();
    list->addItems(entries);
    // A remembered column beyond what this file shows is still offered.
    for (int extra = static_cast<int>(entries.size()); extra <= column; ++extra) list->addItem(QString::number(extra));
    list->setCurrentIndex(column);
  }
  // The table shows the columns the rows have; the lists offer more, for a file that is not yet split.
  qsizetype shownColumns = 1;
  for (const QStringList& row : preview.rows) shownColumns = std::max(shownColumns, row.size());
  // This drops the header labels as well as the cells, so the labels have to be set again
  // afterwards.
  preview_->clear();
  preview_->setColumnCount(static_cast<int>(shownColumns));
  // Taking the first shownColumns names requires at least that many. CSV gives six or as many as
  // the widest row, the other formats three for rows of three cells, and a preview without rows
  // still shows one column.
  preview_->setHorizontalHeaderLabels(preview.columnNames.first(shownColumns));
  preview_->setRowCount(static_cast<int>(preview.rows.size()));
  // The table takes ownership of the items. A row shorter than the widest leaves its last cells
  // without one.
  for (int r = 0; r < static_cast<int>(preview.rows.size()); ++r)
    for (int c = 0; c < preview.rows[r].size(); ++c) preview_->setItem(r, c, new QTableWidgetItem(preview.rows[r][c]));
  preview_->resizeColumnsToContents();
  about_->setText(preview.about);
  about_->setVisible(!preview.about.isEmpty());
  // A format that fixes its own layout leaves the choices of comma-separated text to it.
  const bool csv = settings.format == Import::StatementFormat::kCsv;
  // Disabled controls keep their selection, and ReadControls still reads them when the user
  // changes a QIF's date format.
  for (QWidget* choice : std::initializer_list<QWidget*>{delimiter_, decimal_, header_, dateColumn_, descriptionColumn_,
                                                        amountColumn_, debitColumn_, creditColumn_})
    choice->setEnabled(csv);
  // Set apart from the CSV choices because a QIF may need this one while all the others are
  // disabled.
  dateFormat_->setEnabled(state_.dateFormatOpen);
  problem_->setText(preview.problem);
  // Any problem text disables Import, so a new check in the preview needs only to set that text to
  // hold the import back.
  import_->setEnabled(preview.problem.isEmpty());
  // Cleared only once every control is filled; any earlier, and the remaining changes would call
  // ReadControls.
  putting_ = false;
}

}  // namespace Dialog
