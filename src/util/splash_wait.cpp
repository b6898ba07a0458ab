/*
 * Waits for an absolute tick, so start-up work counts: a splash shown at 1000 holds until 1180.
 */
#include "util/splash_wait.h"

#include "util/shell_state.h"
#include "framework/wait.h"

namespace Module1 {
namespace {

constexpr int64_t kSplashMinimumTicks = 180;

}  // namespace

void waitTicksAfter() {
    fw::waitUntilTicks(App::splashStartTicks + kSplashMinimumTicks);
}

}  // namespace Module1
