/*
 * Checks what a new workbook holds and what it leaves behind. The parameterised test fixes the
 * clock and scripts the region dialog's answer, then reads the year and tax type from the workbook
 * and the region from the profile. The remaining tests start from a stored region, changed display
 * settings or an unsaved edit, and compare the document, its change log, the prompts and the
 * recovery files after OnNewDocument.
 */
#include "tests/app/document_fixture.h"

namespace {

struct NewWorkbookCase {
  const char* name;
  int region;
  QDate today;
  // Zero-based, so 3 is April, 6 is July and 9 is October.
  int startMonth;
  // The calendar year in which the financial year ends: with an April start, 31 March 2024 belongs
  // to 2024 and 1 April 2024 to 2025.
  int yearNumber;
  const char* taxName;  // empty: no tax type
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const NewWorkbookCase& c, std::ostream* out) { *out << c.name; }

class NewWorkbookTest : public DocumentTest, public ::testing::WithParamInterface<NewWorkbookCase> {};

TEST_P(NewWorkbookTest, BuildsTheRegionsYearAndTaxFromToday) {
  const NewWorkbookCase& c = GetParam();
  now = QDateTime(c.today, QTime(9, 0));
  regions = {c.region};
  ASSERT_TRUE(document->OnNewDocument());
  const Database::CCompany& company =
      document->Workbook().GetView(0).GetScenario(0).GetCompany(0);
  ASSERT_EQ(company.YearCount(), 1);
  EXPECT_EQ(company.GetYear(0).startMonth, c.startMonth);
  EXPECT_EQ(company.GetYear(0).yearNumber, c.yearNumber);
  if (*c.taxName) {
    ASSERT_EQ(company.TaxTypeCount(), 1);
    EXPECT_EQ(company.GetTaxType(0)->name, c.taxName);
  } else {
    EXPECT_EQ(company.TaxTypeCount(), 0);
  }
  // The region is stored as chosen: the row with 12 gets region 0's year and tax, yet 12 is what
  // the profile keeps. No row uses -99, so a missing entry fails.
  EXPECT_EQ(profile->ReadInt("client", "Region", -99), c.region);
}

INSTANTIATE_TEST_SUITE_P(
    Regions, NewWorkbookTest,
    ::testing::Values(
        NewWorkbookCase{"NewZealandInMarchEndsThisYear", 0, QDate(2024, 3, 31), 3, 2024, "GST"},
        NewWorkbookCase{"NewZealandInAprilEndsNextYear", 0, QDate(2024, 4, 1), 3, 2025, "GST"},
        NewWorkbookCase{"AustraliaInJuneEndsThisYear", 1, QDate(2024, 6, 30), 6, 2024, "GST"},
        NewWorkbookCase{"AustraliaInJulyEndsNextYear", 1, QDate(2024, 7, 1), 6, 2025, "GST"},
        NewWorkbookCase{"UnitedKingdomInDecember", 2, QDate(2023, 12, 24), 3, 2024, "VAT"},
        NewWorkbookCase{"NewBrunswickInJanuary", 4, QDate(2025, 1, 2), 3, 2025, "HST"},
        NewWorkbookCase{"BlankInSeptemberEndsThisYear", 9, QDate(2024, 9, 30), 9, 2024, ""},
        NewWorkbookCase{"BlankInOctoberEndsNextYear", 9, QDate(2024, 10, 1), 9, 2025, ""},
        NewWorkbookCase{"RegionOutsideTheListIsNewZealand", 12, QDate(2024, 5, 5), 3, 2025, "GST"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(DocumentTest, NewWorkbookStartsFromTheStoredRegionAndEscapeKeepsIt) {
  profile->WriteInt("client", "Region", 14);
  ASSERT_TRUE(document->OnNewDocument());  // the scripted dialog keeps the preset, like Escape
  EXPECT_EQ(presets, std::vector<int>{14});
  EXPECT_EQ(profile->ReadInt("client", "Region", -1), 14);
  regions = {2};
  ASSERT_TRUE(document->OnNewDocument());
  // The second dialog was still preset to 14, because the answer 2 is stored after the dialog has
  // run.
  EXPECT_EQ(presets, (std::vector<int>{14, 14}));
  EXPECT_EQ(profile->ReadInt("client", "Region", -1), 2);
}

TEST_F(DocumentTest, NewWorkbookResetsDisplaySettingsAndAnnouncesAReplacementWithoutMarkingModified) {
  document->SetZoom(150);
  document->SetDisplayFontName("Liberation Sans");
  document->SetDisplayFontSize(120);
  document->SetOffsetYear(true);
  // Drops the entries of the setters above, so that the count below covers OnNewDocument alone.
  log = ChangeLog{};
  ASSERT_TRUE(document->OnNewDocument());
  const Database::DocumentSettings& settings = document->Settings();
  EXPECT_EQ(settings.fontName, "Times New Roman");
  EXPECT_EQ(settings.fontSize, 100);
  EXPECT_EQ(settings.zoom, 100);
  EXPECT_EQ(settings.lastModified, -1);
  EXPECT_EQ(settings.offsetYear, 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->Title(), "Untitled");
  EXPECT_TRUE(document->PathName().isEmpty());
  ASSERT_EQ(log.Total(), 1);
  EXPECT_TRUE(log.changes[0].figures && log.changes[0].display && log.changes[0].replaced);
  EXPECT_FALSE(log.changes[0].marked);
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(DocumentTest, GraphSeriesSettingsSurviveNewWorkbooks) {
  Database::DocumentSettings defaults;
  ASSERT_TRUE(document->OnNewDocument());
  EXPECT_EQ(document->Settings().graphSeriesColours, defaults.graphSeriesColours);
  // Red sits in the lowest byte.
  EXPECT_EQ(document->Settings().graphSeriesColours[1], 0x0000FFu);  // (255, 0, 0)
}

TEST_F(DocumentTest, NewWorkbookAfterAnEditRemovesTheOldRecoveryFileWithoutRestoring) {
  NewAndSave(Scratch("A.cfb"));
  document->SetZoom(120);
  // Without a recovery file at this point, the empty list expected below would prove nothing.
  ASSERT_EQ(RecoveryFiles(), QStringList{RecoveryName(Scratch("A.cfb"))});
  ASSERT_TRUE(document->OnNewDocument());
  EXPECT_TRUE(RecoveryFiles().isEmpty());
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(document->Title(), "Untitled");
}

}  // namespace
