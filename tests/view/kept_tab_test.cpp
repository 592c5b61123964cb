// The tab a change of the workbook leaves shown: a year stays the year while it is there, the graph and
// Compare pages stay themselves, and a page that went gives way to the one before it.
#include <gtest/gtest.h>

#include "view/shown_page.h"

namespace {

struct KeptCase {
  const char* name;
  int yearIndex, tabsBefore, pagesBefore, years, pages;
  int kept;
};

TEST(KeptTab, KeepsTheYearOrThePageAfterTheYears) {
  const KeptCase cases[] = {
      {"a year stays", 1, 4, 1, 3, 1, 1},
      {"a year past the last gives way to the last", 3, 5, 1, 2, 1, 1},
      {"the graph page stays after a year is added", 3, 4, 1, 4, 1, 4},
      {"the graph page stays before Compare", 3, 5, 2, 3, 2, 3},
      {"Compare stays after a year is removed", 4, 5, 2, 2, 2, 3},
      {"Compare that went gives way to the graph page", 4, 5, 2, 3, 1, 3},
      {"the graph page stays when Compare comes", 2, 3, 1, 2, 2, 2},
      {"the first layout shows the first year", 0, 0, 1, 3, 2, 0},
  };
  for (const KeptCase& c : cases)
    EXPECT_EQ(View::KeptTab(c.yearIndex, c.tabsBefore, c.pagesBefore, c.years, c.pages), c.kept) << c.name;
}

}  // namespace
