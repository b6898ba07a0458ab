// The one QApplication of the benchmark program, on the offscreen platform,
// made by the first benchmark that builds windows.
#pragma once

#include <QApplication>

namespace bench {

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "cx_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace bench
