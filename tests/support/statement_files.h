/*
 * Turns one list of Transaction records into the text of a bank statement in several formats, so
 * that tests can import the same data from each and compare the results. Each builder walks the
 * list in order and rewrites the date and the sign of the amount as its format wants; the two OFX
 * builders share OfxTransactions. Values are pasted in without escaping, so descriptions and ids
 * must be free of commas, line breaks, < and &. BytesOf turns the finished text into bytes.
 */
#pragma once
// Bank statements of the same transactions in each format the import reads, written out for tests:
// a comma-separated file, OFX 1 (SGML), OFX 2 (XML), QIF and CAMT.053.
#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// The builders cut the date at fixed positions, so it must have all eight digits. They tell money
// out from money in by the first character of the amount, so a plus sign is neither needed nor
// removed.
struct Transaction {
  std::string date;         // YYYYMMDD
  std::string description;
  std::string amount;       // "-120.50": money out negative
  std::string id;           // the bank's id
};

// "20240131" is cut into "2024", "01" and "31" and gives "2024-01-31".
inline std::string Iso(const std::string& date) {
  return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
}

// "-120.50" gives "120.50", for a format that states the direction in an element of its own. An
// empty amount comes back empty, since amount[0] is then the null character.
inline std::string Unsigned(const std::string& amount) { return amount[0] == '-' ? amount.substr(1) : amount; }

// Date,Description,Amount with dates DD/MM/YYYY.
inline std::string CsvOf(const std::vector<Transaction>& transactions) {
  std::string text = "Date,Description,Amount\r\n";
  // Day first: "20240105" becomes 05/01/2024.
  for (const Transaction& t : transactions)
    text += t.date.substr(6, 2) + "/" + t.date.substr(4, 2) + "/" + t.date.substr(0, 4) + "," + t.description + "," +
            t.amount + "\r\n";
  return text;
}

// `closed` decides whether the value elements get end tags, which XML requires and SGML lets one
// leave out. STMTTRN itself is closed either way, since it is what separates one transaction from
// the next.
inline std::string OfxTransactions(const std::vector<Transaction>& transactions, bool closed) {
  std::string text;
  // The direction appears twice: "-120.50" is written as DEBIT and keeps its minus sign in TRNAMT.
  for (const Transaction& t : transactions)
    text += std::string("<STMTTRN>\n<TRNTYPE>") + (t.amount[0] == '-' ? "DEBIT" : "CREDIT") + (closed ? "</TRNTYPE>" : "") +
            "\n<DTPOSTED>" + t.date + (closed ? "</DTPOSTED>" : "") + "\n<TRNAMT>" + t.amount +
            (closed ? "</TRNAMT>" : "") + "\n<FITID>" + t.id + (closed ? "</FITID>" : "") + "\n<NAME>" + t.description +
            (closed ? "</NAME>" : "") + "\n</STMTTRN>\n";
  return text;
}

// OFX 1.x: SGML, elements left open as banks write them. `account` is the ACCTTYPE.
inline std::string OfxOf(const std::vector<Transaction>& transactions, const std::string& account = "CHECKING") {
  // The period is always January 2024 and the balance 0, whatever the transactions say, so dates
  // outside that month would contradict the statement around them.
  return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
         "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<SIGNONMSGSRSV1><SONRS><STATUS><CODE>0"
         "<SEVERITY>INFO</STATUS><DTSERVER>20240201<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\n"
         "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
         "<STMTRS><CURDEF>NZD<BANKACCTFROM><BANKID>12<ACCTID>3456<ACCTTYPE>" + account + "</BANKACCTFROM>\n"
         "<BANKTRANLIST><DTSTART>20240101<DTEND>20240131\n" + OfxTransactions(transactions, false) +
         "</BANKTRANLIST><LEDGERBAL><BALAMT>0<DTASOF>20240131</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1>\n</OFX>\n";
}

// OFX 2.x: XML.
inline std::string Ofx2Of(const std::vector<Transaction>& transactions) {
  // The account type is fixed as SAVINGS here, unlike OfxOf, where the caller can choose it.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" "
         "OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE>"
         "<SEVERITY>INFO</SEVERITY></STATUS><DTSERVER>20240201</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS>"
         "</SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO"
         "</SEVERITY></STATUS><STMTRS><CURDEF>NZD</CURDEF><BANKACCTFROM><BANKID>12</BANKID><ACCTID>3456</ACCTID>"
         "<ACCTTYPE>SAVINGS</ACCTTYPE></BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20240101</DTSTART><DTEND>20240131"
         "</DTEND>\n" + OfxTransactions(transactions, true) +
         "</BANKTRANLIST><LEDGERBAL><BALAMT>0</BALAMT><DTASOF>20240131</DTASOF></LEDGERBAL></STMTRS></STMTTRNRS>"
         "</BANKMSGSRSV1></OFX>\n";
}

// QIF of a bank account, dates as M/D'YY.
inline std::string QifOf(const std::vector<Transaction>& transactions) {
  std::string text = "!Type:Bank\n";
  // std::stoi drops the leading zeros and reads "08" as decimal 8, so "20240105" becomes D1/5'24,
  // month first. The ^ line ends each record.
  for (const Transaction& t : transactions)
    text += "D" + std::to_string(std::stoi(t.date.substr(4, 2))) + "/" + std::to_string(std::stoi(t.date.substr(6, 2))) +
            "'" + t.date.substr(2, 2) + "\nT" + t.amount + "\nP" + t.description + "\nCX\n^\n";
  return text;
}

// CAMT amounts carry no sign, so "-120.50" is written as Amt 120.50 with DBIT. The bank's id goes
// into AcctSvcrRef and the description into the unstructured remittance text.
inline std::string CamtOf(const std::vector<Transaction>& transactions) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">\n<BkToCstmrStmt>\n"
      "<GrpHdr><MsgId>M1</MsgId><CreDtTm>2024-02-01T08:00:00</CreDtTm></GrpHdr>\n<Stmt><Id>S1</Id>\n"
      "<FrToDt><FrDtTm>2024-01-01T00:00:00</FrDtTm><ToDtTm>2024-01-31T23:59:59</ToDtTm></FrToDt>\n"
      "<Acct><Id><IBAN>NZ0012345600</IBAN></Id><Ccy>NZD</Ccy></Acct>\n";
  for (const Transaction& t : transactions)
    text += "<Ntry>\n<Amt Ccy=\"NZD\">" + Unsigned(t.amount) + "</Amt>\n<CdtDbtInd>" +
            (t.amount[0] == '-' ? "DBIT" : "CRDT") + "</CdtDbtInd>\n<Sts>BOOK</Sts>\n<BookgDt><Dt>" + Iso(t.date) +
            "</Dt></BookgDt>\n<AcctSvcrRef>" + t.id + "</AcctSvcrRef>\n<NtryDtls><TxDtls><RmtInf><Ustrd>" +
            t.description + "</Ustrd></RmtInf></TxDtls></NtryDtls>\n</Ntry>\n";
  // These close the elements opened before the loop, so an empty list still gives a well-formed
  // statement without entries.
  return text + "</Stmt>\n</BkToCstmrStmt>\n</Document>\n";
}

// Each char is converted modulo 256, so bytes of non-ASCII text keep their bit pattern, and no
// terminating null is added.
inline std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace TestSupport
