#include "distribution/engine_hooks.h"

#include "cxserver/cx_server_engine_hooks.h"
#include "distribution/distribution_state.h"
#include "distribution/pseudo_jobs.h"

namespace Distribution {

void connectEngineHooks() {
    CXServer::Hooks::setupCXServerSyncJobs = [] { setupCXServerSyncJobs(); };
    // The flag allows one resend per queued run: taking it clears it.
    CXServer::Hooks::CXServerResendAllowed = [] {
        const bool allowed = CXServerResendAllowed;
        CXServerResendAllowed = false;
        return allowed;
    };
}

}  // namespace Distribution
