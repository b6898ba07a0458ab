#include "support/app_hooks.h"

#include <gtest/gtest.h>

#include "app/monitor_dialog.h"

namespace testsupport {
namespace {

class AppHooksInstaller : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { installAppHooks(); }
};

}  // namespace

void installAppHooks() {
    App::connectMonitorWriter();
}

void installAppHooksBeforeEachTest() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AppHooksInstaller);
}

}  // namespace testsupport
