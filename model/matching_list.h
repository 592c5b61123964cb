#pragma once
// CMatchingList: which account of an imported ledger feeds which line. This edition creates no
// entries but keeps those it loads naming the same lines as lines are removed, moved and merged.
#include <cstdint>
#include <string>
#include <vector>

namespace Database {

class CMatchingList {
 public:
  struct Entry {
    std::string account;
    std::string accountName;
    std::int32_t lineType = 0;
    std::int32_t linePosition = 0;
    std::int32_t value = 0;
  };

  void DeleteAll() { entries.clear(); }
  // The line's entries go; later lines of the type move down by one.
  void OnLineRemoved(int lineType, int position);
  // A line moved within its type from one position to another.
  void OnLineMoved(int lineType, int from, int to);
  // Line `from` was merged into line `into` and then removed.
  void OnLineMerged(int lineType, int from, int into);
  // A line left its type and was appended to another at newPosition.
  void OnLineRetyped(int lineType, int position, int newLineType, int newPosition);

  std::vector<Entry> entries;
};

}  // namespace Database
