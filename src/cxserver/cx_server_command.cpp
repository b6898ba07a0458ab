// Stand-in until the CX Server client is built: nothing is sent.
#include "cxserver/cx_server_command.h"

namespace CXServer {

bool doCXSCommand(int, const std::string&, bool) { return false; }

}  // namespace CXServer
