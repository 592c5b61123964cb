#pragma once
// The status bar's cash low point of the copy shown: the lowest closing bank balance of the whole
// forecast and its month, with the number of months beyond the overdraft limit, in red when there
// are any. A click shows the low point's year with the bank's closing balance selected.
#include <QTimer>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/cash_low_point.h"
#include "model/shown_copy.h"

class CMainDoc;
class CMainFrame;
class CVantrellBasView;

class LowPointPane : public QToolButton {
  Q_OBJECT
 public:
  // `shownCopy` names the copy whose low point is shown; `showMonth` is called with the low point's
  // year index and calendar month when the pane is clicked.
  LowPointPane(CMainDoc& document, std::function<Database::CopyAddress()> shownCopy,
               std::function<void(int yearIndex, int month)> showMonth, QWidget* parent = nullptr);

  // Shows the low point of the document's forecast now, unless the forecast and the copy are the ones
  // already shown; a change of the document does it on the next turn of the event loop, once the
  // command that made it has finished.
  void Refresh();
  // The year index of the low point shown; nothing when the forecast has none.
  std::optional<int> LowPointYear() const {
    return lowPoint_ ? std::optional<int>(lowPoint_->yearIndex) : std::nullopt;
  }
  // Its calendar month.
  std::optional<int> LowPointMonth() const {
    return lowPoint_ ? std::optional<int>(lowPoint_->month.month) : std::nullopt;
  }
  // Whether the pane shows a breach of the overdraft limit.
  bool LimitBreached() const { return limitBreached_; }

 private:
  CMainDoc& document_;
  std::function<Database::CopyAddress()> shownCopy_;
  std::function<void(int yearIndex, int month)> showMonth_;
  QTimer refreshSoon_;
  // What the text shown was made from: a display change or a repeated refresh leaves it.
  std::optional<std::pair<std::uint64_t, Database::CopyAddress>> shownFrom_;
  std::optional<Database::CashPoint> lowPoint_;
  bool limitBreached_ = false;
};

// Puts the pane into the frame's status bar, before the lock-key indicators; it shows the low point
// of the view's copy, and a click shows it in the view.
LowPointPane* InstallLowPointPane(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view);
