#pragma once
// The ordered lists of the workbook tree. Scenarios and companies are addressed by index: -1 the
// weighted scenario or the consolidated company at list position 0, and 0.. the real ones after it.
#include <memory>
#include <optional>
#include <vector>

#include "model/copy_modes.h"
#include "model/errors.h"

namespace Database {

template <class T>
using ObjectList = std::vector<std::unique_ptr<T>>;

// The scenario or company a new one starts as a copy of, by index; without figures it takes the
// source's structure alone (lines, years, tax setup), every figure zero.
struct CopyOf {
  int index;
  bool withFigures = true;
};

// The object at an index of a list whose position 0 is the weighted or consolidated one.
template <class T>
T& AtIndex(const ObjectList<T>& list, int index) {
  if (index < -1 || index + 1 >= static_cast<int>(list.size())) ThrowNotFound();
  return *list[index + 1];
}

// Copies each object of the source list into the object at the same position, appending the ones
// missing; copy returns 0 on success. Stops at the first failure and returns 1.
template <class T, class Copy>
int CopyEachInto(ObjectList<T>& into, const ObjectList<T>& from, Copy copy) {
  for (std::size_t p = 0; p < from.size(); ++p) {
    if (p >= into.size()) into.push_back(std::make_unique<T>());
    if (copy(*into[p], *from[p]) != 0) return 1;
  }
  return 0;
}

// Appends a new scenario or company. With a source that exists the new one first becomes a full copy
// of it: with the expected figures (and the actual ones when copyActuals) when the source is a real
// one asked for with figures, with none from the weighted or consolidated one. Gives nullptr, and
// leaves the list as it was, when the copy fails.
template <class T>
T* AppendCopy(ObjectList<T>& list, std::optional<CopyOf> source, bool copyActuals) {
  const int count = static_cast<int>(list.size());
  list.push_back(std::make_unique<T>());
  T& added = *list.back();
  if (source && source->index >= -1 && source->index + 1 < count) {
    const bool figures = source->index >= 0 && source->withFigures;
    const CopyMode copyMode = figures ? kCopyExpected : kCopyNoFigures;
    if (added.CopyFrom(*list[source->index + 1], copyMode, copyActuals && source->withFigures, true) != 0) {
      list.pop_back();
      return nullptr;
    }
  }
  return &added;
}

}  // namespace Database
