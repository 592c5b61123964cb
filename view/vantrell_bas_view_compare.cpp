// CVantrellBasView on the "Compare" tab: the laid-out page drawn into the panel, the base list and
// the choice of scenarios or companies placed above the chart, and the scroll bar of the tables.
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "view/compare_page.h"
#include "view/layout/compare_figures.h"
#include "view/vantrell_bas_view.h"

// Runs once, from the constructor, and reads no layout: texts, states and position are filled in
// by PlaceCompareControls. The view owns the panel and the panel owns the controls, so hiding or
// moving the panel takes them all along.
void CVantrellBasView::BuildCompareControls() {
  compareControls_ = new QWidget(this);
  compareControls_->setObjectName("compareControls");
  auto* row = new QHBoxLayout(compareControls_);
  row->setContentsMargins(0, 0, 0, 0);
  compareScenarios_ = new QRadioButton("Scenarios", compareControls_);
  compareScenarios_->setObjectName("compareScenarios");
  compareCompanies_ = new QRadioButton("Companies", compareControls_);
  compareCompanies_->setObjectName("compareCompanies");
  compareBase_ = new QComboBox(compareControls_);
  compareBase_->setObjectName("compareBase");
  compareBase_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  row->addWidget(new QLabel("Compare:", compareControls_));
  row->addWidget(compareScenarios_);
  row->addWidget(compareCompanies_);
  row->addSpacing(16);
  row->addWidget(new QLabel("Base:", compareControls_));
  row->addWidget(compareBase_);
  row->addStretch(1);
  for (QWidget* control : {static_cast<QWidget*>(compareScenarios_), static_cast<QWidget*>(compareCompanies_),
                           static_cast<QWidget*>(compareBase_)})
    control->setFocusPolicy(Qt::NoFocus);
  compareControls_->hide();
  // clicked and activated are raised by the user and not by setChecked or setCurrentIndex. A new
  // axis starts at base 0, because a base is an index into that axis's own list of copies.
  connect(compareScenarios_, &QRadioButton::clicked, this, [this] {
    ChooseCompare({Layout::CompareAxis::kScenarios, 0, 0});
  });
  connect(compareCompanies_, &QRadioButton::clicked, this, [this] {
    ChooseCompare({Layout::CompareAxis::kCompanies, 0, 0});
  });
  // Only the base changes here; the axis is carried over from the state.
  connect(compareBase_, &QComboBox::activated, this, [this](int base) {
    ChooseCompare({state_.compare.axis, base, 0});
  });
}

// The new axis has to be compared before LayOut replaces the old page. Another base on the same
// axis keeps the scroll position. FollowState does not look at the choice, so LayOut is called
// directly.
void CVantrellBasView::ChooseCompare(const Layout::CompareChoice& choice) {
  state_.compare = choice;
  // Another choice of copies is another page: the tables start from their top.
  if (state_.layout.compare && choice.axis != state_.layout.compare->figures.axis) state_.vertical.SetPosition(0);
  LayOut();
  update();
}

// Every layout with a workbook comes through here, so the panel is hidden again as soon as another
// tab is shown.
void CVantrellBasView::PlaceCompareControls() {
  if (!state_.layout.compare) {
    compareControls_->hide();
    return;
  }
  const Layout::ComparePage& page = *state_.layout.compare;
  // Refilling the controls from a layout must not count as a choice, which would start another
  // layout.
  const QSignalBlocker quietScenarios(compareScenarios_), quietCompanies(compareCompanies_), quietBase(compareBase_);
  const bool scenarios = page.figures.axis == Layout::CompareAxis::kScenarios;
  // Radio buttons with one parent exclude each other, and the checked one ignores
  // setChecked(false). On a change to Companies it is therefore the second call that unchecks
  // Scenarios.
  compareScenarios_->setChecked(scenarios);
  compareCompanies_->setChecked(!scenarios);
  compareScenarios_->setEnabled(Layout::HasCopiesToCompare(Workbook(), Layout::CompareAxis::kScenarios));
  compareCompanies_->setEnabled(Layout::HasCopiesToCompare(Workbook(), Layout::CompareAxis::kCompanies));
  compareBase_->clear();
  // The names go in in the order of figures.copies, so an item's index is the base index that the
  // activated handler passes on.
  for (const Layout::ComparedCopy& copy : page.figures.copies) compareBase_->addItem(QString::fromStdString(copy.name));
  compareBase_->setCurrentIndex(page.figures.base);
  const Layout::Rect& box = page.controls;
  compareControls_->setGeometry(box.left, box.top, box.right - box.left, box.bottom - box.top);
  compareControls_->show();
}

// Called only while the layout holds a Compare page, which is dereferenced unchecked. The
// horizontal bar spans the whole body here, whereas on a year page it starts at the value columns.
void CVantrellBasView::PlaceCompareScrollBar() {
  const Layout::Rect& body = state_.layout.compare->geometry.body;
  vertical_->setGeometry(body.right + Layout::kScrollBarGap, body.top, Layout::kScrollBarThickness,
                         body.bottom - body.top);
  horizontal_->setGeometry(body.left, body.bottom + Layout::kScrollBarGap, body.right - body.left,
                           Layout::kScrollBarThickness);
  vertical_->show();
  horizontal_->show();
  // Lets the wheel work even when no year page has been laid out yet.
  barsPlaced_ = true;
  state_.layoutChanged = false;
}

// Draws the stored geometry without measuring again; on other tabs it is absent and nothing is
// drawn.
void CVantrellBasView::ShowComparePage(QPainter& painter, const Layout::PageLayout& layout) {
  if (layout.compare) View::PaintComparePage(painter, layout.compare->geometry);
}
