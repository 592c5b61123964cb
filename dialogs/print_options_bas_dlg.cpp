/*
 * Collects what to print into a Layout::PrintChoice. InitialPrintChoice derives the first state
 * from the page on view, the constructor sets the controls from it, and accept reads them back
 * into choice_. Until then, and after a cancel, Choice still returns the initial value.
 */
#include "dialogs/print_options_bas_dlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/ok_cancel_buttons.h"

namespace Dialog {

Layout::PrintChoice InitialPrintChoice(bool allYearsLastTime, bool graphPageShown, bool comparePageShown) {
  // The braces fill allYears, cashflow and graph in that order. Cashflow is the fallback when
  // neither the graph nor the Compare page is shown.
  Layout::PrintChoice choice{allYearsLastTime, !graphPageShown && !comparePageShown, graphPageShown};
  choice.compare = comparePageShown;
  return choice;
}

namespace {

template <class Button>
Button* Named(Button* button, const char* name, bool checked) {
  button->setObjectName(name);
  button->setChecked(checked);
  return button;
}

}  // namespace

CPrint_Options_Bas_Dlg::CPrint_Options_Bas_Dlg(const Layout::PrintChoice& initial,
                                               std::function<void(QWidget* over)> pageSetup, QWidget* parent,
                                               bool offersCompare)
    : QDialog(parent),
      choice_(initial),
      all_(Named(new QRadioButton("All"), "allRadio", initial.allYears)),
      current_(Named(new QRadioButton("Current"), "currentRadio", !initial.allYears)),
      cashflow_(Named(new QCheckBox("Cashflow"), "cashflowBox", initial.cashflow)),
      graph_(Named(new QCheckBox("Graph"), "graphBox", initial.graph)),
      compare_(Named(new QCheckBox("Compare"), "compareBox", initial.compare)) {
  setObjectName("printOptionsDialog");
  setWindowTitle("Printing Options");
  auto* years = new QGroupBox("Years");
  auto* yearsLayout = new QVBoxLayout(years);
  yearsLayout->addWidget(all_);
  yearsLayout->addWidget(current_);
  auto* print = new QGroupBox("Print");
  auto* printLayout = new QVBoxLayout(print);
  printLayout->addWidget(cashflow_);
  printLayout->addWidget(graph_);
  printLayout->addWidget(compare_);
  compare_->setVisible(offersCompare);
  auto* groups = new QHBoxLayout;
  groups->addWidget(years);
  groups->addWidget(print);

  auto* setup = new QPushButton("Page Setup");
  setup->setObjectName("pageSetupButton");
  // Keeps Enter on the OK button even while this button has the focus.
  setup->setAutoDefault(false);
  connect(setup, &QPushButton::clicked, this, [this, pageSetup = std::move(pageSetup)] {
    // With an empty pageSetup the button does nothing.
    if (pageSetup) pageSetup(this);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(setup, 0, Qt::AlignLeft);
  layout->addWidget(OkCancelButtons(*this));
}

void CPrint_Options_Bas_Dlg::accept() {
  choice_ = {all_->isChecked(), cashflow_->isChecked(), graph_->isChecked()};
  // A Compare box that is not offered may still carry a tick from the initial choice, so a hidden
  // box counts as off. isVisibleTo ignores whether the dialog itself is on screen, which isVisible
  // would not.
  choice_.compare = compare_->isVisibleTo(this) && compare_->isChecked();
  QDialog::accept();
}

}  // namespace Dialog
