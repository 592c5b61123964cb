#pragma once
// The fixed texts around a statement page: the header line, the tabs and the grid's header row.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Database {
class CPERT;
struct CopyAddress;
}  // namespace Database

namespace Layout {

struct StatementPage;

inline constexpr std::string_view kDescriptionHeader = "Description";
inline constexpr std::string_view kTotalHeader = "Total";
inline constexpr std::string_view kPercentageHeader = "%";
inline constexpr std::string_view kGraphsTab = "Graphs";
inline constexpr std::string_view kCompareTab = "Compare";

// "Jan" to "Dec" for calendar months 0 to 11.
std::string_view MonthName(int month);
// "January" to "December" for calendar months 0 to 11.
std::string_view FullMonthName(int month);

// "Figures are GST EXCLUSIVE" or "... INCLUSIVE"; empty without a tax type. The actual and variance
// sets say so: "Actual figures are GST EXCLUSIVE", "Variance (actual - expected) figures", ...
std::string TaxModeText(const StatementPage& page);

// A month column's heading: its name, marked when the month's actual figures are in.
std::string MonthHeading(const StatementPage& page, int month);

// "Last Modified: " and the local time of the change; nothing after the label for a time before
// 1970 (-1 marks a document never changed). English names whatever the user's locale.
std::string LastModifiedText(std::int64_t secondsSince1970);

// One label per year of a copy, then "Graphs", then "Compare" when the workbook has scenarios or
// companies to compare; only "Graphs" when the workbook lacks that copy.
std::vector<std::string> TabLabels(const Database::CPERT& pert, const Database::CopyAddress& copy);

}  // namespace Layout
