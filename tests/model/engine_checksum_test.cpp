// Every figure the engine pass leaves in a workbook, entered and computed, of every line of every company
// and copy, folded into one checksum per generated workbook after one pass and after a second one. The
// expected checksums were taken from the engine before any work on its speed (that of the long lists, whose
// types run to several hundred lines, from an engine that held all the others): a faster pass must leave
// every figure exactly where it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/workbook_generator.h"
#include "model/bank.h"
#include "model/item.h"
#include "model/loan.h"
#include "model/tax_sum.h"
#include "model/workbook_file.h"

using namespace Database;

namespace {

// FNV-1a over the bytes of each figure, little end first, so that the checksum does not depend on the
// machine's byte order.
class Checksum {
 public:
  void Add(std::int64_t value) {
    auto bits = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i, bits >>= 8) hash_ = (hash_ ^ (bits & 0xFF)) * 0x100000001B3ull;
  }
  template <class T, std::size_t N>
  void Add(const std::array<T, N>& values) {
    for (const T& value : values) Add(static_cast<std::int64_t>(value));
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void AddLine(Checksum& sum, const Item::CBaseItem& line) {
  sum.Add(line.hidden);
  if (auto* item = dynamic_cast<const Item::CItem*>(&line)) {
    sum.Add(item->direction);
    for (const auto* months : {&item->expected, &item->actual, &item->percentage}) sum.Add(*months);
    sum.Add(item->mode);
  } else if (auto* bank = dynamic_cast<const Item::CBank*>(&line)) {
    sum.Add(bank->actualOpeningBalance);
    sum.Add(bank->expectedOpeningBalance);
    for (const auto* months :
         {&bank->expectedAdjustments, &bank->odLimit, &bank->odRate, &bank->excessOdRate, &bank->creditRate,
          &bank->actualCreditInterest, &bank->actualOdInterest, &bank->actualAdjustments, &bank->actualOdLimit,
          &bank->actualOpening, &bank->expectedOpening, &bank->expectedCreditInterest, &bank->expectedOdInterest})
      sum.Add(*months);
    sum.Add(bank->resetToActual);
  } else if (auto* loan = dynamic_cast<const Item::CLoan*>(&line)) {
    sum.Add(loan->expectedOpeningBalance);
    sum.Add(loan->actualOpeningBalance);
    for (const auto* months :
         {&loan->expectedAdvances, &loan->interestRate, &loan->expectedPayments, &loan->expectedAdjustments,
          &loan->actualAdvances, &loan->actualInterest, &loan->actualPayments, &loan->actualAdjustments,
          &loan->expectedOpening, &loan->expectedInterest, &loan->expectedInterestPaid,
          &loan->expectedPrincipalPaid, &loan->actualOpening, &loan->actualInterestPaid,
          &loan->actualPrincipalPaid})
      sum.Add(*months);
    sum.Add(loan->resetToActual);
  } else if (auto* tax = dynamic_cast<const Item::CTaxSum*>(&line)) {
    for (const auto* months :
         {&tax->expectedTaxOnSales, &tax->actualTaxOnSales, &tax->expectedTaxOnExpenses, &tax->actualTaxOnExpenses,
          &tax->expectedPayments, &tax->actualPayments, &tax->expectedRefunds, &tax->actualRefunds,
          &tax->expectedAdjustments, &tax->actualAdjustments})
      sum.Add(*months);
    sum.Add(tax->useActuals);
  }
}

std::uint64_t ChecksumOf(const CPERT& pert) {
  Checksum sum;
  for (const auto& view : pert.views)
    for (const auto& scenario : view->scenarios)
      for (const auto& company : scenario->companies)
        for (const auto& year : company->years) {
          sum.Add(year->expectedIncomeTotal);
          sum.Add(year->actualIncomeTotal);
          for (const auto& list : year->lines)
            for (const auto& line : list) AddLine(sum, *line);
        }
  return sum.Value();
}

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(value));
  return text;
}

