// Feeds arbitrary bytes to the OFX reader (the checks of dates, amounts and a cut-short file, then
// LibOFX through a temporary copy) and the import, which must end in one of its outcomes.
#include <cstdint>

#include "fuzz/import_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Import::ImportSettings settings;
  settings.format = Import::StatementFormat::kOfx;
  Fuzzing::ImportTwice(std::span(data, size), settings);
  return 0;
}
