/*
 * Bounds steps that may block by setting an alarm with its default, deadly action, either in a
 * forked child or in this process.
 */
#include "support/bounded_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

int resultInBoundedChild(const std::function<int()>& body, unsigned seconds) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(seconds);
        // A body that throws leaves -1, which exits as -1 & 0x7f = 127, so the caller gets 127 and
        // not -1.
        int result = -1;
        try {
            result = body();
        } catch (...) {
        }
        ::_exit(result & 0x7f);
    }
    int status = 0;
    // A signal may interrupt the wait; only then is it tried again.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ProcessBound::ProcessBound(unsigned seconds) {
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(seconds);
}

ProcessBound::~ProcessBound() {
    ::alarm(0);
}

}  // namespace testsupport
