#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <thread>

#include "framework/clock.h"
#include "framework/wait.h"

namespace fw {

void waitUntilTicks(int64_t targetTicks) {
    if (TestClock* test = activeTestClock()) {
        // Whole ticks can fall a microsecond short of a tick; go on until
        // the counter shows the target.
        while (ticks() < targetTicks)
            test->advanceTicks(targetTicks - ticks());
        return;
    }
    while (ticks() < targetTicks) {
        const auto remainingMs = static_cast<int>((targetTicks - ticks()) * 1000 / 60 + 1);
        if (QCoreApplication::instance() == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(remainingMs));
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(remainingMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

}  // namespace fw
