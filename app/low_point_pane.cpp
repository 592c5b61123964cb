/*
 * A status bar button shows the low point of the bank balance for the copy on view, and a click on
 * it leads to the month concerned. Document changes reach Refresh through a timer, while a change
 * of copy calls it directly. Refresh remembers the forecast generation and copy it last worked
 * from, and returns early when neither has changed. What it finds is kept in lowPoint_, which the
 * click handler reads later.
 */
#include "app/low_point_pane.h"

#include <QLabel>
#include <QStatusBar>

#include "app/main_doc.h"
#include "app/main_frame.h"
#include "model/errors.h"
#include "view/layout/colour.h"
#include "view/layout/statement_builder.h"
#include "view/layout/statement_cash.h"
#include "view/vantrell_bas_view.h"

namespace {

QString RedText() {
  const Layout::Colour red = Layout::kOverdrawnRed;
  return QString("QToolButton { color: rgb(%1, %2, %3); }").arg(red.red).arg(red.green).arg(red.blue);
}

}  // namespace

LowPointPane::LowPointPane(CMainDoc& document, std::function<Database::CopyAddress()> shownCopy,
                           std::function<void(int yearIndex, int month)> showMonth, QWidget* parent)
    : QToolButton(parent), document_(document), shownCopy_(std::move(shownCopy)), showMonth_(std::move(showMonth)) {
  setObjectName("lowPointPane");
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setToolTip("The lowest expected closing bank balance of the forecast; click to show its month");
  refreshSoon_.setSingleShot(true);
  // A zero interval fires once control is back in the event loop, so a burst of documentChanged
  // signals ends in one Refresh.
  refreshSoon_.setInterval(0);
  connect(&refreshSoon_, &QTimer::timeout, this, &LowPointPane::Refresh);
  connect(&document_, &CMainDoc::documentChanged, &refreshSoon_, qOverload<>(&QTimer::start));
  connect(this, &QToolButton::clicked, this, [this] {
    if (lowPoint_ && showMonth_) showMonth_(lowPoint_->yearIndex, lowPoint_->month.month);
  });
  Refresh();
}

void LowPointPane::Refresh() {
  // A direct call does the work of a pending one, so that one is cancelled.
  refreshSoon_.stop();
  const std::pair<std::uint64_t, Database::CopyAddress> from{document_.ForecastGeneration(), shownCopy_()};
  if (shownFrom_ == from) return;
  // Noted before the summary is tried, so a workbook that throws is not summarised again until its
  // generation or the copy changes.
  shownFrom_ = from;
  const Database::CPERT& workbook = document_.Forecast();
  Database::CashFindings forecast;
  try {
    forecast = Layout::SummariseStatements(workbook, from.second).forecast;
  } catch (const Database::ModelError&) {
    // A workbook without a statement to show has no low point either.
  }
  // After a ModelError this takes the value of the fresh CashFindings, so a click cannot lead to
  // an earlier forecast's month.
  lowPoint_ = forecast.lowPoint;
  limitBreached_ = !forecast.beyondLimit.empty();
  const std::string text = Layout::LowPointText(forecast, Layout::WorkbookNumberStyle(workbook));
  setText(QString::fromStdString(text));
  // An empty style sheet takes the red off again once no month is beyond the limit.
  setStyleSheet(limitBreached_ ? RedText() : QString());
  setVisible(!text.empty());
}

LowPointPane* InstallLowPointPane(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view) {
  // The bank block selected, and scrolled both ways until the month's closing balance is on screen.
  auto showMonth = [&document, &view](int yearIndex, int month) {
    try {
      // The page is built anew at the click, so the row address fits the statement as it is now.
      const Layout::StatementPage page = Layout::BuildStatement(document.Forecast(), view.Copy(), yearIndex);
      if (const std::optional<Layout::RowAddress> row = Layout::BankClosingRow(page))
        view.ShowRow(yearIndex, *row, month);
    } catch (const Database::ModelError&) {
      // The year went away since the pane was refreshed; the next refresh follows.
    }
  };
  auto* pane = new LowPointPane(document, [&view] { return view.Copy(); }, showMonth, &frame);
  QObject::connect(&view, &CMainView::copyChanged, pane, &LowPointPane::Refresh);
  QStatusBar* bar = frame.statusBar();
  bar->addPermanentWidget(pane);
  // The lock-key indicators keep the right-hand end.
  for (const char* key : {"CAP", "NUM", "SCRL"}) {
    // The name is put together from the key, as in "indicatorCAP"; an indicator that is not found
    // is skipped.
    if (auto* indicator = bar->findChild<QLabel*>(QString("indicator") + key)) {
      // Taking the label out and adding it again puts it to the right of the pane. removeWidget
      // hides it without deleting it, hence the show() below.
      bar->removeWidget(indicator);
      bar->addPermanentWidget(indicator);
      indicator->show();
    }
  }
  return pane;
}
