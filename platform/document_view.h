#pragma once
// The calls the document makes on the statement view that shows it.

namespace Platform {

class DocumentView {
 public:
  virtual ~DocumentView() = default;
  virtual void ResetSelection() = 0;          // no row, no cell, no tab selected
  virtual void SetYearIndex(int index) = 0;   // the current year tab
  virtual void ScrollToOrigin() = 0;          // both scroll bars to position 0
  virtual void Repaint() = 0;                 // the whole view
  virtual void RepaintLastModified() = 0;     // only the "Last Modified:" header line
  virtual void SetOffsetYear(bool checked) = 0;  // the graph page's "Offset Year" check box
  virtual void RelayoutControls() = 0;        // after a font or zoom change, or a new workbook
};

}  // namespace Platform
