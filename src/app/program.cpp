#include "app/program.h"

#include <QApplication>
#include <QMainWindow>

#include "app/edition.h"
#include "util/file_types.h"

namespace App {

int runProgram(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(portableBuild ? "Roamdex" : "Custodex");
    FileTypes::defineFileTypes();

    // Until the application shell is built, the program shows its empty main
    // window and quits when it is closed.
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.resize(480, 320);
    window.show();
    const int result = QApplication::exec();

    FileTypes::clearFileTypes();
    return result;
}

}  // namespace App
