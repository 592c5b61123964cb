#include "app/copy_commands.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/main_doc.h"
#include "app/main_frame.h"
#include "view/layout/copy_names.h"
#include "view/vantrell_bas_view.h"

namespace {

constexpr const char* kComputedCopy =
    "The weighted and consolidated figures are computed. Choose a scenario and a company to edit them.";

// One list, on the toolbar and as a menu: entry i is index i - 1 of the scenarios or companies.
class CopyList {
 public:
  CopyList(const char* objectName, const char* title, QToolBar& bar, QMenu& viewMenu)
      : list_(new QComboBox), menu_(viewMenu.addMenu(title)), group_(new QActionGroup(menu_)) {
    list_->setObjectName(objectName);
    list_->setToolTip(QString(title).remove('&'));
    list_->setStatusTip(list_->toolTip());
    list_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    menu_->setObjectName(QString(objectName).replace("List", "Menu"));
    onBar_ = bar.addWidget(list_);
  }

  // Shows the entries with the one of `index` selected; no entries hide the list and the menu.
  // True when there are entries.
  bool Show(const std::vector<std::string>& entries, int index) {
    const bool shown = !entries.empty();
    onBar_->setVisible(shown);
    menu_->menuAction()->setVisible(shown);
    QStringList texts;
    for (const std::string& entry : entries) texts << QString::fromStdString(entry);
    if (texts != entries_) {
      entries_ = texts;
      list_->clear();
      list_->addItems(texts);
      FillMenu();
    }
    list_->setCurrentIndex(index + 1);
    if (index + 1 < static_cast<int>(group_->actions().size())) group_->actions().at(index + 1)->setChecked(true);
    return shown;
  }

  // Commands that follow the entries in the menu, after a separator.
  void AddBelowEntries(std::initializer_list<QAction*> commands) {
    end_ = menu_->addSeparator();
    for (QAction* command : commands) menu_->addAction(command);
  }

  QComboBox* List() const { return list_; }
  QActionGroup* Group() const { return group_; }

 private:
  void FillMenu() {
    for (QAction* entry : group_->actions()) {
      menu_->removeAction(entry);
      delete entry;
    }
    for (int i = 0; i < entries_.size(); ++i) {
      auto* entry = new QAction(entries_[i], menu_);
      menu_->insertAction(end_, entry);  // appended while there is nothing below them
      entry->setCheckable(true);
      entry->setData(i - 1);
      group_->addAction(entry);
    }
  }

  QComboBox* list_;
  QMenu* menu_;
  QActionGroup* group_;
  QAction* onBar_ = nullptr;
  QAction* end_ = nullptr;  // the first action below the entries
  QStringList entries_;
};

class CopyCommands {
 public:
  CopyCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view)
      : frame_(frame),
        document_(document),
        view_(view),
        bar_(AddBar(frame)),
        scenarios_("scenarioList", "Sce&nario", *bar_, *frame.Menu("&View")),
        companies_("companyList", "Co&mpany", *bar_, *frame.Menu("&View")) {
    scenarios_.AddBelowEntries({frame.Action(Command::NextScenario), frame.Action(Command::PreviousScenario)});
    // Only the user's own choices move the copy; selections made in code do not.
    QObject::connect(scenarios_.List(), &QComboBox::activated, &view_, [this](int entry) { ShowScenario(entry - 1); });
    QObject::connect(companies_.List(), &QComboBox::activated, &view_, [this](int entry) { ShowCompany(entry - 1); });
    QObject::connect(scenarios_.Group(), &QActionGroup::triggered, &view_,
                     [this](QAction* entry) { ShowScenario(entry->data().toInt()); });
    QObject::connect(companies_.Group(), &QActionGroup::triggered, &view_,
                     [this](QAction* entry) { ShowCompany(entry->data().toInt()); });
  }

  // The lists as the workbook and the view now have them.
  void Refresh() {
    const Database::CPERT& pert = document_.Forecast();
    const Database::CopyAddress& copy = view_.Copy();
    const bool scenarios = scenarios_.Show(Layout::ScenarioEntries(pert, copy), copy.scenario);
    const bool companies = companies_.Show(Layout::CompanyEntries(pert, copy), copy.company);
    bar_->setVisible(scenarios || companies);
    // The figure commands are off on a computed copy; the status bar says why.
    if (copy.Computed())
      frame_.statusBar()->showMessage(kComputedCopy);
    else
      frame_.statusBar()->clearMessage();
  }

  void Step(int step) { Show(Layout::StepScenario(document_.Forecast(), view_.Copy(), step)); }
  bool CanStep() const { return !Layout::ScenarioEntries(document_.Forecast(), view_.Copy()).empty(); }

 private:
  // The lists' own row of the toolbar area, so that they never go into another toolbar's overflow.
  static QToolBar* AddBar(CMainFrame& frame) {
    auto* bar = new QToolBar("Scenario and Company", &frame);
    bar->setObjectName("copyToolbar");
    bar->toggleViewAction()->setVisible(false);
    frame.addToolBarBreak(Qt::TopToolBarArea);
    frame.addToolBar(Qt::TopToolBarArea, bar);
    bar->hide();
    return bar;
  }
  void ShowScenario(int index) {
    Database::CopyAddress copy = view_.Copy();
    copy.scenario = index;
    Show(copy);
  }
  void ShowCompany(int index) {
    Database::CopyAddress copy = view_.Copy();
    copy.company = index;
    Show(copy);
  }
  void Show(const Database::CopyAddress& copy) {
    view_.SetCopy(copy);
    view_.setFocus();
  }

  CMainFrame& frame_;
  CMainDoc& document_;
  CVantrellBasView& view_;
  QToolBar* bar_;
  CopyList scenarios_;
  CopyList companies_;
};

}  // namespace

void InstallCopyCommands(CMainFrame& frame, CMainDoc& document, CVantrellBasView& view) {
  auto commands = std::make_shared<CopyCommands>(frame, document, view);
  frame.SetCommand(Command::NextScenario, [commands] { commands->Step(+1); }, [commands] { return commands->CanStep(); });
  frame.SetCommand(Command::PreviousScenario, [commands] { commands->Step(-1); },
                   [commands] { return commands->CanStep(); });
  QObject::connect(&document, &CMainDoc::documentChanged, &view, [commands, &frame] {
    commands->Refresh();
    frame.updateActions();
  });
  QObject::connect(&view, &CMainView::copyChanged, &view, [commands, &frame] {
    commands->Refresh();
    frame.updateActions();
  });
  commands->Refresh();
}
