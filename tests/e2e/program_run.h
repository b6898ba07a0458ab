// One run of a real program as a child process, in an environment of the
// test's making, its output kept in a log file; killed with the object if it
// is still running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class ProgramRun {
public:
    // The test's own environment, with the variables of set set (or
    // replaced) and those named in unset removed. An isolated program gets
    // an empty network of its own; otherwise it shares the test's, to reach
    // a server of the test's own on 127.0.0.1.
    ProgramRun(const std::string& program, const std::map<std::string, std::string>& set,
               const std::vector<std::string>& unset, const std::string& logPath,
               bool isolated = true);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return pid_ > 0; }
    // False once the process has ended (its status is then kept).
    bool running();
    // The wait status once it ended within timeout; nothing while it runs on.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace e2e
