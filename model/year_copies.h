#pragma once
// The weighted and consolidated copies of a year, formed by the engine pass once every real company of
// the view has run that year.
namespace Database {

class CTabView;

// Each scenario's consolidated company takes that scenario's companies by their factors; each company
// of the weighted scenario takes that company of every scenario by the scenarios' weights, its actual
// figures from the first scenario alone, since actuals do not depend on the scenario; the weighted
// scenario's consolidated company takes every real company by both. A copy that takes from nothing is
// left as it is, so repeated passes cannot wear it away. A copy whose lists are shorter than its
// sources' fails like a missing lookup. inParallel: the places of the copies are formed on the pass's
// threads.
void GatherCopies(CTabView& view, int y, bool inParallel);

}  // namespace Database
