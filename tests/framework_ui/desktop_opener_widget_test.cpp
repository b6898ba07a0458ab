// The desktop's own opening of addresses and files: xdg-open's answer (the
// test's own, first on PATH) tells whether anything took them, and an opener
// still running has taken them and is left to run.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/desktop.h"
#include "support/fake_opener.h"
#include "support/widget_fixture.h"

namespace {

using testsupport::FakeOpener;
using testsupport::SystemDesktop;
using DesktopOpenerTest = testsupport::WidgetTest;
using Strings = std::vector<std::string>;

using testsupport::processState;

TEST_F(DesktopOpenerTest, TheOpenersStatusTellsWhetherAnythingTookTheAddress) {
    struct Case {
        const char* what;
        const char* then;
        bool opened;
    };
    const Case cases[] = {
        {"no method available", "exit 3", false},
        {"a browser took it", "exit 0", true},
        {"the opener failed", "exit 1", false},
        {"the opener was killed", "kill -9 $$", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeOpener opener(c.then);
        SystemDesktop system;
        EXPECT_EQ(fw::showUrl("https://example.org/a b?q=x;y&z=$(id)"), c.opened);
        EXPECT_EQ(opener.arguments(), Strings{"https://example.org/a%20b?q=x;y&z=$(id)"})
            << "the address as one argument";
        EXPECT_EQ(fw::showUrl("mailto:support@custodex.example?Subject=A%20question"), c.opened);
        EXPECT_EQ(opener.arguments(),
                  Strings{"mailto:support@custodex.example?Subject=A%20question"});
        EXPECT_EQ(fw::openWithDesktop(fw::FolderItem("/tmp/User Manual/contents.html")), c.opened);
        EXPECT_EQ(opener.arguments(), Strings{"file:///tmp/User%20Manual/contents.html"});
    }
}

TEST_F(DesktopOpenerTest, NothingThatReadsAsAnOptionIsHandedToTheOpener) {
    FakeOpener opener("exit 0");
    SystemDesktop system;
    EXPECT_FALSE(fw::showUrl("--manual"));
    EXPECT_FALSE(fw::showUrl(""));
    EXPECT_TRUE(opener.arguments().empty());
}

// xdg-open may run for as long as the browser it starts: the answer comes
// after the wait's bound, the opener keeps running, and once it ends it is
// reaped.
TEST_F(DesktopOpenerTest, AnOpenerStillRunningTookTheAddressAndIsLeftToRun) {
    FakeOpener opener("exec sleep 30");
    SystemDesktop system(200);
    EXPECT_TRUE(fw::showUrl("https://example.org/"));
    const pid_t pid = opener.process();
    ASSERT_GT(pid, 0);
    const char state = processState(pid);
    EXPECT_TRUE(state != 0 && state != 'Z') << "the opener was ended: " << state;

    // No event has run since: the pid is still the opener's.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (processState(pid) != 0 && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(processState(pid), 0) << "no zombie is left";
}

}  // namespace
