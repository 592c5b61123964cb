#pragma once
// Creates a new, empty line of the class a line type holds.
#include <memory>

#include "model/base_item.h"

namespace Item {

std::unique_ptr<CBaseItem> CreateLine(int lineType);

}  // namespace Item
