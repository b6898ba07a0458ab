// Connects the clients built beside the job engine to it: the CX Server
// client reaches the engine through hooks of its own.
#pragma once

namespace Distribution {

// Sets the CX Server client's hooks the job side answers: the sync
// pseudo-jobs' set-up and the scheduler's resend flag. Called once at
// start-up.
void connectEngineHooks();

}  // namespace Distribution
