#pragma once
// Bank statements in ISO 20022 CAMT.053 (BkToCstmrStmt), read with pugixml: each booked entry
// (Ntry) gives a row of its amount (Amt) signed by its credit or debit mark (CdtDbtInd), its booking
// date (BookgDt), the remittance text or the other party's name as its description, and the bank's
// reference (AcctSvcrRef, else NtryRef) as its id. Entries still pending are left out: the bank books
// them later, under a reference of their own.
#include <cstdint>
#include <span>

#include "model/statement_rows.h"

namespace Import {

StatementRows ReadCamt(std::span<const std::uint8_t> bytes);

}  // namespace Import
