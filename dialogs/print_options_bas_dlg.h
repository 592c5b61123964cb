#pragma once
// "Printing Options": which years print ("All" or "Current") and what ("Cashflow", "Graph", and
// "Compare" when the workbook has a Compare page), shown before every print and preview, with a way
// into "Page Setup".
#include <QDialog>
#include <functional>

#include "view/layout/print_pages.h"

class QCheckBox;
class QRadioButton;

namespace Dialog {

// The dialog's first state: "All" when it was chosen the last time, else "Current"; "Cashflow"
// ticked on a year page, "Graph" on the graph page, "Compare" on the Compare page.
Layout::PrintChoice InitialPrintChoice(bool allYearsLastTime, bool graphPageShown, bool comparePageShown = false);

class CPrint_Options_Bas_Dlg : public QDialog {
  Q_OBJECT
 public:
  // `pageSetup` runs the Page Setup dialog at once, over this one. The "Compare" box shows only when
  // `offersCompare`: the workbook has a Compare page.
  CPrint_Options_Bas_Dlg(const Layout::PrintChoice& initial, std::function<void(QWidget* over)> pageSetup,
                         QWidget* parent = nullptr, bool offersCompare = false);

  // The initial choice, or after OK the one made.
  const Layout::PrintChoice& Choice() const { return choice_; }

  void accept() override;

 private:
  Layout::PrintChoice choice_;
  QRadioButton* all_;
  QRadioButton* current_;
  QCheckBox* cashflow_;
  QCheckBox* graph_;
  QCheckBox* compare_;
};

}  // namespace Dialog
