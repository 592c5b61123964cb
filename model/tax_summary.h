#pragma once
// The settlement of a year's tax summary line: the tax the ordinary lines raised becomes payments and
// refunds at the end of each tax period plus the payment delay, and the month's net tax cash movement
// goes into the year's tax total line.
#include "model/item.h"
#include "model/tax_setup.h"
#include "model/tax_sum.h"

namespace Item {

// Settles one year's tax summary line into itself or the next year's line and adds the net tax into the tax total.
void ComputeTaxSummary(CTaxSum& line, const Database::CTaxSetup* taxType, CTaxSum* nextYearLine, CItem& taxTotal,
                       bool taxExclusive, int startMonth, int monthCount);

}  // namespace Item
