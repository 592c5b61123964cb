#pragma once
// Twelve stored figures of a line as cents, each taken as the reader takes an amount: scaled by 100 and
// rounded half away from zero. A figure past kMaxAmount, or not a number, fails the read, but in the
// months marked lenient, whose figures the engine computes anew, where it gives 0. Every month of every
// ordinary line of a file comes through here, so it has a vector form, taken where the processor has
// the 256-bit vector instructions; both forms give the same cents.
#include <array>
#include <optional>

#include "model/money.h"

namespace Archive {

using StoredMonths = std::array<double, 12>;

// False, leaving cents as they were, when a month that is not lenient (bit m of lenient) is out of
// range.
bool CentsFromStored(const StoredMonths& stored, unsigned lenient, Database::Months<Database::Money>& cents);

// The two forms, for the tests that hold them to the same cents. The wide one gives nothing, doing
// nothing, on a processor without those instructions.
bool CentsFromStoredPlain(const StoredMonths& stored, unsigned lenient, Database::Months<Database::Money>& cents);
std::optional<bool> CentsFromStoredWide(const StoredMonths& stored, unsigned lenient,
                                        Database::Months<Database::Money>& cents);

}  // namespace Archive
