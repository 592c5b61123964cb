#pragma once
// CDisplaySettings: a year's month inclusion flags, which the engine reads, and display switches kept
// for other editions.
#include <array>

#include "model/money.h"

namespace Database {

class CDisplaySettings {
 public:
  // Copies everything but the all-months flag, which the copy keeps.
  void CopyFrom(const CDisplaySettings& source);
  // Takes one month's three flags from a month of another year's settings.
  void CopyMonthFlags(int month, const CDisplaySettings& source, int sourceMonth);
  void ClearMonthFlags(int month);
  // Whether a month's figures move the balances and count in the income total.
  bool CountsExpected(int month) const { return allMonths || expectedFlags[month]; }
  bool CountsActual(int month) const { return allMonths || actualFlags[month]; }

  bool taxExclusiveRecord = true;  // the mode recorded at the last switch
  bool brackets = true;
  bool cents = true;
  bool allMonths = true;
  Months<bool> actualFlags = AllTrue();
  Months<bool> expectedFlags = AllTrue();
  Months<bool> thirdFlags = AllTrue();
  std::array<bool, 8> switches = {true, true, true, true, true, true, false, false};

 private:
  static Months<bool> AllTrue() {
    Months<bool> flags;
    flags.fill(true);
    return flags;
  }
};

}  // namespace Database
