/*
 * Supplies the neutral behaviour a line class inherits for operations it does not override: zero
 * sums and success codes, false, a null setting and untouched figures. Only GatherFrom does work
 * here, driving the virtual steps, so a class that overrides those steps gets its copies formed
 * without overriding GatherFrom itself.
 */
#include "model/base_item.h"

namespace Item {

int CBaseItem::CopyMonthFrom(int, const CBaseItem&, int) { return 0; }
int CBaseItem::CopyLineFrom(const CBaseItem&, Database::CopyMode, bool, bool) { return 0; }
void CBaseItem::ClearMonth(int) {}
void CBaseItem::ClearMonthPart(int, bool) {}
void CBaseItem::BeginRecalculation(bool, bool) {}
Money CBaseItem::AddExpectedTo(Months<Money>&) const { return 0; }
Money CBaseItem::ActualTotal() const { return 0; }
void CBaseItem::AccumulateWeighted(const CBaseItem&, double, double, Database::WeightingMode) {}
void CBaseItem::ScaleRounded(double) {}

// A copy with many sources may be gathered over several calls, so it is begun only in the first
// and scaled only in the last; scaling earlier would round partial sums. With both flags set, one
// call does everything.
void CBaseItem::GatherFrom(std::span<const CopySource> sources, GatherPart part, bool firstYear, double scale) {
  if (part.first) BeginRecalculation(firstYear, true);
  for (const CopySource& source : sources)
    if (source.takes) AccumulateWeighted(*source.line, source.factor, source.share, source.mode);
  if (part.last) ScaleRounded(scale);
}
Formed CBaseItem::GatherPlace(std::span<CBaseItem* const>, std::span<const CBaseItem* const>, const CopyPlan&,
                              bool, double) {
  return Formed::kLeftAlone;
}
void CBaseItem::ConvertTaxMode(bool, const Database::CCompany&, const Database::CYear&) {}
bool CBaseItem::MoveTaxChoice(int, int) { return false; }
bool CBaseItem::AppendTaxChoice() { return false; }
bool CBaseItem::RemoveTaxChoice(int) { return false; }
bool CBaseItem::ClearTaxChoiceIf(int, int) { return false; }
bool CBaseItem::SetTaxChoice(int, int) { return false; }
std::int32_t* CBaseItem::ExtraSetting() { return nullptr; }

}  // namespace Item
