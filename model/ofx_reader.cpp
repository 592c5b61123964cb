#include "model/ofx_reader.h"

#include <libofx/libofx.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/archive.h"

namespace Import {

namespace {

// The file as LibOFX is to read it, with the line of each transaction, or the faults found in it.
struct Prepared {
  std::string text;
  std::vector<int> transactionLines;
};

bool StartsWithTag(std::string_view text, std::size_t at, std::string_view tag) {
  if (text.size() - at < tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[at + i])) != tag[i]) return false;
  return true;
}

bool IsCalendarDate(std::string_view digits) {
  if (digits.size() < 8 || digits.substr(0, 8).find_first_not_of("0123456789") != std::string_view::npos)
    return false;
  const std::string iso = std::string(digits.substr(0, 4)) + "-" + std::string(digits.substr(4, 2)) + "-" +
                          std::string(digits.substr(6, 2));
  return ParseDate(iso, DateFormat::kYearMonthDay).has_value();
}

// An OFX amount: a sign, digits and at most two decimals after a point or a comma, without grouping.
bool IsOfxAmount(std::string_view value) {
  if (!value.empty() && (value.front() == '-' || value.front() == '+')) value.remove_prefix(1);
  const std::size_t point = value.find_first_of(".,");
  const std::string_view whole = value.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view() : value.substr(point + 1);
  const auto digits = [](std::string_view part) { return part.find_first_not_of("0123456789") == std::string_view::npos; };
  return !whole.empty() && digits(whole) && digits(decimals) && decimals.size() <= 2 &&
         ParseAmount(value, point == std::string_view::npos ? '.' : value[point]).has_value();
}

// Where the value of the element at `at` ends: at the next tag or line end (SGML leaves elements open).
std::size_t ValueEnd(std::string_view text, std::size_t at) {
  const std::size_t end = text.find_first_of("<\r\n", at);
  return end == std::string_view::npos ? text.size() : end;
}

// One pass over the text: every date value cut to its day, every amount checked, every transaction's
// line noted.
Prepared Prepare(std::string_view text, StatementRows& read) {
  Prepared prepared;
  prepared.text.reserve(text.size());
  int line = 1;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    line += c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (c != '<') {
      prepared.text.push_back(c);
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) {
      prepared.text.append(text.substr(i));
      break;
    }
    const std::string_view tag = text.substr(i, close + 1 - i);
    prepared.text.append(tag);
    i = close + 1;
    if (StartsWithTag(tag, 0, "<STMTTRN>")) prepared.transactionLines.push_back(line);
    const bool date = StartsWithTag(tag, 0, "<DT");
    if (!date && !StartsWithTag(tag, 0, "<TRNAMT>")) continue;
    const std::size_t end = ValueEnd(text, i);
    const std::string_view value = Trimmed(text.substr(i, end - i));
    const std::string element(tag.substr(1, tag.size() - 2));
    if (date) {
      if (IsCalendarDate(value))
        prepared.text.append(value.substr(0, 8));  // the day as the bank wrote it, without time or zone
      else
        AddProblem(read, line, "<" + element + "> \"" + std::string(value) + "\" is no date");
    } else {
      if (!IsOfxAmount(value))
        AddProblem(read, line, "<" + element + "> \"" + std::string(value) + "\" is no amount");
      prepared.text.append(value);
    }
    i = end;
  }
  return prepared;
}

std::string_view KindOfAccount(OfxAccountData::AccountType type) {
  switch (type) {
    case OfxAccountData::OFX_CREDITCARD: return "a credit card statement";
    case OfxAccountData::OFX_INVESTMENT:
    case OfxAccountData::OFX_401K: return "an investment statement";
    default: return {};
  }
}

// The day of a date LibOFX gives for a date without a time: a fixed time of that day in UTC.
Date DayOf(std::time_t time) {
  std::tm utc{};
  gmtime_r(&time, &utc);
  return {utc.tm_year + 1900, utc.tm_mon, utc.tm_mday};
}

struct Collected {
  StatementRows* read;
  const std::vector<int>* lines;
  std::size_t transactions = 0;
  std::string otherKind;  // set when an account is not a bank account
};

int OnAccount(const OfxAccountData account, void* data) {
  auto& collected = *static_cast<Collected*>(data);
  if (account.account_type_valid && collected.otherKind.empty())
    collected.otherKind = KindOfAccount(account.account_type);
  return 0;
}

