/*
 * Walks the tree of views, scenarios, companies and years and holds each company against one
 * reference company. ExpectAllCopiesAgree checks the counts at each level and hands matching years
 * to ExpectSameYearShape, which pairs lines by type and position. Structure, names, hidden flags
 * and classes are compared, but not amounts. The text in where grows on the way down, so a failure
 * names the copy it came from.
 */
#pragma once
// Checks the invariant that every copy of the workbook has the same shape.
#include <gtest/gtest.h>

#include <string>

#include "model/item.h"
#include "model/pert.h"

namespace TestSupport {

inline void ExpectSameYearShape(const Database::CYear& a, const Database::CYear& b, const std::string& where) {
  for (int t = 0; t < Database::kLineTypeCount; ++t) {
    // Positions below index both years, so the counts must agree first. A failed assertion leaves
    // only this function; the caller goes on with the next year.
    ASSERT_EQ(a.LineCount(t), b.LineCount(t)) << where << " line type " << t;
    for (int p = 0; p < a.LineCount(t); ++p) {
      const auto& la = a.GetLine(t, p);
      const auto& lb = b.GetLine(t, p);
      EXPECT_EQ(la.name, lb.name) << where << " line " << t << "/" << p;
      EXPECT_EQ(la.GetHidden(), lb.GetHidden()) << where << " line " << t << "/" << p;
      EXPECT_STREQ(la.ClassName(), lb.ClassName()) << where << " line " << t << "/" << p;
      // Not each line need be a CItem; tax choices are compared only where both are.
      auto* ia = dynamic_cast<const Item::CItem*>(&la);
      auto* ib = dynamic_cast<const Item::CItem*>(&lb);
      if (ia && ib) {
        EXPECT_EQ(ia->taxChoices.size(), ib->taxChoices.size()) << where << " line " << t << "/" << p;
      }
    }
  }
  EXPECT_EQ(a.graphs.size(), b.graphs.size()) << where;
}

// Compares every company of every scenario of every view with company -1 of scenario -1 of view 0.
inline void ExpectAllCopiesAgree(const Database::CPERT& pert) {
  ASSERT_GT(pert.ViewCount(), 0);
  const Database::CCompany& reference = pert.GetView(0).GetScenario(-1).GetCompany(-1);
  for (int v = 0; v < pert.ViewCount(); ++v) {
    const auto& view = pert.GetView(v);
    ASSERT_EQ(view.ScenarioCount(), pert.ScenarioCount());
    // Index -1 is a real entry, the weighted scenario here and the consolidated company below, and
    // lies outside the count.
    for (int s = -1; s < view.ScenarioCount(); ++s) {
      const auto& scenario = view.GetScenario(s);
      ASSERT_EQ(scenario.CompanyCount(), pert.CompanyCount());
      for (int c = -1; c < scenario.CompanyCount(); ++c) {
        const auto& company = scenario.GetCompany(c);
        const std::string where = "view " + std::to_string(v) + " scenario " + std::to_string(s) + " company " +
                                  std::to_string(c);
        ASSERT_EQ(company.YearCount(), reference.YearCount()) << where;
        ASSERT_EQ(company.TaxTypeCount(), reference.TaxTypeCount()) << where;
        for (int t = 0; t < company.TaxTypeCount(); ++t)
          EXPECT_EQ(company.taxTypes[t]->name, reference.taxTypes[t]->name) << where;
        for (int y = 0; y < company.YearCount(); ++y) {
          // Each tax type owns one line in the tax section of each year.
          EXPECT_EQ(company.GetYear(y).LineCount(Database::kTax), company.TaxTypeCount()) << where;
          ExpectSameYearShape(company.GetYear(y), reference.GetYear(y), where + " year " + std::to_string(y));
        }
      }
    }
  }
}

}  // namespace TestSupport
