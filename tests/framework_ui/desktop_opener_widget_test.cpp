// The desktop's own opening of addresses and files: xdg-open's answer (the
// test's own, first on PATH), heard on the event loop, tells whether anything
// took them, and an opener still running has taken them and is left to run.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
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
        // Longer than any run here: the opener's own status decides.
        SystemDesktop system(120000);
        int notOpened = 0;
        const int told = c.opened ? 0 : 1;
        fw::showUrl("https://example.org/a b?q=x;y&z=$(id)", [&] { ++notOpened; });
        pid_t run = opener.awaitEnd();
        EXPECT_EQ(notOpened, told);
        EXPECT_EQ(opener.arguments(), Strings{"https://example.org/a%20b?q=x;y&z=$(id)"})
            << "the address as one argument";
        fw::showUrl("mailto:support@custodex.example?Subject=A%20question", [&] { ++notOpened; });
        run = opener.awaitEnd(run);
        EXPECT_EQ(notOpened, 2 * told);
        EXPECT_EQ(opener.arguments(),
                  Strings{"mailto:support@custodex.example?Subject=A%20question"});
        fw::openWithDesktop(fw::FolderItem("/tmp/User Manual/contents.html"), [&] { ++notOpened; });
        opener.awaitEnd(run);
        EXPECT_EQ(notOpened, 3 * told);
        EXPECT_EQ(opener.arguments(), Strings{"file:///tmp/User%20Manual/contents.html"});
    }
}

TEST_F(DesktopOpenerTest, NothingThatReadsAsAnOptionIsHandedToTheOpener) {
    FakeOpener opener("exit 0");
    SystemDesktop system;
    int notOpened = 0;
    fw::showUrl("--manual", [&] { ++notOpened; });
    fw::showUrl("", [&] { ++notOpened; });
    fw::openWithDesktop(fw::FolderItem(), [&] { ++notOpened; });
    EXPECT_EQ(notOpened, 3) << "told at once";
    EXPECT_TRUE(opener.arguments().empty());
}

// xdg-open may run for as long as the browser it starts: the call returns at
// once, the opener keeps running, and one that ends after the wait's bound
// (none here) had taken the address, whatever its end; once it ends it is
// reaped.
TEST_F(DesktopOpenerTest, AnOpenerStillRunningTookTheAddressAndIsLeftToRun) {
    FakeOpener opener("exec sleep 30");
    SystemDesktop system(0);
    int notOpened = 0;
    fw::showUrl("https://example.org/", [&] { ++notOpened; });
    const pid_t pid = opener.process();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(testsupport::isRunning(pid)) << "the opener was ended: " << processState(pid);

    // No event has run since: the pid is still the opener's.
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    opener.awaitEnd();
    EXPECT_EQ(notOpened, 0);
}

}  // namespace
