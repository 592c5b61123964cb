// Feeds arbitrary bytes to the QIF reader and the import. The first byte picks the date order used
// where the file's dates leave it open.
#include <cstdint>

#include "fuzz/import_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Import::ImportSettings settings;
  settings.format = Import::StatementFormat::kQif;
  settings.dateFormat = static_cast<Import::DateFormat>(data[0] % 3);
  Fuzzing::ImportTwice(std::span(data + 1, size - 1), settings);
  return 0;
}
