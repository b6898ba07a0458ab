// An xdg-open of the test's own, first on PATH while the object lives: the
// desktop's opener as a desktop without a browser, or with one, answers.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/desktop.h"
#include "support/temp_folder.h"

namespace testsupport {

class FakeOpener {
public:
    // The opener notes its process and its arguments, then runs the shell
    // text then ("exit 3", "exec sleep 30").
    explicit FakeOpener(const std::string& then);
    // PATH as it was; a run still going is the test's to end.
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The last run's arguments; empty when it has not run.
    std::vector<std::string> arguments() const;
    // The last run's process, once it has noted it (waits up to 10 s); 0 when
    // it never ran.
    pid_t process() const;
    // Runs the event loop until a run other than previous has ended and been
    // reaped, so that its status has been heard (bounded: a failure names
    // what it waited for). That run.
    pid_t awaitEnd(pid_t previous = 0) const;

private:
    TempFolder folder_;
    std::string path_;
    bool hadPath_ = false;
};

// The state letter of /proc/<pid>/stat ('Z' for a zombie), or 0 when the
// process is gone (ended and reaped).
char processState(pid_t pid);
// The process runs: neither gone nor a zombie.
inline bool isRunning(pid_t pid) {
    const char state = processState(pid);
    return state != 0 && state != 'Z';
}

// The system's desktop in place of the test's double while it lives, waiting
// at most openerWaitMs for the opener.
class SystemDesktop {
public:
    explicit SystemDesktop(int openerWaitMs = fw::kOpenerWaitMs)
        : own_(fw::makeSystemDesktop(openerWaitMs)), previous_(fw::setDesktop(own_.get())) {}
    ~SystemDesktop() { fw::setDesktop(previous_); }
    SystemDesktop(const SystemDesktop&) = delete;
    SystemDesktop& operator=(const SystemDesktop&) = delete;

private:
    std::unique_ptr<fw::Desktop> own_;
    fw::Desktop* previous_;
};

}  // namespace testsupport
