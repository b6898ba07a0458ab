// The one QApplication of the benchmark program, on the offscreen platform,
// made by the first benchmark that needs it.
#pragma once

#include <QApplication>
#include <functional>

#include "framework/event_loop.h"
#include "framework/event_yield.h"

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

// The programs' yield handler, installed for a benchmark's lifetime, so that
// a load is measured as the programs run it.
class ProgramYield {
public:
    ProgramYield() : previous_((application(), fw::setYieldHandler(fw::throttledEventYield()))) {}
    ~ProgramYield() { fw::setYieldHandler(previous_); }
    ProgramYield(const ProgramYield&) = delete;
    ProgramYield& operator=(const ProgramYield&) = delete;

private:
    std::function<void()> previous_;
};

}  // namespace bench
