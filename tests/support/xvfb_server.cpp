/*
 * Starts Xvfb as a child process and learns its display number through a pipe whose write end the
 * child inherits. The destructor ends the child whether or not a number came.
 */
#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace testsupport {

namespace {

constexpr auto kStartBound = std::chrono::seconds(5);

}  // namespace

std::string findXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        const std::string path = std::string(dir) + "/Xvfb";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

XvfbServer::XvfbServer(const std::string& program, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        const std::string fd = std::to_string(fds[1]);
        execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0",
              screen.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    // With this copy left open, a child that dies early would give no end of file, and the loop
    // would wait out its full time.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    // Xvfb writes the display number and a line end once it accepts clients.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + kStartBound;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        number += c;
    }
    close(fds[0]);
    // "7" and a line end give ":7".
    if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        // Waits for the exit, so no zombie process stays behind.
        waitpid(pid_, nullptr, 0);
    }
}

}  // namespace testsupport
