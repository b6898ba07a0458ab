/*
 * Compresses a text in a single zlib call and puts the length of the uncompressed text in front.
 */
#include "support/length_framed_stream.h"

#include <zlib.h>

#include <stdexcept>

namespace testsupport {

std::string lengthFramedStream(const std::string& text) {
    // compressBound gives the worst case; compress then sets size to the bytes really written, and
    // the buffer is cut to that.
    uLongf size = compressBound(text.size());
    std::string stream(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(stream.data()), &size,
                 reinterpret_cast<const Bytef*>(text.data()), text.size()) != Z_OK)
        throw std::runtime_error("compress");
    stream.resize(size);
    // 70000 (0x11170) gives the bytes 70 11 01 in hex; three bytes hold lengths up to 16777215.
    const size_t n = text.size();
    return std::string{static_cast<char>(n & 0xff), static_cast<char>((n >> 8) & 0xff),
                       static_cast<char>((n >> 16) & 0xff)} +
           stream;
}

}  // namespace testsupport
