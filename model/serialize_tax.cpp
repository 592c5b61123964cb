// The records of a company's tax types: the type, its rates and their dated percentages.
#include "model/serialize.h"
#include "model/tax_setup.h"

namespace Database::Serialize {

namespace {

using Archive::Reader;
using Archive::Writer;

// Reads and writes a company's tax setups as nested records: the setup, then its rates, then the
// dated percentages of a rate. Each record is its base part, a version and its fields, and a
// reader must take the fields in the order its writer puts them, since the calls pass no field
// names. ReadTaxSetup and WriteTaxSetup are the entry points and hand the functions of the inner
// records to the object-list helpers.
constexpr double kTaxSetupVersion = 1.0;
constexpr double kTaxRateVersion = 1.1;
constexpr double kTaxSubRateVersion = 1.0;

// The year from which the single percentage of a rate of the first layout applies.
constexpr std::int32_t kSinglePercentageYear = 1950;

void ReadTaxSubRate(Reader& reader, CTaxSubRate& subRate) {
  ReadBase(reader, subRate);
  reader.ReadVersion(kTaxSubRateVersion);
  subRate.fromYear = reader.ReadInt();
  subRate.fromMonth = reader.ReadInt();
  subRate.percentage = reader.ReadRate();
}

void WriteTaxSubRate(Writer& writer, const CTaxSubRate& subRate) {
  WriteBase(writer, subRate);
  writer.WriteVersion(kTaxSubRateVersion);
  writer.WriteInt(subRate.fromYear);
  writer.WriteInt(subRate.fromMonth);
  writer.WriteRate(subRate.percentage);
}

void ReadTaxRate(Reader& reader, CTaxRate& rate) {
  ReadBase(reader, rate);
  const double version = reader.ReadVersion(kTaxRateVersion);
  rate.code = reader.ReadString();
  // From 1.1 a rate holds a list of dated percentages. An earlier record has one bare percentage
  // in its place, which is added under the year 1950 and month 0.
  if (version >= 1.1) {
    ReadObjectList(reader, rate.history, ReadTaxSubRate);
  } else {
    // Without the clearing, a rate that already held percentages would keep them beside the
    // converted one.
    rate.history.clear();
    rate.AddDatedPercentage(kSinglePercentageYear, 0, reader.ReadRate());
  }
}

void WriteTaxRate(Writer& writer, const CTaxRate& rate) {
  WriteBase(writer, rate);
  // The current version is written whatever version was read, so a rate converted from the first
  // layout is saved with a list.
  writer.WriteVersion(kTaxRateVersion);
  writer.WriteString(rate.code);
  WriteObjectList(writer, rate.history, WriteTaxSubRate);
}

}  // namespace

void ReadTaxSetup(Reader& reader, CTaxSetup& taxSetup) {
  ReadBase(reader, taxSetup);
  reader.ReadVersion(kTaxSetupVersion);
  taxSetup.periodStart = reader.ReadInt();
  taxSetup.periodLength = reader.ReadInt();
  taxSetup.paymentDelay = reader.ReadInt();
  taxSetup.compound = reader.ReadBool();
  ReadObjectList(reader, taxSetup.rates, ReadTaxRate);
}

void WriteTaxSetup(Writer& writer, const CTaxSetup& taxSetup) {
  WriteBase(writer, taxSetup);
  writer.WriteVersion(kTaxSetupVersion);
  writer.WriteInt(taxSetup.periodStart);
  writer.WriteInt(taxSetup.periodLength);
  writer.WriteInt(taxSetup.paymentDelay);
  writer.WriteBool(taxSetup.compound);
  WriteObjectList(writer, taxSetup.rates, WriteTaxRate);
}

}  // namespace Database::Serialize
