#include "e2e/program_run.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

void writeProcFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return;
    (void)!write(fd, text.data(), text.size());
    close(fd);
}

// The program gets a network of its own with nothing in it, so whatever it
// asks of a network (the news request of a login) never leaves the machine;
// it reaches the X server through its file socket. As a user without the
// right to that, in a user namespace that maps the user to itself.
void isolateNetwork() {
    if (unshare(CLONE_NEWNET) == 0) return;
    const std::string uid = std::to_string(getuid());
    const std::string gid = std::to_string(getgid());
    if (unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return;
    writeProcFile("/proc/self/setgroups", "deny");
    writeProcFile("/proc/self/uid_map", uid + " " + uid + " 1");
    writeProcFile("/proc/self/gid_map", gid + " " + gid + " 1");
}

}  // namespace

ProgramRun::ProgramRun(const std::string& program, const std::map<std::string, std::string>& set,
                       const std::vector<std::string>& unset, const std::string& logPath,
                       bool isolated) {
    pid_ = fork();
    if (pid_ != 0) return;
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
    }
    for (const auto& [name, value] : set)
        setenv(name.c_str(), value.c_str(), 1);
    for (const std::string& name : unset)
        unsetenv(name.c_str());
    if (isolated) isolateNetwork();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

ProgramRun::~ProgramRun() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool ProgramRun::running() {
    if (pid_ <= 0 || status_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
        return false;
    }
    return true;
}

std::optional<int> ProgramRun::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status_;
}

}  // namespace e2e
