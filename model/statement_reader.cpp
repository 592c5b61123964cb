/*
 * Sends a statement file to the reader of its format, after turning away UTF-16, which format
 * detection could not recognise.
 */
#include "model/statement_reader.h"

#include "model/camt_reader.h"
#include "model/csv_statement.h"
#include "model/ofx_reader.h"
#include "model/qif_reader.h"

namespace Import {

StatementRows ReadStatement(std::span<const std::uint8_t> bytes, const ImportSettings& settings) {
  if (IsUtf16(bytes)) {
    StatementRows refused;
    AddProblem(refused, 0, kUtf16);
    return refused;
  }
  switch (ResolvedFormat(settings.format, bytes)) {
    case StatementFormat::kOfx: return ReadOfx(bytes);
    case StatementFormat::kQif: return ReadQif(bytes, settings.dateFormat);
    case StatementFormat::kCamt: return ReadCamt(bytes);
    // ResolvedFormat has already replaced kAuto, so only CSV gets here, and its reader takes the
    // whole settings.
    case StatementFormat::kAuto:
    case StatementFormat::kCsv: break;
  }
  return ReadStatementRows(bytes, settings);
}

}  // namespace Import
