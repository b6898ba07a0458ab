/*
 * Sends one command to the stored CX Server address and answers whether it went out. A failure is
 * logged under the job's name only when the address is invalid.
 */
#include "distribution/cx_server_runs.h"

#include "cxserver/cx_server_address.h"
#include "cxserver/cx_server_command.h"
#include "distribution/distribution_file_import.h"
#include "store/store_state.h"

namespace Distribution {

bool sendCXServerCommand(int commandCode, const DistributionJob& job) {
    if (CXServer::doCXSCommand(commandCode, Store::CXServerIPAddress, false)) return true;
    if (!CXServer::isValidAddress(Store::CXServerIPAddress))
        Module1::logAutoImportError(job.name, "No valid CX Server address: nothing was sent");
    return false;
}

}  // namespace Distribution
