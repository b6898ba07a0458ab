#include "app/program.h"

#include <QApplication>
#include <QMainWindow>

#include "app/edition.h"
#include "app/monitor_dialog.h"
#include "framework/interaction.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/qt_interaction.h"
#include "util/error_box.h"
#include "util/file_types.h"

namespace App {

int runProgram(int argc, char** argv) {
    FileTypes::defineFileTypes();
    QApplication application(argc, argv);
    QApplication::setApplicationName(portableBuild ? "Roamdex" : "Custodex");

    // The real dialogs, and the error box for failures inside handlers.
    fw::ui::QtInteraction interaction;
    fw::setInteraction(&interaction);
    fw::ui::setErrorReporter([](const std::string& label) { CommonModule::showMessage(label); });
    connectMonitorWriter();

    // Until the application shell is built, the program shows an empty main
    // window and quits when it is closed.
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.resize(480, 320);
    window.show();
    const int result = QApplication::exec();

    fw::ui::setErrorReporter({});
    fw::setInteraction(nullptr);
    FileTypes::clearFileTypes();
    return result;
}

}  // namespace App
