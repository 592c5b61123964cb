#pragma once
// RecordIndex: where the self-contained objects of a serialised root record begin, noted by the writer
// as it writes them, so that bytes changed in place can be read back into the objects that hold them
// alone. The objects are each year's display settings and every line's record after its tag, in the
// order they are written: the years in tree order (views, scenarios, companies, years), each year's
// display settings first, then its lines list by list.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Database {

class RecordIndex {
 public:
  // The next year's display settings begin at `at`.
  void AddYear(std::uint64_t at);
  // The next line of the year last added begins at `at`.
  void AddLine(std::uint64_t at);

  // The object that begins last at or before `at`.
  struct Object {
    std::size_t year;  // in tree order
    int line;          // the year's line in list order, or -1 for the year's display settings
    std::uint64_t begin;
  };
  std::optional<Object> ObjectAt(std::uint64_t at) const;
  std::size_t YearCount() const { return firstObjects_.size(); }
  // How many lines the index holds for the year.
  std::size_t LineCount(std::size_t year) const;

 private:
  std::vector<std::uint64_t> begins_;        // of every object, in order
  std::vector<std::size_t> firstObjects_;    // per year: its display settings' object
};

}  // namespace Database
