#include "app/program.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "app/button_style_windows.h"
#include "mainwindow/menu_bar.h"
#include "util/edition.h"
#include "app/monitor_dialog.h"
#include "app/shell_hooks.h"
#include "util/shell_state.h"
#include "app/startup.h"
#include "app/window_store_controls.h"
#include "framework/application.h"
#include "framework/event_loop.h"
#include "framework/event_yield.h"
#include "framework/interaction.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/qt_interaction.h"
#include "misc/edit_menu_bar.h"
#include "util/error_box.h"
#include "util/file_types.h"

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
    FileTypes::defineFileTypes();
    QApplication application(argc, argv);
    QApplication::setApplicationName(portableBuild ? "Roamdex" : "Custodex");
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
    const int result = QApplication::exec();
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
