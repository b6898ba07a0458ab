// zlib (RFC 1950) compression for the crypto engine: compress2 at the default
// level, and a bounded inflate that never allocates more than the stream
// really produces (or the caller's cap, whichever is smaller).
#include "platform/crypto_engine.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <new>
#include <string>
#include <string_view>

namespace platform {

namespace {

Bytef* zbytes(std::string& s) {
    return reinterpret_cast<Bytef*>(s.data());
}

const Bytef* zbytes(const std::string& s) {
    return reinterpret_cast<const Bytef*>(s.data());
}

const Bytef* zbytes(std::string_view s) {
    return reinterpret_cast<const Bytef*>(s.data());
}

// Deflate cannot inflate by more than 1032 to 1 (a 258-byte match per two
// bits): the first output buffer is the cap, but never more than the input
// could possibly give, nor more than kLargestFirst. Past that it doubles as the
// stream really produces, so a hostile expected size costs nothing until the
// stream inflates that far.
constexpr size_t kMaxRatio = 1032;
constexpr size_t kSlack = size_t{4} << 10;
constexpr size_t kLargestFirst = size_t{64} << 20;

size_t firstBufferSize(size_t inputSize, size_t limit) {
    const size_t possible = inputSize > (kLargestFirst - kSlack) / kMaxRatio
                                ? kLargestFirst
                                : inputSize * kMaxRatio + kSlack;
    return std::min({limit, possible, kLargestFirst});
}

// Ends the inflate state however the decompression ends.
class Inflater {
public:
    Inflater() = default;
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    ~Inflater() {
        if (open_) {
            inflateEnd(&stream_);
        }
    }

