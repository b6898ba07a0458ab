/*
 * Runs the framework's raise call inside the guard that reports a failure by name.
 */
#include "util/process_utils.h"

#include "framework/ui/window.h"
#include "util/guard.h"

namespace Module1 {

void bringCXProcessToFront() {
    GuardedWithMsgbox("Module1.bringCXProcessToFront", [] { fw::ui::bringApplicationToFront(); });
}

}  // namespace Module1
