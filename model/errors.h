#pragma once
// The model's exceptions carry the system's own short texts.
#include <stdexcept>

namespace Database {

inline constexpr const char* kNotFound = "Not Found";
inline constexpr const char* kRemoveFailed = "Remove failed";
inline constexpr const char* kNotSupported = "not supported";

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void ThrowNotFound() { throw ModelError(kNotFound); }

}  // namespace Database
