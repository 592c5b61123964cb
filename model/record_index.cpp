/*
 * Binary searches over two ascending lists turn a byte position into its year and line, so objects
 * must be added in ascending order.
 */
#include "model/record_index.h"

#include <algorithm>

namespace Database {

void RecordIndex::AddYear(std::uint64_t at) {
  firstObjects_.push_back(begins_.size());
  begins_.push_back(at);
}

void RecordIndex::AddLine(std::uint64_t at) { begins_.push_back(at); }

std::optional<RecordIndex::Object> RecordIndex::ObjectAt(std::uint64_t at) const {
  const auto after = std::upper_bound(begins_.begin(), begins_.end(), at);
  if (after == begins_.begin()) return std::nullopt;
  const auto object = static_cast<std::size_t>(after - begins_.begin()) - 1;
  const auto yearAfter = std::upper_bound(firstObjects_.begin(), firstObjects_.end(), object);
  if (yearAfter == firstObjects_.begin()) return std::nullopt;
  const auto year = static_cast<std::size_t>(yearAfter - firstObjects_.begin()) - 1;
  return Object{year, static_cast<int>(object - firstObjects_[year]) - 1, begins_[object]};
}

std::size_t RecordIndex::LineCount(std::size_t year) const {
  // The last year has no successor and runs to the end; `year` must be below YearCount().
  const std::size_t end = year + 1 < firstObjects_.size() ? firstObjects_[year + 1] : begins_.size();
  return end - firstObjects_[year] - 1;
}

}  // namespace Database
