/*
 * Turns the bytes of an XML bank statement into rows, or into a list of problems with no rows.
 * ReadCamt checks the size, parses, checks the document's kind and hands each statement to
 * ReadStatement, which takes currency, period and account and passes entries that are not pending
 * to ReadEntry. All of them add to one StatementRows, so several statements in a file run
 * together. Elements are looked up through Child and Path, which yield an empty node when
 * something is absent, and that reads as empty text.
 */
#include "model/camt_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>


namespace Import {

namespace {

// The name of an element without its namespace prefix: files write "Ntry" and "camt:Ntry" alike.
std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  // "camt:Ntry" has its colon at 4, so the name starts at 5. The view points into the parsed
  // document and must not outlive it.
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
  for (pugi::xml_node child : node.children())
    if (child.type() == pugi::node_element && LocalName(child) == name) return child;
  // An empty pugixml node has no children and no text, so lookups can be chained without a check
  // at each step.
  return {};
}

// The element at the end of a path of names, or none.
pugi::xml_node Path(pugi::xml_node node, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) node = Child(node, name);
  return node;
}

std::string_view TextOf(const pugi::xml_node& node) { return Trimmed(node.child_value()); }

// The line of a place in the file, for messages.
class Lines {
 public:
  explicit Lines(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') ends_.push_back(static_cast<std::ptrdiff_t>(i));
  }
  int At(std::ptrdiff_t offset) const {
    return static_cast<int>(std::lower_bound(ends_.begin(), ends_.end(), offset) - ends_.begin()) + 1;
  }
  int Of(const pugi::xml_node& node) const { return At(node.offset_debug()); }

 private:
  std::vector<std::ptrdiff_t> ends_;
};

// A day of "2024-01-31" or of a date and time "2024-01-31T10:00:00+01:00": the day the bank wrote.
std::optional<Date> DayOf(const pugi::xml_node& dateOrTime) {
  const pugi::xml_node date = Child(dateOrTime, "Dt") ? Child(dateOrTime, "Dt") : Child(dateOrTime, "DtTm");
  // Time and zone are cut off rather than converted, so "2024-01-31T23:30:00-05:00" stays 31
  // January. Text shorter than ten characters, or none, goes to ParseDate as it is.
  return ParseDate(TextOf(date).substr(0, 10), DateFormat::kYearMonthDay);
}

// The remittance texts, else the other party's name, else the bank's own words for the entry.
std::string DescriptionOf(const pugi::xml_node& entry, bool credit) {
  std::string text;
  const pugi::xml_node details = Path(entry, {"NtryDtls", "TxDtls"});
  for (pugi::xml_node part : Child(details, "RmtInf").children())
    if (LocalName(part) == "Ustrd") text += (text.empty() ? "" : " ") + std::string(TextOf(part));
  // The other party is the debtor when money comes in and the creditor when it goes out. The name
  // may stand directly under the party or one level deeper in Pty, hence the second try below.
  if (text.empty()) text = TextOf(Path(details, {"RltdPties", credit ? "Dbtr" : "Cdtr", "Nm"}));
  if (text.empty()) text = TextOf(Path(details, {"RltdPties", credit ? "Dbtr" : "Cdtr", "Pty", "Nm"}));
  if (text.empty()) text = TextOf(Child(entry, "AddtlNtryInf"));
  return text;
}

std::string AccountOf(const pugi::xml_node& statement) {
  const pugi::xml_node id = Path(statement, {"Acct", "Id"});
  const std::string_view iban = TextOf(Child(id, "IBAN"));
  return std::string(iban.empty() ? TextOf(Path(id, {"Othr", "Id"})) : iban);
}

bool IsPending(const pugi::xml_node& entry) {
  const pugi::xml_node status = Child(entry, "Sts");
  // The status is accepted both as plain text in Sts and as a code in a nested Cd.
  const std::string_view code = Child(status, "Cd") ? TextOf(Child(status, "Cd")) : TextOf(status);
  return code == "PDNG";
}

