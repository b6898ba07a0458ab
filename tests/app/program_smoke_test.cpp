// Starts the real programs, each copied with its pictures into a folder of its
// own (the program's folder holds the portable edition's Data), in a temporary
// home, on the offscreen platform: the first writes its name into the lock
// file, a second instance leaves the lock alone, and SIGTERM ends the first
// through its shutdown routine, which releases the lock.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "framework/named_mutex.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The tests live in <build>/tests, the programs in <build>/bin.
fs::path programPath(const std::string& name) {
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / name;
}

class ProgramSmokeTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        source_ = programPath(GetParam());
        if (!fs::exists(source_)) GTEST_SKIP() << "not built: " << source_;
        for (const char* folder : {"program", "home", "config", "share", "runtime"})
            fs::create_directories(fs::path(home_.path()) / folder);
        fs::permissions(fs::path(home_.path()) / "runtime", fs::perms::owner_all);
        // The installed layout: the program in bin/, its pictures in Resources/.
        const fs::path installed = fs::path(home_.path()) / "program";
        fs::create_directories(installed / "bin");
        program_ = installed / "bin" / GetParam();
        fs::copy_file(source_, program_);
        fs::copy(source_.parent_path().parent_path() / "Resources", installed / "Resources");
        setenv("XDG_RUNTIME_DIR", (fs::path(home_.path()) / "runtime").c_str(), 1);
    }

    // Starts the program with arguments, on the offscreen platform, or with
    // no display at all; its standard output and error go to out() and err().
    pid_t start(const std::vector<std::string>& arguments = {}, bool display = true) {
        const fs::path root(home_.path());
        const pid_t pid = fork();
        if (pid == 0) {
            setenv("HOME", (root / "home").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
            setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
            if (display) {
                setenv("QT_QPA_PLATFORM", "offscreen", 1);
            } else {
                unsetenv("QT_QPA_PLATFORM");
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
            }
            const int out = ::open((root / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = ::open((root / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
            std::vector<char*> argv{const_cast<char*>(program_.c_str())};
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            execv(program_.c_str(), argv.data());
            _exit(127);
        }
        return pid;
    }

    std::string out() const { return readText(fs::path(home_.path()) / "out.txt"); }
    std::string err() const { return readText(fs::path(home_.path()) / "err.txt"); }

    static std::string readText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Waits up to timeout for the process to end; its exit status, or -1.
    static int waitFor(pid_t pid, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return status;
            std::this_thread::sleep_for(20ms);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }

    static bool lockIsHeld() {
        fw::NamedMutex probe("Custodex");
        return !probe.TryEnter();
    }

    // The name the lock's holder wrote into the lock file.
    static std::string lockHolder() {
        fw::NamedMutex probe("Custodex");
        return probe.TryEnter() ? std::string() : probe.otherHolder();
    }

    static bool waitForLock(bool held, std::chrono::milliseconds timeout) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            if (lockIsHeld() == held) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    testsupport::TempFolder home_;
    fs::path source_;
    fs::path program_;
};

// The second instance tells which program is running (the start-up tests
// read that message) and waits for the user's OK; it never takes the lock,
// and SIGTERM ends it as cleanly as the first.
TEST_P(ProgramSmokeTest, SecondInstanceLeavesTheLockAloneAndSigtermReleasesIt) {
    const pid_t first = start();
    ASSERT_GT(first, 0);
    ASSERT_TRUE(waitForLock(true, 20s)) << "the first instance never took the lock";
    // The holder writes its name just after it takes the lock.
    std::string holder;
    const auto named = std::chrono::steady_clock::now() + 10s;
    while ((holder = lockHolder()).empty() && std::chrono::steady_clock::now() < named)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(holder, std::string(GetParam()) == "roamdex" ? "Roamdex" : "Custodex");

    const pid_t second = start();
    ASSERT_GT(second, 0);
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < until) {
        ASSERT_EQ(waitpid(second, nullptr, WNOHANG), 0) << "it quit without a word";
        EXPECT_TRUE(lockIsHeld()) << "the second instance took the first one's lock away";
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_EQ(kill(second, SIGTERM), 0);
    const int secondStatus = waitFor(second, 15s);
    ASSERT_NE(secondStatus, -1) << "SIGTERM did not end the second instance";
    EXPECT_TRUE(WIFEXITED(secondStatus));
    EXPECT_EQ(WEXITSTATUS(secondStatus), 0);
    EXPECT_TRUE(lockIsHeld()) << "the second instance took the first one's lock away";

    ASSERT_EQ(kill(first, SIGTERM), 0);
    const int firstStatus = waitFor(first, 15s);
    ASSERT_NE(firstStatus, -1) << "SIGTERM did not end the first instance";
    EXPECT_TRUE(WIFEXITED(firstStatus)) << "ended by the signal itself, not the shutdown";
    EXPECT_EQ(WEXITSTATUS(firstStatus), 0);
    EXPECT_FALSE(lockIsHeld());
}

// A desktop session restores the program with Qt's own options (-session,
// as X11 session management restarts it): Qt takes them, and the program
// starts as without them, with a data file given or none.
TEST_P(ProgramSmokeTest, QtsOwnOptionsAreTakenByQtAndTheProgramStarts) {
    // A data file as the program writes it (its login then waits).
    // (__FILE__ is the build's path of this file: relative to the build tree.)
    const fs::path buildTree = fs::canonical("/proc/self/exe").parent_path().parent_path();
    const fs::path dataFile = (buildTree / __FILE__).parent_path().parent_path() / "outputs" /
                              "golden" / "data_file_desktop_small.txt";
    ASSERT_TRUE(fs::exists(dataFile)) << dataFile;
    const std::vector<std::vector<std::string>> cases = {
        {"-session", "1234abc"},
        {"-session", "1234abc", dataFile.string()},
        {"-session", "1234abc", "-style", "fusion", dataFile.string()},
    };
    for (const std::vector<std::string>& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        const pid_t pid = start(arguments);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(waitForLock(true, 20s)) << "it never started: " << err();
        EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "it quit: " << err();
        ASSERT_EQ(kill(pid, SIGTERM), 0);
        const int status = waitFor(pid, 15s);
        ASSERT_NE(status, -1) << "SIGTERM did not end it";
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(err().find("Usage:"), std::string::npos) << err();
        ASSERT_TRUE(waitForLock(false, 10s));
    }
}

// What is left once Qt has taken its own options is judged as before; --help
// and --version answer with no display at all.
TEST_P(ProgramSmokeTest, TheCommandLineIsAnsweredOnTheTerminal) {
    const std::string command = GetParam();
    const std::string usage = "Usage: " + command + " [--help | --version | FILE]\n";
    struct Case {
        std::vector<std::string> arguments;
        bool display;
        int status;
        std::string out;  // what standard output starts with
        std::string err;
    };
    const Case cases[] = {
        {{"--help"}, false, 0, usage, ""},
        {{"--version"},
         false,
         0,
         (command == "roamdex" ? "Roamdex" : "Custodex") + std::string(" 8.2.5\n"),
         ""},
        {{"--bogus"}, true, 2, "", command + ": unknown option '--bogus'\n" + usage},
        {{"-session", "1234abc", "--bogus"},
         true,
         2,
         "",
         command + ": unknown option '--bogus'\n" + usage},
        {{"-session", "1234abc", "a.cxe", "b.cxe"},
         true,
         2,
         "",
         command + ": only one file can be opened\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const pid_t pid = start(c.arguments, c.display);
        ASSERT_GT(pid, 0);
        const int status = waitFor(pid, 20s);
        ASSERT_NE(status, -1) << "it did not end";
        ASSERT_TRUE(WIFEXITED(status)) << err();
        EXPECT_EQ(WEXITSTATUS(status), c.status) << err();
        EXPECT_EQ(out().rfind(c.out, 0), 0u) << out();
        EXPECT_EQ(err(), c.err);
        EXPECT_FALSE(lockIsHeld()) << "nothing started";
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ProgramSmokeTest, ::testing::Values("custodex", "roamdex"));

}  // namespace