int OnStatement(const OfxStatementData statement, void* data) {
  StatementRows& read = *static_cast<Collected*>(data)->read;
  if (statement.currency_valid && read.currency.empty()) read.currency = statement.currency;
  if (statement.date_start_valid && !read.firstDay) read.firstDay = DayOf(statement.date_start);
  if (statement.date_end_valid) read.lastDay = DayOf(statement.date_end);
  return 0;
}

std::string Utf8(const char* text) {
  return Archive::ExternalTextToUtf8(
      std::span(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)));
}

int OnTransaction(const OfxTransactionData transaction, void* data) {
  auto& collected = *static_cast<Collected*>(data);
  StatementRows& read = *collected.read;
  const std::size_t index = collected.transactions++;
  const int line = index < collected.lines->size() ? (*collected.lines)[index] : 0;
  if (!transaction.date_posted_valid || !transaction.amount_valid) {
    AddProblem(read, line, "a transaction without <DTPOSTED> or <TRNAMT>");
    return 0;
  }
  StatementRow row;
  row.line = line;
  row.date = DayOf(transaction.date_posted);
  // The amount's text was checked above to have at most two decimals; its nearest cent is the amount.
  row.amount = static_cast<Database::Money>(std::llround(transaction.amount * 100.0));
  const char* name = transaction.name_valid ? transaction.name : transaction.memo_valid ? transaction.memo : "";
  row.description = std::string(Trimmed(Utf8(name)));
  if (transaction.fi_id_valid) {
    const char* account = transaction.account_ptr ? transaction.account_ptr->account_id : "";
    row.id = Utf8(account) + "/" + Utf8(transaction.fi_id);
  }
  read.rows.push_back(std::move(row));
  return 0;
}

// A temporary copy of the text for the library, removed again when this goes.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string_view text) {
    std::string name = (std::filesystem::temp_directory_path() / "vantrell-statement-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
      error_ = std::strerror(errno);
      return;
    }
    path_ = name;
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t written = write(fd, text.data() + done, text.size() - done);
      if (written < 0) {
        error_ = std::strerror(errno);
        break;
      }
      done += static_cast<std::size_t>(written);
    }
    close(fd);
  }
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  const std::string& Path() const { return path_; }
  const std::string& Error() const { return error_; }

 private:
  std::string path_;
  std::string error_;
};

// The library prints what it parses unless told not to.
void SilenceLibrary() {
  for (int* flag : {&ofx_PARSER_msg, &ofx_DEBUG_msg, &ofx_DEBUG1_msg, &ofx_DEBUG2_msg, &ofx_DEBUG3_msg,
                    &ofx_DEBUG4_msg, &ofx_DEBUG5_msg, &ofx_STATUS_msg, &ofx_INFO_msg, &ofx_WARNING_msg,
                    &ofx_ERROR_msg})
    *flag = 0;
}

bool EndsWithClosingTag(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return last != std::string_view::npos && last + 1 >= 6 && StartsWithTag(text, last + 1 - 6, "</OFX>");
}

}  // namespace

StatementRows ReadOfx(std::span<const std::uint8_t> bytes) {
  StatementRows read;
  // 1. Bounded, whole, and every date and amount readable.
  if (RefusedAsTooLarge(bytes, read)) return read;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!EndsWithClosingTag(text)) {
    AddProblem(read, 0, "the file ends before </OFX>: it is cut short");
    return read;
  }
  const Prepared prepared = Prepare(text, read);
  if (!read.problems.empty()) return read;

  // 2. The library reads a copy of the prepared text.
  const TemporaryFile copy(prepared.text);
  if (!copy.Error().empty()) {
    AddProblem(read, 0, "cannot make a temporary copy for reading: " + copy.Error());
    return read;
  }
  SilenceLibrary();
  Collected collected{&read, &prepared.transactionLines, 0, {}};
  LibofxContextPtr context = libofx_get_new_context();
  ofx_set_account_cb(context, OnAccount, &collected);
  ofx_set_statement_cb(context, OnStatement, &collected);
  ofx_set_transaction_cb(context, OnTransaction, &collected);
  const int status = libofx_proc_file(context, copy.Path().c_str(), OFX);
  libofx_free_context(context);

  // 3. Only a bank statement gives rows.
  if (!collected.otherKind.empty()) {
    read.rows.clear();
    read.problems = {{0, "the file is " + collected.otherKind + ", not a bank statement"}};
  } else if (status != 0 && read.problems.empty()) {
    AddProblem(read, 0, "the file cannot be read as OFX");
  }
  if (!read.problems.empty()) read.rows.clear();
  return read;
}

}  // namespace Import
