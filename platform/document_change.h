#pragma once
// What one change of the open document touched. The document announces every change once; the
// frame and every view that shows the document observe it and bring themselves up to date.

namespace Platform {

struct DocumentChange {
  bool figures = false;   // the workbook changed: its figures are recalculated and its pages laid out again
  bool display = false;   // the font, its size, the zoom or the graph page's "Offset Year" changed
  bool replaced = false;  // another workbook took its place: no selection, the first year, scrolled to the origin
  bool restored = false;  // an earlier state of the workbook came back: the selection no longer holds
  bool marked = false;    // an edit marked the document modified: its "Last Modified:" time moved on
};

}  // namespace Platform
