/*
 * Ends the Qt event loop on request and turns SIGTERM and SIGINT into a call of one registered
 * handler from that loop, where ordinary code may run. The pipe, notifier and handler are shared
 * by the whole process.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <memory>

#include "framework/application.h"

namespace fw {

namespace {

// The self-pipe: the signal handler only writes one byte, which the socket
// notifier turns into a call on the event loop.
int signalPipe[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> notifier;
std::function<void()> terminationHandler;

// errno is restored for the code that was interrupted. A full pipe loses the byte harmlessly,
// since the unread bytes already wake the notifier.
extern "C" void onSignal(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

// The read end is non-blocking, so an empty pipe ends the loop. Signals that arrive close together
// may become one handler call.
void drainPipe() {
    char buffer[16];
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
}

void setSignalAction(void (*action)(int)) {
    struct sigaction act {};
    act.sa_handler = action;
    sigemptyset(&act.sa_mask);
    act.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &act, nullptr);
    sigaction(SIGINT, &act, nullptr);
}

}  // namespace

void quitEventLoop() {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::quit();
}

void onTerminationSignal(std::function<void()> handler) {
    terminationHandler = std::move(handler);
    if (!terminationHandler) {
        setSignalAction(SIG_DFL);
        notifier.reset();
        return;
    }
    if (signalPipe[0] < 0) {
        if (::pipe2(signalPipe, O_NONBLOCK | O_CLOEXEC) != 0) return;
    }
    if (!notifier) {
        notifier = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, [] {
            drainPipe();
            if (terminationHandler) terminationHandler();
        });
    }
    // Comes last, so that onSignal never runs before the pipe exists.
    setSignalAction(onSignal);
}

}  // namespace fw
