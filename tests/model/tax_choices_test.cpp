// A line's tax choices behave as a list of numbers whether they sit in the line (up to three) or in a
// block of their own, and across every change from one to the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "model/tax_choices.h"

namespace {

using Item::TaxChoices;

// The choices are read through the iterators alone, so the comparison does not depend on where
// they are stored.
std::vector<std::int32_t> Listed(const TaxChoices& choices) { return {choices.begin(), choices.end()}; }

TEST(TaxChoices, EditsKeepEveryChoiceAcrossTheInlineLimit) {
  struct Case {
    const char* what;
    TaxChoices start;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*edit)(TaxChoices&);
    std::vector<std::int32_t> expected;
  };
  // Three choices fit in the line and a fourth needs a block, so the cases cross that limit both
  // ways and also edit on either side of it.
  const Case cases[] = {
      {"append to three moves to a block", {1, 2, 3}, [](TaxChoices& c) { c.push_back(4); }, {1, 2, 3, 4}},
      {"erase from four comes back inline", {1, 2, 3, 4}, [](TaxChoices& c) { c.erase(c.begin() + 1); }, {1, 3, 4}},
      {"insert at the front of three", {1, 2, 3}, [](TaxChoices& c) { c.insert(c.begin(), -1); }, {-1, 1, 2, 3}},
      {"insert in the middle of a block", {1, 2, 3, 4, 5}, [](TaxChoices& c) { c.insert(c.begin() + 2, 9); },
       {1, 2, 9, 3, 4, 5}},
      {"erase the last inline", {7, 8}, [](TaxChoices& c) { c.erase(c.end() - 1); }, {7}},
      {"resize adds zeros", {5}, [](TaxChoices& c) { c.resize(4); }, {5, 0, 0, 0}},
      {"resize drops the tail", {1, 2, 3, 4, 5}, [](TaxChoices& c) { c.resize(2); }, {1, 2}},
      {"assign replaces all", {1, 2, 3, 4}, [](TaxChoices& c) { c.assign(5, -1); }, {-1, -1, -1, -1, -1}},
      {"assign nothing", {1, 2}, [](TaxChoices& c) { c.assign(0, -1); }, {}},
  };
  for (const Case& c : cases) {
    // The edit works on a copy, since the cases are const.
    TaxChoices choices = c.start;
    c.edit(choices);
    EXPECT_EQ(Listed(choices), c.expected) << c.what;
    EXPECT_EQ(choices.size(), c.expected.size()) << c.what;
  }
}

TEST(TaxChoices, CopiesAndMovesAreIndependent) {
  // One list fits in the line and the other, with five choices, needs a block, so each copy and
  // move is tried on both kinds of storage.
  for (const TaxChoices& original : {TaxChoices{0, -1}, TaxChoices{0, 1, 2, 3, 4}}) {
    TaxChoices copy = original;
    // If the copy shared its block with the original, this write would show in both.
    copy[0] = 42;
    EXPECT_EQ(original[0], 0);
    EXPECT_FALSE(copy == original);

    TaxChoices moved = std::move(copy);
    EXPECT_EQ(moved[0], 42);
    // The class leaves a moved-from list empty, and this check holds it to that.
    EXPECT_TRUE(copy.empty());

    // It starts with one choice in the line, so assigning the five-choice list has to move it to a
    // block.
    TaxChoices assigned{9};
    assigned = original;
    EXPECT_TRUE(assigned == original);
    assigned = std::move(moved);
    EXPECT_EQ(assigned[0], 42);
    EXPECT_EQ(assigned.size(), original.size());
  }
}

}  // namespace
