// The frame both the news file and the CX Server's data use: the text's
// length in three bytes, least significant first, then one zlib stream. The
// test servers build it with zlib directly, so that the client's reader is
// not checked against itself.
#pragma once

#include <string>

namespace testsupport {

std::string lengthFramedStream(const std::string& text);

}  // namespace testsupport
