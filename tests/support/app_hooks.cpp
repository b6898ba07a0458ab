/*
 * Installs the shell's services for the tests, either at once or, through a gtest listener, again
 * as each test starts.
 */
#include "support/app_hooks.h"

#include <gtest/gtest.h>

#include "app/monitor_dialog.h"
#include "app/shell_hooks.h"

namespace testsupport {
namespace {

class AppHooksInstaller : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { installAppHooks(); }
};

}  // namespace

void installAppHooks() {
    App::connectMonitorWriter();
    App::connectShellServices();
}

// The listener list takes ownership, so the listener is not deleted here.
void installAppHooksBeforeEachTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AppHooksInstaller);
}

}  // namespace testsupport
