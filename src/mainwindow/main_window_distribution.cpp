// The main window's part of the distribution engine: the end of the
// distribution icon.
#include "delivery/floater_window.h"
#include "mainwindow/main_window.h"

void MainWindow::ImportExportIconTimer_Action() {
    ImportExportCanvas.setBackdrop({});
    FloaterWindow_ImplicitInstance().ImportExportCanvas.setBackdrop({});
}