    int init() {
        const int status = inflateInit(&stream_);
        open_ = status == Z_OK;
        return status;
    }
    z_stream& stream() { return stream_; }

private:
    z_stream stream_{};
    bool open_ = false;
};

}  // namespace

std::string ZCompression::CompressBytes(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    if (static_cast<size_t>(static_cast<uLong>(data.size())) != data.size()) {
        error_ = Z_BUF_ERROR;  // larger than zlib's lengths (not on 64-bit Linux)
        return std::string();
    }
    std::string out;
    try {
        out.resize(size);
    } catch (const std::bad_alloc&) {
        error_ = Z_MEM_ERROR;
        return std::string();
    }
    const int status = compress2(zbytes(out), &size, zbytes(data), static_cast<uLong>(data.size()),
                                 Z_DEFAULT_COMPRESSION);
    if (status != Z_OK) {
        error_ = status;
        return std::string();
    }
    out.resize(size);
    error_ = 0;
    return out;
}

std::string ZCompression::DecompressBytes(std::string_view data, size_t expectedSize) {
    error_ = 0;
    if (data.empty()) {
        error_ = Z_BUF_ERROR;
        return std::string();
    }
    // One byte over the cap lets inflate show a stream that is too long.
    const size_t limit =
        expectedSize == std::numeric_limits<size_t>::max() ? expectedSize : expectedSize + 1;
    Inflater inflater;
    int status = inflater.init();
    if (status != Z_OK) {
        error_ = status;
        return std::string();
    }
    z_stream& zs = inflater.stream();

    std::string out;
    size_t produced = 0;
    size_t consumed = 0;
    try {
        out.resize(firstBufferSize(data.size(), limit));
        for (;;) {
            if (zs.avail_in == 0 && consumed < data.size()) {
                const size_t n = std::min<size_t>(data.size() - consumed, UINT_MAX);
                zs.next_in = const_cast<Bytef*>(zbytes(data)) + consumed;
                zs.avail_in = static_cast<uInt>(n);
                consumed += n;
            }
            if (produced == out.size()) {
                if (out.size() >= limit) {
                    status = Z_BUF_ERROR;  // the stream inflates to more than the cap
                    break;
                }
                out.resize(out.size() > limit / 2 ? limit : out.size() * 2);
            }
            const size_t room = std::min<size_t>(out.size() - produced, UINT_MAX);
            zs.next_out = zbytes(out) + produced;
            zs.avail_out = static_cast<uInt>(room);
            status = inflate(&zs, Z_NO_FLUSH);
            produced += room - zs.avail_out;
            if (status == Z_STREAM_END) {
                break;
            }
            if (status == Z_NEED_DICT) {
                status = Z_DATA_ERROR;  // a preset dictionary: not ours
                break;
            }
            if (status != Z_OK && status != Z_BUF_ERROR) {
                break;  // Z_DATA_ERROR, Z_MEM_ERROR, Z_STREAM_ERROR
            }
            // Room left but no end: with all input read the stream is cut
            // short (Z_BUF_ERROR says inflate could not go on at all).
            if (zs.avail_out != 0 &&
                (status == Z_BUF_ERROR || (zs.avail_in == 0 && consumed == data.size()))) {
                status = Z_DATA_ERROR;
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        status = Z_MEM_ERROR;
    }
    if (status != Z_STREAM_END || produced > expectedSize) {
        error_ = status == Z_STREAM_END ? Z_BUF_ERROR : status;
        return std::string();
    }
    out.resize(produced);
    if (out.capacity() > 2 * out.size() + kSlack) {
        out.shrink_to_fit();  // give back most of a first buffer the stream did not fill
    }
    return out;
}

struct ZInflateStream::Impl {
    Inflater inflater;
};

ZInflateStream::ZInflateStream(size_t inputSize, size_t expectedSize)
    : impl_(std::make_unique<Impl>()), expected_(expectedSize) {
    const size_t limit =
        expectedSize == std::numeric_limits<size_t>::max() ? expectedSize : expectedSize + 1;
    // No cap past the ratio's: the buffer never grows, and a stream can give
    // no more than that.
    const size_t possible = inputSize > (std::numeric_limits<size_t>::max() - kSlack) / kMaxRatio
                                ? std::numeric_limits<size_t>::max()
                                : inputSize * kMaxRatio + kSlack;
    room_ = std::min(limit, possible);
    const int status = impl_->inflater.init();
    if (status != Z_OK) error_ = status;
}

ZInflateStream::~ZInflateStream() = default;

size_t ZInflateStream::Inflate(std::string_view input, char* out) {
    if (ended_ || error_ != 0 || input.empty()) return produced_;
    fed_ = true;
    z_stream& zs = impl_->inflater.stream();
    size_t consumed = 0;
    for (;;) {
        if (zs.avail_in == 0) {
            if (consumed == input.size()) break;
            const size_t n = std::min<size_t>(input.size() - consumed, UINT_MAX);
            zs.next_in = const_cast<Bytef*>(zbytes(input)) + consumed;
            zs.avail_in = static_cast<uInt>(n);
            consumed += n;
        }
        if (produced_ == room_) {
            error_ = Z_BUF_ERROR;  // the stream inflates to more than the room
            break;
        }
        const size_t room = std::min<size_t>(room_ - produced_, UINT_MAX);
        zs.next_out = reinterpret_cast<Bytef*>(out) + produced_;
        zs.avail_out = static_cast<uInt>(room);
        const int status = inflate(&zs, Z_NO_FLUSH);
        produced_ += room - zs.avail_out;
        if (status == Z_STREAM_END) {
            ended_ = true;
            if (produced_ > expected_) error_ = Z_BUF_ERROR;
            break;
        }
        if (status == Z_NEED_DICT) {
            error_ = Z_DATA_ERROR;  // a preset dictionary: not ours
            break;
        }
        if (status != Z_OK && status != Z_BUF_ERROR) {
            error_ = status;  // Z_DATA_ERROR, Z_MEM_ERROR, Z_STREAM_ERROR
            break;
        }
    }
    // The caller's input is not kept past the call.
    zs.next_in = nullptr;
    zs.avail_in = 0;
    return produced_;
}

bool ZInflateStream::Finish() {
    // The empty input, or a stream cut short, as DecompressBytes reads them.
    if (error_ == 0 && !fed_) error_ = Z_BUF_ERROR;
    if (error_ == 0 && !ended_) error_ = Z_DATA_ERROR;
    return error_ == 0;
}

}  // namespace platform
