// Bounds for a test step that a fault would make block for ever (an open of
// a FIFO): the step fails the test instead of hanging the run.
#pragma once

#include <functional>

namespace testsupport {

// Runs body in a child process, which the kernel ends (SIGALRM) when it has
// not finished within seconds. Answers body's result, or -1 when the child
// was ended by a signal or could not be made. Only for code that needs no
// window: the child must not touch Qt.
int resultInBoundedChild(const std::function<int()>& body, unsigned seconds = 20);

// While it lives, the whole test process is ended by the kernel (SIGALRM)
// when it has not gone within seconds: for steps that must run in the test
// process, such as the program's start-up.
class ProcessBound {
public:
    explicit ProcessBound(unsigned seconds = 60);
    ~ProcessBound();
    ProcessBound(const ProcessBound&) = delete;
    ProcessBound& operator=(const ProcessBound&) = delete;
};

}  // namespace testsupport
