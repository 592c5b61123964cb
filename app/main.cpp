// vantrell-basic: the cashflow forecasting application.
#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

#include "app/about_box.h"
#include "app/artwork.h"
#include "app/auto_update.h"
#include "app/command_line.h"
#include "app/print_commands.h"
#include "app/vantrell_app.h"
#include "app/vantrell_bas_doc.h"
#include "dialogs/regional_settings_dlg.h"
#include "platform/console_prompts.h"
#include "platform/file_names.h"
#include "platform/message_box_prompts.h"

namespace {

// The arguments after the program's name, file names among them kept byte for byte.
QStringList Arguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << Platform::FileNameFromBytes(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  // The version is answered before the window system is reached, so that it needs no display.
  const CommandLineInfo commandLine = ParseCommandLine(Arguments(argc, argv));
  if (commandLine.version) {
    std::printf("vantrell-basic %s\n", kProgramVersion);
    return 0;
  }
  QApplication application(argc, argv);
  QApplication::setOrganizationName("Vantrell Limited");
  QApplication::setApplicationName("Vantrell Basic");
  QApplication::setApplicationVersion(kProgramVersion);
  QApplication::setWindowIcon(ApplicationIcon());
  Platform::MessageBoxPrompts prompts;
  // Printing from the command line shows no window: its messages go to the error stream.
  Platform::ConsolePrompts consolePrompts;
  const bool printing = commandLine.Prints();
  Platform::QtFileDialogs fileDialogs;
  AppServices services;
  services.prompts = printing ? static_cast<Platform::Prompts*>(&consolePrompts) : &prompts;
  services.fileDialogs = &fileDialogs;
  services.chooseRegion = [](int preset) { return Dialog::CRegional_Settings_Dlg::Choose(preset); };
  // The offscreen and minimal platforms show nothing to anyone.
  services.canAskUser = !QStringList{"offscreen", "minimal"}.contains(QGuiApplication::platformName());
  if (!printing)
    services.runUpdateCheck = [] { return CAutoUpdate::Run(nullptr, UpdateCheck::Services::Installed()); };
  services.print = [](CVantrellBasDoc& document, const QString& printer) { return PrintFromCommandLine(document, printer); };
  CVantrellApp app(std::move(services));
  // Qt has taken its own switches out of argv by now.
  if (!app.InitInstance(Arguments(argc, argv))) return app.ExitCode();
  return QApplication::exec();
}
