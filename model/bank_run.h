#pragma once
// Running the bank account of a year: its opening balance, the net cash movement, credit and O/D
// interest, closing balance and the carry into the next month and the next year.
#include "model/bank.h"
#include "model/year.h"

namespace Item {

// Runs both balance chains of the year's bank line over the year's months. It reads the Net Cash
// Movement total, books the interest into the Interest and Other Income totals and sets the Bank A/C
// total; the last month's closing opens `next`, the next year's bank line, when there is one.
// Raises "Not Found" when the year lacks a total line.
void RunBankAccount(CBank& bank, const Database::CYear& year, CBank* next);

}  // namespace Item
