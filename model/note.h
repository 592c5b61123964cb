#pragma once
// CNote and CNoteItem: notes on lines, kept from other editions with their references up to date.
#include <cstdint>
#include <string>
#include <vector>

#include "model/base_item.h"

namespace Item {

// A reference from a note to the line it annotates; -1, -1 when empty.
class CNoteItem : public Database::CBase {
 public:
  const char* ClassName() const override { return "CNoteItem"; }

  std::int32_t lineType = -1;
  std::int32_t linePosition = -1;
};

class CNote : public CBaseItem {
 public:
  const char* ClassName() const override { return "CNote"; }
  std::unique_ptr<CBaseItem> Clone() const override { return std::make_unique<CNote>(*this); }

  int CopyMonthFrom(int month, const CBaseItem& source, int sourceMonth) override;
  int CopyLineFrom(const CBaseItem& source, Database::CopyMode copyMode, bool copyActuals, bool full) override;

  // Keeps the references naming the same lines after a line of a type was removed.
  void OnLineRemoved(int lineType, int position);

  std::string text;
  std::vector<CNoteItem> references;
};

}  // namespace Item
