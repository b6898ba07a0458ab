#include "app/program.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/button_style_windows.h"
#include "app/command_line.h"
#include "app/monitor_dialog.h"
#include "app/shell_hooks.h"
#include "app/startup.h"
#include "app/window_store_controls.h"
#include "framework/application.h"
#include "framework/event_loop.h"
#include "framework/event_yield.h"
#include "framework/folders.h"
#include "framework/interaction.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/qt_interaction.h"
#include "mainwindow/menu_bar.h"
#include "misc/edit_menu_bar.h"
#include "util/edition.h"
#include "util/error_box.h"
#include "util/file_types.h"
#include "util/shell_state.h"

namespace App {

namespace {

// The open-document event's file: the first argument, as a desktop file
// hands a document to a program.
fw::FolderItem documentArgument(int argc, char** argv) {
    if (argc < 2 || argv[1] == nullptr || argv[1][0] == '\0') return {};
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(argv[1], error);
    return error ? fw::FolderItem() : fw::FolderItem(path.lexically_normal().string());
}

// Where the program's icon theme folder stands beside the program: in the
// build tree and Roamdex's folder (<dir>/bin/custodex, <dir>/icons/hicolor),
// and installed under any prefix (<prefix>/lib/custodex/bin/custodex,
// <prefix>/share/icons/hicolor).
std::vector<fw::FolderItem> programIconFolders() {
    const fw::FolderItem above = fw::programFolder().parent();
    return {above.child("icons").child("hicolor"),
            above.parent().parent().child("share").child("icons").child("hicolor")};
}

// The arguments after the program's name.
std::vector<std::string> arguments(int argc, char** argv) {
    return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
}

}  // namespace

void startApplication(int argc, char** argv) {
    // The store's loader and vault open write into the real windows.
    Store::installWindowStoreControls();
    // The button-style routine dresses the controls of these windows.
    installButtonStyleWindows();
    // The menu bar exists before the first window, as the framework made it.
    Menu_ImplicitInstance();
    Event_Open();
    const fw::FolderItem document = documentArgument(argc, argv);
    if (document.isSet())
        Event_OpenDocument(document);
    else
        Event_NewDocument();
}

int runProgram(int argc, char** argv) {
    // --help and --version are answered before the application object,
    // which needs a display.
    if (const std::optional<int> status =
            answerWithoutDisplay(arguments(argc, argv), std::cout, std::cerr))
        return *status;
    // The application object takes Qt's own options out of argc and argv
    // (-session when a desktop session restores the program); the program
    // judges the rest.
    QApplication application(argc, argv);
    if (const std::optional<int> status =
            answerCommandLine(arguments(argc, argv), std::cout, std::cerr))
        return *status;
    FileTypes::defineFileTypes();
    QApplication::setApplicationName(portableBuild ? "Roamdex" : "Custodex");
    // Ties the windows to the desktop entry and gives each the program's icon.
    fw::setProgramIdentity(portableBuild ? "" : "org.custodex.custodex", "org.custodex.custodex",
                           programIconFolders());
    // Only the shutdown routine ends the run, never the last window's close.
    QApplication::setQuitOnLastWindowClosed(false);

    // The real dialogs, and the error box for failures inside handlers.
    fw::ui::QtInteraction interaction;
    fw::setInteraction(&interaction);
    fw::ui::setErrorReporter([](const std::string& label) { CommonModule::showMessage(label); });
    // Long loads and imports let the windows repaint and the timers run.
    fw::setYieldHandler(fw::throttledEventYield());
    connectMonitorWriter();
    connectShellServices();
    // A log-out or Ctrl+C ends the run as Quit does, data file written.
    fw::onTerminationSignal([] { shutdownProgram(); });
    QObject::connect(&application, &QGuiApplication::applicationStateChanged,
                     [](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) Event_Activate();
                     });

    // The events run inside the event loop, so that a quit they ask for ends it.
    QTimer::singleShot(0, [argc, argv] { startApplication(argc, argv); });
    // Only the shutdown routine ends the event loop; the run's status is the
    // shell's.
    const int result = QApplication::exec() != 0 ? 1 : exitStatus();
    // While the application lives: a menu that last had the keyboard focus
    // tells the application of its focus leaving as it is destroyed.
    destroyMenuBar();
    // The dialogs' Edit menu bar, when a build made it, goes too.
    EditMenuBar_Release();

    fw::onTerminationSignal({});
    fw::setYieldHandler({});
    fw::ui::setErrorReporter({});
    fw::setInteraction(nullptr);
    FileTypes::clearFileTypes();
    return result;
}

}  // namespace App
