/*
 * Writes a shell script named xdg-open into a temporary folder and puts that folder first on PATH,
 * so that a lookup by name finds it. The script leaves its arguments and process id as files in
 * the same folder, and arguments() and process() read them back. awaitEnd combines the noted id
 * with /proc to tell when a run is over. PATH belongs to the whole test process, so the change
 * reaches everything in it until the destructor puts it back.
 */
#include "support/fake_opener.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace testsupport {
namespace {

// Within single quotes the shell takes all but the quote itself literally, so a quote closes the
// string, adds an escaped one and reopens it: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return 0;
    // The command name stands in parentheses and may itself contain spaces or ")", so the last one
    // is sought. In "12 (sh) S 1" it is at 6 and the state letter at 8.
    const size_t close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? 0 : text[close + 2];
}

FakeOpener::FakeOpener(const std::string& then) {
    const std::string script = folder_.child("xdg-open").path();
    const std::string notes = shellQuoted(folder_.path());
    // Each note is written as .new and then renamed, so a reader finds a whole file or none. The
    // arguments are noted before the process, so a noted process means its arguments are there
    // too. The stream is a temporary that closes at the end of this statement; a script still open
    // for writing could not be executed.
    std::ofstream(script) << "#!/bin/sh\n"
                          << "printf '%s\\n' \"$@\" > " << notes << "/arguments.new\n"
                          << "mv " << notes << "/arguments.new " << notes << "/arguments\n"
                          << "echo $$ > " << notes << "/process.new\n"
                          << "mv " << notes << "/process.new " << notes << "/process\n"
                          << then << "\n";
    if (::chmod(script.c_str(), 0700) != 0) throw std::runtime_error("no fake opener");
    const char* path = std::getenv("PATH");
    // An unset PATH is kept apart from an empty one, so that the destructor can unset it again.
    // The text is copied because setenv may invalidate what getenv returned.
    hadPath_ = path != nullptr;
    if (path) path_ = path;
    ::setenv("PATH", (folder_.path() + (hadPath_ ? ":" + path_ : std::string())).c_str(), 1);
}

FakeOpener::~FakeOpener() {
    if (hadPath_)
        ::setenv("PATH", path_.c_str(), 1);
    else
        ::unsetenv("PATH");
}

std::vector<std::string> FakeOpener::arguments() const {
    std::ifstream noted(folder_.child("arguments").path());
    std::vector<std::string> arguments;
    // One line is one argument. A run without arguments gives one empty string, since printf still
    // prints its newline.
    for (std::string line; std::getline(noted, line);)
        arguments.push_back(line);
    return arguments;
}

pid_t FakeOpener::process() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        std::ifstream noted(folder_.child("process").path());
        pid_t pid = 0;
        if (noted >> pid && pid > 0) return pid;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return 0;
}

pid_t FakeOpener::awaitEnd(pid_t previous) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    pid_t pid = process();
    // A zombie still has a state, so the loop goes on until the process is reaped. Events are
    // processed here because the program may do its reaping from the event loop. Passing the
    // previous run's id keeps its old note from being taken for the new run.
    while ((pid == previous || processState(pid) != 0) &&
           std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pid = process();
    }
    // One more round delivers what the reaping itself may have queued.
    QCoreApplication::processEvents();
    EXPECT_NE(pid, previous) << "the opener did not run";
    EXPECT_EQ(processState(pid), 0) << "the opener was not reaped";
    return pid;
}

}  // namespace testsupport
