#pragma once
// What a company has imported, transaction by transaction, so that overlapping statements (the
// "last 30 days" downloaded every fortnight, or an OFX and a CSV of the same account) add each
// transaction once.
//
// Each imported row leaves one record among the company's ledger matchings, an entry of line type
// and line position CMatchingList::kNoLine with the first text "#imported-row" and the second text
// the row's fingerprint, then, where the row has the bank's id, a blank and that id. The fingerprint
// is the first half of the SHA-256, in hexadecimal, of the row's date, amount, description (blanks around it and letter
// case aside) and its occurrence among the rows of the file alike in all three: two equal coffees of
// one day are two transactions, in every file that holds them both. Workbooks written before these
// records hold "#imported-file" records of whole files instead; those files stay refused.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/company.h"
#include "model/statement_rows.h"

namespace Import {

inline constexpr std::string_view kImportedRowTag = "#imported-row";

// Whether the matching is a record of the import with that first text.
bool IsRecord(const Database::CMatchingList::Entry& entry, std::string_view tag);

// The fingerprint of every row, in their order.
std::vector<std::string> RowFingerprints(const std::vector<StatementRow>& rows);

// The second text of a row's record.
std::string RowRecordText(const std::string& fingerprint, const std::string& id);

// The fingerprints and ids a company's records hold.
class ImportedRows {
 public:
  explicit ImportedRows(const Database::CCompany& company);
  // Whether a row of this fingerprint or this id (when it has one) was imported.
  bool Holds(const std::string& fingerprint, const std::string& id) const;

 private:
  std::unordered_set<std::string> fingerprints_;
  std::unordered_set<std::string> ids_;
};

}  // namespace Import
