// Feeds arbitrary bytes to the CAMT.053 reader (pugixml and the walk over its entries) and the
// import, which must end in one of its outcomes.
#include <cstdint>

#include "fuzz/import_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Import::ImportSettings settings;
  settings.format = Import::StatementFormat::kCamt;
  Fuzzing::ImportTwice(std::span(data, size), settings);
  return 0;
}
