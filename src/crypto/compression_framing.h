// The compression frame in front of every cipher but the distribution layer:
// the text's length as three bytes, least significant first, then one zlib
// stream of the text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "util/guard.h"

namespace CommonModule {

// The largest text a frame can describe: its length must fit in 24 bits.
inline constexpr size_t kMaxFramedTextBytes = 16'777'215;

// A text the frame cannot hold, or that the compressor refused: never stored,
// since the schemes would otherwise encrypt a frame that reads back as empty.
class FramingError : public Util::UserFacingError {
public:
    using Util::UserFacingError::UserFacingError;
};

// The frame of text; empty when the compressor reports an error. A text of
// 16,777,216 bytes or more throws FramingError.
std::string compressText(const std::string& text);
// The text of a frame; empty when it does not decompress, is shorter than
// four bytes, or inflates to more than its prefix says.
std::string decompressText(std::string_view frame);

// Whether start, the first bytes of a text that did not read as a frame,
// begins as a frame does: the first kFrameStartBytes bytes of its zlib stream
// inflate without error to no more than the length announced. A frame cut
// short or damaged further on starts so; noise (bytes deciphered under a
// wrong key) hardly ever does, about once in ten million. A start shorter
// than that tells nothing and is no frame's.
inline constexpr size_t kFrameStartBytes = 64;
bool startsAsFrame(std::string_view start);

// The frame of text for a cipher to encrypt; throws FramingError when there
// is none, so that no empty frame is ever enciphered and written.
std::string frameForEncryption(const std::string& text);

}  // namespace CommonModule
