// Building a CX Server request: the command's fields in their order, from
// the connection window, the machine and the store, encoded for the post.
#pragma once

#include <string>

#include "cxserver/cx_server_codec.h"

namespace CXServer {

// The fields of the command, in order; empty for a code without a request
// body. A CXUserLogin takes the user's details, the address field and the
// first contact's identity over as the stored ones; a CXWriteData sets
// DistributionPassword to the payload password and carries the whole data
// set as a distribution file (an empty CXData while the data cannot be
// written). serverAddress chooses the local address the request names: the
// one the kernel picks towards that server.
RequestFields requestFields(int code, const std::string& serverAddress);

// The encoded request of requestFields, or the empty text for a code without
// a request body.
std::string buildCXServerRequest(int code, const std::string& serverAddress = "");

// The machine's address as the CX Server socket would use it towards the
// server at serverAddress (any address: the host before a colon is taken
// when it is dotted IPv4).
std::string socketLocalAddress(const std::string& serverAddress);

}  // namespace CXServer
