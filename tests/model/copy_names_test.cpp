// The names of real scenarios and companies: the one a new copy is offered, and the check that keeps
// each name apart from the others.
#include <gtest/gtest.h>

#include "model/copy_names.h"
#include "tests/support/workbook_builder.h"

using namespace Database;
using TestSupport::NewWorkbook;

// Names are compared whole, without regard to case or surrounding blanks, so "Worst" is free
// beside "Worst case". The except position is left out of the comparison, which lets a copy keep
// its own name; -1 leaves out none. Scenarios and companies are checked apart, and the words for
// the combined copies are taken as well.
TEST(CopyNames, ANameIsTakenByAnotherRealCopyOrTheCombinedOnesWord) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 2);
  pert.Rename(ObjectKind::Scenario, 1, "Worst case");
  struct Case {
    ObjectKind kind;
    const char* name;
    int except;
    bool taken;
  };
  for (Case c : {Case{ObjectKind::Scenario, "Worst case", -1, true}, Case{ObjectKind::Scenario, "  worst CASE ", -1, true},
                 Case{ObjectKind::Scenario, "Worst case", 1, false}, Case{ObjectKind::Scenario, "Worst", -1, false},
                 Case{ObjectKind::Scenario, "weighted", -1, true}, Case{ObjectKind::Scenario, "Company 1", -1, false},
                 Case{ObjectKind::Company, "Company 2", 0, true}, Case{ObjectKind::Company, "Consolidated", -1, true},
                 Case{ObjectKind::Company, "Scenario 1", -1, false}})
    EXPECT_EQ(NameTaken(pert, c.kind, c.name, c.except), c.taken) << c.name << " except " << c.except;
}

// Numbering starts one past the count of real copies: two scenarios give 3, and once a scenario is
// called "Scenario 3", 4 is offered. "Scenario 1" is free by then but is not offered.
TEST(CopyNames, ANewCopyIsOfferedTheNextNumberThatIsFree) {
  CPERT pert = NewWorkbook(2010, 3, 12, 2, 1);
  EXPECT_EQ(NewCopyName(pert, ObjectKind::Scenario), "Scenario 3");
  EXPECT_EQ(NewCopyName(pert, ObjectKind::Company), "Company 2");
  pert.Rename(ObjectKind::Scenario, 0, "Scenario 3");
  EXPECT_EQ(NewCopyName(pert, ObjectKind::Scenario), "Scenario 4");
  EXPECT_EQ(RealCopyNames(pert, ObjectKind::Scenario), (std::vector<std::string>{"Scenario 3", "Scenario 2"}));
  EXPECT_EQ(RealCopyNames(pert, ObjectKind::Company), (std::vector<std::string>{"Company 1"}));
}
