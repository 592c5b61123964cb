#pragma once
// Printing a workbook: the rectangle a page is drawn in on paper, and the pages of a print job by
// number. Each page is the page layout of one year (or of the graph page) fitted to the paper: the
// value columns go in bands across, the rows in pages down each band, and a row group or an
// investment or loan block that would be cut at the foot of a page moves to the next one whole. The
// Compare page comes last, its chart and tables scaled to the paper's width, its tables' rows going
// on from page to page under their header.
// Printing, the preview and PDF files all draw the pages this job lays out.
#include <cstdint>
#include <optional>

#include "view/layout/page_layout.h"

namespace Database {
class CPERT;
}

namespace Layout {

// The workbook's page margins, in whole millimetres.
struct PageMargins {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// A printer's sheet, in device units.
struct Paper {
  int offsetX = 0, offsetY = 0;                 // where the printable area starts on the paper
  int printableWidth = 0, printableHeight = 0;  // the printable area's size
  int paperWidth = 0, paperHeight = 0;          // the paper's size
  double dotsPerMillimetre = 0;
};

// The drawing rectangle, in the printable area's coordinates. Margins are measured from the paper's
// edges; a margin narrower than the printer's unprintable border gives the border.
Rect PrintableArea(const Paper& paper, const PageMargins& margins);

// What the Printing Options dialog chose.
struct PrintChoice {
  bool allYears = false;  // every year, else the year shown
  bool cashflow = true;   // the statement pages
  bool graph = false;     // the graph page, after them
  FigureSet figures = FigureSet::kExpected;  // the set the statement pages show
  Database::CopyAddress copy{};              // the copy of the workbook printed
  ShownSeries series{};                      // the series the graph page draws
  bool compare = false;                      // the Compare page, last, when the workbook has one
  CompareChoice compareChoice{};             // what it sets side by side, as the screen shows it
};

// What did not fit on a fitted page.
struct PageFit {
  bool moreRight = false;  // a value column was moved past the right edge: another band follows
  bool moreBelow = false;  // a row was moved past the foot: another page of this band follows
};

// Fits a page laid out on paper into its grid. The first value column (months in year order, then
// "Total", then "%") that passes the grid's right edge moves to start at that edge, with every column
// after it; the first row that would be cut at the foot, or the group header or investment or loan
// block that would not keep its first rows together above it, moves to start at the foot, with every
// row after it. The layout's offsets grow by what moved. A column that cannot fit even at the start
// of a band, and a row or group that cannot fit even at the top of a page, stays and is cut, so
// that every page makes progress.
PageFit FitPage(PageLayout& layout);

// The graph page of a layout: the tab after the years.
bool IsGraphPage(const PageLayout& layout);

// The pages of one print job, produced by number as the printer and the preview ask for them. A
// page asked for before the last one laid out lays the job out again from its first page.
class PrintJob {
 public:
  // `device` is the paper's drawing rectangle at zoom 100; `savedYear` the tab shown when printing
  // started (the year count for the graph page). The workbook must have been recalculated and must
  // outlive the job, as must the measure.
  PrintJob(const Database::CPERT& pert, std::int64_t lastModified, const PageDevice& device,
           const TextMeasure& measure, PrintChoice choice, int savedYear);

  // Page `number` (from 1), laid out and fitted; nothing when the job ends before it.
  std::optional<PageLayout> Page(int number);
  // Lays out every page and counts them.
  int PageCount();

 private:
  void Restart();
  void StepToNextPage();
  PageLayout LayOutCurrent() const;
  // After a page left nothing below and nothing to the right: the next year or the graph page, or
  // the end of the job. False at the end.
  bool NextYear();

  const Database::CPERT& pert_;
  std::int64_t lastModified_;
  PageDevice device_;
  const TextMeasure& measure_;
  PrintChoice choice_;
  int savedYear_;
  int yearCount_;

  int pagesLaidOut_ = -1;
  std::optional<int> lastPage_;  // once the job's end was reached
  std::optional<int> compareTab_;
  int compareRow_ = 0, compareNextRow_ = 0;  // where the Compare page's tables go on from
  int yearIndex_ = 0;
  int offsetX_ = 0, offsetY_ = 0, bandOffsetX_ = 0;
  PageFit fit_;
  int valueAreaWidth_ = 0, bodyHeight_ = 0;  // of the last page: the steps between bands and pages
};

}  // namespace Layout
