/*
 * Gives statement rows fingerprints and looks up which of them a company already holds.
 * RowRecordText joins a fingerprint and an id with a blank, and the ImportedRows constructor
 * splits them there again, so the two must change together. The text that is hashed must also stay
 * the same byte for byte, or rows recorded earlier would no longer be recognised.
 */
#include "model/imported_rows.h"

#include <map>
#include <tuple>

#include "model/sha256.h"

namespace Import {

namespace {

// Half the hash: 128 bits tell a company's transactions apart beyond doubt, and every imported row
// keeps one in the workbook.
constexpr std::size_t kFingerprintDigits = 32;

}  // namespace

bool IsRecord(const Database::CMatchingList::Entry& entry, std::string_view tag) {
  return entry.lineType == Database::CMatchingList::kNoLine && entry.linePosition == Database::CMatchingList::kNoLine &&
         entry.account == tag;
}

std::vector<std::string> RowFingerprints(const std::vector<StatementRow>& rows) {
  std::map<std::tuple<int, int, int, Database::Money, std::string>, int> seen;
  std::vector<std::string> fingerprints;
  fingerprints.reserve(rows.size());
  for (const StatementRow& row : rows) {
    std::string description = Folded(row.description);
    // A new key starts at 0, so the first such row counts as 1 and an equal second one as 2, which
    // gives it another hash.
    const int occurrence = ++seen[{row.date.year, row.date.month, row.date.day, row.amount, description}];
    // For 5 March 2024, -350 cents and "Coffee" this is "2024-3-5|-350|coffee|1".
    const std::string text = std::to_string(row.date.year) + "-" + std::to_string(row.date.month + 1) + "-" +
                             std::to_string(row.date.day) + "|" + std::to_string(row.amount) + "|" + description +
                             "|" + std::to_string(occurrence);
    const std::string hash = Files::Sha256Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    fingerprints.push_back(hash.substr(0, kFingerprintDigits));
  }
  return fingerprints;
}

std::string RowRecordText(const std::string& fingerprint, const std::string& id) {
  return id.empty() ? fingerprint : fingerprint + " " + id;
}

ImportedRows::ImportedRows(const Database::CCompany& company) {
  for (const auto& entry : company.matchings.entries) {
    if (!IsRecord(entry, kImportedRowTag)) continue;
    const std::string_view text = entry.accountName;
    // Cuts at the first blank, so an id may hold blanks itself.
    const std::size_t blank = text.find(' ');
    fingerprints_.emplace(text.substr(0, blank));
    if (blank != std::string_view::npos) ids_.emplace(text.substr(blank + 1));
  }
}

bool ImportedRows::Holds(const std::string& fingerprint, const std::string& id) const {
  return fingerprints_.contains(fingerprint) || (!id.empty() && ids_.contains(id));
}

}  // namespace Import
