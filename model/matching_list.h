#pragma once
// CMatchingList: which account of an imported ledger, or which description of an imported bank
// statement, feeds which line. The entries are kept naming the same lines as lines are removed, moved
// and merged.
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

  // Entries of this line type name no line: the bank statement import keeps its own records there
  // (model/bank_statement_import.h). The maintenance operations below only touch entries of the line
  // type they are given, always a real one, so these records stay as they are.
  static constexpr std::int32_t kNoLine = -1;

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