// Stops at the first problem of an entry, so an entry adds either one problem or one row, while
// the entries after it are still read.
void ReadEntry(const pugi::xml_node& entry, const std::string& account, const Lines& lines, StatementRows& read) {
  const int line = lines.Of(entry);
  const std::string_view mark = TextOf(Child(entry, "CdtDbtInd"));
  if (mark != "CRDT" && mark != "DBIT") {
    AddProblem(read, line, "<CdtDbtInd> \"" + std::string(mark) + "\" is neither CRDT nor DBIT");
    return;
  }
  const pugi::xml_node amountNode = Child(entry, "Amt");
  // An XML decimal: digits and a point, no sign (the mark gives it) and no grouping.
  const std::string_view amountText = TextOf(amountNode);
  // The character check comes first so that a sign never reaches ParseAmount: "-12.50" is refused
  // here, whereas "12.50" marked DBIT becomes -12.50 in the row.
  const auto amount = amountText.find_first_not_of("0123456789.") == std::string_view::npos
                          ? ParseAmount(amountText, '.')
                          : std::nullopt;
  if (!amount) {
    AddProblem(read, lines.Of(amountNode ? amountNode : entry),
               "<Amt> \"" + std::string(amountText) + "\" is no amount");
    return;
  }
  const pugi::xml_node booked = Child(entry, "BookgDt");
  const auto date = DayOf(booked);
  if (!date) {
    AddProblem(read, lines.Of(booked ? booked : entry), "<BookgDt> holds no date");
    return;
  }
  const bool credit = mark == "CRDT";
  StatementRow row{line, *date, DescriptionOf(entry, credit), credit ? *amount : -*amount, {}};
  const std::string_view reference =
      Child(entry, "AcctSvcrRef") ? TextOf(Child(entry, "AcctSvcrRef")) : TextOf(Child(entry, "NtryRef"));
  // The account is put in front because two accounts may use the same reference. Without a
  // reference the id stays empty, rather than being the account alone, which unrelated entries
  // would share.
  if (!reference.empty()) row.id = account + "/" + std::string(reference);
  read.rows.push_back(std::move(row));
}

void ReadStatement(const pugi::xml_node& statement, const Lines& lines, StatementRows& read) {
  if (read.currency.empty()) read.currency = TextOf(Path(statement, {"Acct", "Ccy"}));
  const pugi::xml_node period = Child(statement, "FrToDt");
  // The first start date found is kept while each later end date replaces the one before, so
  // January and February statements in that order span both months. This follows file order; the
  // dates are not compared.
  if (!read.firstDay) read.firstDay = ParseDate(TextOf(Child(period, "FrDtTm")).substr(0, 10), DateFormat::kYearMonthDay);
  if (const auto last = ParseDate(TextOf(Child(period, "ToDtTm")).substr(0, 10), DateFormat::kYearMonthDay))
    read.lastDay = last;
  const std::string account = AccountOf(statement);
  for (pugi::xml_node entry : statement.children())
    if (LocalName(entry) == "Ntry" && !IsPending(entry)) ReadEntry(entry, account, lines, read);
}

}  // namespace

StatementRows ReadCamt(std::span<const std::uint8_t> bytes) {
  StatementRows read;
  if (RefusedAsTooLarge(bytes, read)) return read;
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const Lines lines(text);
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
  if (!parsed) {
    AddProblem(read, lines.At(parsed.offset), std::string("the XML cannot be read: ") + parsed.description());
    return read;
  }
  const pugi::xml_node root = document.document_element();
  const pugi::xml_node statements = Child(root, "BkToCstmrStmt");
  if (LocalName(root) != "Document" || !statements) {
    const pugi::xml_node inner = root.first_child();
    const std::string found = LocalName(root) == "Document" && inner ? std::string(LocalName(inner)) : std::string(LocalName(root));
    AddProblem(read, lines.Of(root), "the XML is no CAMT.053 statement: it holds <" + found + ">, not <BkToCstmrStmt>");
    return read;
  }
  for (pugi::xml_node statement : statements.children())
    if (LocalName(statement) == "Stmt") ReadStatement(statement, lines, read);
  // One bad entry discards the rows of the whole file, but only after every statement was read, so
  // the problems cover all of them.
  if (!read.problems.empty()) read.rows.clear();
  return read;
}

}  // namespace Import
