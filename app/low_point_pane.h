#pragma once
// The status bar's cash low point: the lowest closing bank balance of the whole forecast and its
// month, with the number of months beyond the overdraft limit, in red when there are any. A click
// shows the low point's year with the bank's closing balance selected.
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>

class CMainDoc;
class CMainFrame;
class CVantrellBasView;

class LowPointPane : public QToolButton {
  Q_OBJECT
 public:
  // `showYear` is called with the low point's year index when the pane is clicked.
  LowPointPane(CMainDoc& document, std::function<void(int yearIndex)> showYear, QWidget* parent = nullptr);

  // Recalculates the workbook and shows its low point now; a change of the document does it on the
  // next turn of the event loop, once the command that made it has finished.
  void Refresh();
  // The year index of the low point shown; nothing when the forecast has none.
  std::optional<int> LowPointYear() const { return lowPointYear_; }
  // Whether the pane shows a breach of the overdraft limit.
  bool LimitBreached() const { return limitBreached_; }

 private:
  CMainDoc& document_;
  std::function<void(int yearIndex)> showYear_;
  QTimer refreshSoon_;
  std::optional<int> lowPointYear_;
  bool limitBreached_ = false;
};

// Puts the pane into the frame's status bar, before the lock-key indicators; a click shows the low
// point in the view.
LowPointPane* InstallLowPointPane(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view);
