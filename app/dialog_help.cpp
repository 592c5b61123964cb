/*
 * An application-wide event filter turns a plain F1 press into a lookup of the window's object
 * name in a fixed table, and shows the page found over that window. A press in a window without an
 * entry passes on unhandled. Names are matched exactly, so renaming a dialog's object silently
 * takes its help away.
 */
#include "app/dialog_help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

#include "platform/help_window.h"

namespace {

// Each dialog by its object name, with the page that explains it.
constexpr std::pair<const char*, const char*> kTopics[] = {
    {"regionalSettingsDialog", "first-forecast.html#region"},
    {"editItemDialog", "lines.html#edit"},
    {"addItemDialog", "lines.html#add"},
    {"mergeItemDialog", "lines.html#add"},
    {"hideItemDialog", "lines.html#add"},
    {"unhideItemDialog", "lines.html#add"},
    {"taxSetupDialog", "sales-tax.html#setup"},
    {"taxRateDialog", "sales-tax.html#rate"},
    {"displayOptionsDialog", "sales-tax.html#display"},
    {"yearDialog", "years.html"},
    {"importBankStatementDialog", "actuals.html#import"},
    {"matchLineDialog", "actuals.html#import"},
    {"actualsUpToDialog", "actuals.html#upto"},
    {"printOptionsDialog", "printing.html"},
    {"pageSetupDialog", "printing.html"},
    {"excelExportDlg", "export.html"},
    {"scenariosDialog", "what-if.html#copies"},
    {"companiesDialog", "what-if.html#copies"},
    {"copyEntryDialog", "what-if.html#copies"},
    {"adjustFiguresDialog", "what-if.html#adjust"},
};

}  // namespace

void DialogHelpKey::Install(Platform::HelpWindow& help, QObject* owner) {
  // The owner deletes the filter, and Qt drops a deleted filter by itself; help is held by
  // reference and must outlive it.
  qApp->installEventFilter(new DialogHelpKey(help, owner));
}

QString DialogHelpKey::TopicOf(const QString& dialogName) {
  for (const auto& [name, topic] : kTopics)
    if (dialogName == QLatin1String(name)) return topic;
  return {};
}

bool DialogHelpKey::eventFilter(QObject* watched, QEvent* event) {
  // The type test comes first, since the casts to QKeyEvent are valid only for a key press.
  if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 ||
      static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier || !watched->isWidgetType())
    return false;
  // The press usually reaches a child, such as an edit field; window() climbs to the dialog that
  // bears the name.
  QWidget* window = static_cast<QWidget*>(watched)->window();
  const QString topic = TopicOf(window->objectName());
  if (topic.isEmpty()) return false;
  help_.ShowTopicOver(topic, window);
  return true;
}