struct Case {
  const char* what;
  Bench::WorkbookShape shape;
  std::uint64_t afterOnePass;
  std::uint64_t afterTwoPasses;
};

// scenarios, companies, years, lines per year, tax exclusive, every n-th line hidden, months left out,
// partial consolidation factors;
// the checksums after one pass and after two
const Case kCases[] = {
    {"one company, tax exclusive", {1, 1, 4, 80, true, 0, false}, 0xF32809B120936E3Dull, 0xF32809B120936E3Dull},
    {"one company, tax inclusive", {1, 1, 4, 80, false, 0, false}, 0xDC8B6FC79A505224ull, 0xDC8B6FC79A505224ull},
    {"scenarios and companies counting in part", {3, 4, 3, 100, true, 0, false, true},
      0x86340F0E5C42B2ABull, 0x86340F0E5C42B2ABull},
    {"scenarios and companies, tax inclusive, hidden lines", {3, 4, 3, 100, false, 7, false},
      0xDE5374E17564A2A2ull, 0xDE5374E17564A2A2ull},
    {"hidden lines, months left out, companies counting in part", {2, 3, 4, 90, true, 5, true, true},
      0x8D1EC63B02400D47ull, 0x8D1EC63B02400D47ull},
    {"tax inclusive, months left out", {2, 2, 5, 60, false, 0, true}, 0x1DB79DA5B1AA727Full, 0x1DB79DA5B1AA727Full},
    {"everything at once", {3, 2, 6, 120, false, 3, true}, 0xA866A6408BF31863ull, 0xA866A6408BF31863ull},
    {"long lists, hidden lines, months left out, companies counting in part", {2, 3, 3, 600, true, 4, true, true},
      0x246607B447779A9Dull, 0x246607B447779A9Dull},
    {"large enough to share out, tax inclusive, hidden lines, months left out, companies counting in part",
      {3, 4, 3, 400, false, 5, true, true}, 0xDF6A2596114C3584ull, 0xDF6A2596114C3584ull},
};

TEST(EngineChecksum, EveryFigureOfEveryGeneratedShapeIsUnchanged) {
  for (const Case& c : kCases) {
    CPERT pert = Bench::GenerateWorkbook(c.shape);
    pert.Recalculate();
    EXPECT_EQ(Hex(ChecksumOf(pert)), Hex(c.afterOnePass)) << c.what << ", one pass";
    pert.Recalculate();
    EXPECT_EQ(Hex(ChecksumOf(pert)), Hex(c.afterTwoPasses)) << c.what << ", two passes";
  }
}

// The export worker reads a clone of the recalculated forecast: it must hold every figure, entered and
// computed, and every stored field, and go on holding them while the original changes.
TEST(EngineChecksum, ACloneHoldsEveryFigureAndStoredFieldAndSharesNothing) {
  for (const Case& c : kCases) {
    CPERT pert = Bench::GenerateWorkbook(c.shape);
    pert.Recalculate();
    pert.GetView(0).GetScenario(0).GetCompany(0).matchings.entries.push_back({"ACME", "Acme", 0, 0, 1});
    const CPERT clone = pert.Clone();
    EXPECT_EQ(Hex(ChecksumOf(clone)), Hex(c.afterOnePass)) << c.what;
    const DocumentSettings settings;
    const std::vector<std::uint8_t> bytes = WriteWorkbook(settings, pert);
    EXPECT_EQ(WriteWorkbook(settings, clone), bytes) << c.what;
    EXPECT_EQ(clone.GetView(0).taxExclusive, pert.GetView(0).taxExclusive) << c.what << ": not stored, still copied";

    pert.GetView(0).GetScenario(0).GetCompany(0).GetYear(0).GetLine(kIncome, 0).name = "Changed";
    pert.SetTaxExclusive(!pert.GetView(0).taxExclusive);
    pert.Recalculate();
    EXPECT_EQ(Hex(ChecksumOf(clone)), Hex(c.afterOnePass)) << c.what << ": the original changed";
    EXPECT_EQ(WriteWorkbook(settings, clone), bytes) << c.what;
  }
}

}  // namespace
