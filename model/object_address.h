#pragma once
// An object address: seven indexes from the root down; kNotGiven ends the walk.
#include <cstdint>

namespace Database {

struct CObjectAddress {
  static constexpr std::int32_t kNotGiven = -10;
  std::int32_t view = kNotGiven;
  std::int32_t scenario = kNotGiven;
  std::int32_t company = kNotGiven;
  std::int32_t year = kNotGiven;
  std::int32_t graph = kNotGiven;
  std::int32_t lineType = kNotGiven;
  std::int32_t linePosition = kNotGiven;
};

}  // namespace Database
