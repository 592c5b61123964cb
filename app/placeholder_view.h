#pragma once
// The central widget until the statement view arrives: a white page with the "Last Modified:"
// header line, taking the calls a view takes from the document.
#include <QWidget>

#include "platform/document_view.h"

class CMainDoc;

class CPlaceholderView : public QWidget, public Platform::DocumentView {
  Q_OBJECT
 public:
  explicit CPlaceholderView(const CMainDoc& document, QWidget* parent = nullptr);

  void ResetSelection() override {}
  void SetYearIndex(int index) override { yearIndex_ = index; }
  void ScrollToOrigin() override {}
  void Repaint() override { update(); }
  void RepaintLastModified() override { update(HeaderRect()); }
  void SetOffsetYear(bool) override {}
  void RelayoutControls() override { update(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect HeaderRect() const;
  const CMainDoc& document_;
  int yearIndex_ = 0;
};

// "Last Modified: " and the time in local time as "%I:%M%p %a, %d %B, %Y"; nothing after the
// label for a workbook never modified.
QString LastModifiedText(int64_t secondsSinceEpoch);
