#include "crypto/frame_decipher_stream.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "crypto/cipher_runs.h"
#include "crypto/key_builders.h"
#include "platform/crypto_engine.h"

namespace CommonModule {
namespace {

// Base64 text deciphered and inflated at a time (whole groups of four, and
// whole AES blocks): small enough that the reader starts early and follows
// closely.
constexpr size_t kChunk = 16 * 1024;
constexpr size_t kFrameHead = 3;
constexpr int kSpins = 4096;

void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

bool holdsOnlyWhiteSpace(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

FrameDecipherStream::FrameDecipherStream(std::string_view block, const std::string& key)
    : block_(block), key_(key) {
    thread_ = std::thread([this] { run(); });
}

FrameDecipherStream::FrameDecipherStream(const FrameDecipherStream& source, size_t from,
                                         const std::string& key)
    : source_(&source), from_(from), scanned_(from), key_(key) {
    thread_ = std::thread([this] { run(); });
}

FrameDecipherStream::FrameDecipherStream(std::string bytes, const std::string& key, RawBytes)
    : block_(std::move(bytes)), base64_(false), key_(key) {
    thread_ = std::thread([this] { run(); });
}

std::string_view FrameDecipherStream::nextPiece(size_t at, size_t most, bool whole) {
    if (!source_) {
        if (at >= block_.size()) return {};
        return std::string_view(block_).substr(at, whole ? std::string_view::npos : most);
    }
    for (;;) {
        if (stop_.load(std::memory_order_relaxed)) return {};
        const uint64_t progress = source_->progress_.load(std::memory_order_acquire);
        const size_t known = static_cast<size_t>(progress >> 1);
        const bool ended = (progress & 1) != 0;
        // The source's storage is there once it has given out a byte.
        const char* text = known > 0 ? source_->storage_.get() : nullptr;
        if (!endKnown_ && text && known > scanned_) {
            const void* cr = std::memchr(text + scanned_, '\r', known - scanned_);
            if (cr) {
                end_ = static_cast<size_t>(static_cast<const char*>(cr) - text);
                endKnown_ = true;
            } else {
                scanned_ = known;
            }
        }
        // A source that ends gives no more; one that fails gives nothing.
        if (!endKnown_ && ended) {
            end_ = std::max(from_, known);
            endKnown_ = true;
        }
        const size_t begin = from_ + at;
        const size_t limit = endKnown_ ? end_ : known;
        const size_t ready = limit > begin ? limit - begin : 0;
        if (endKnown_) {
            if (ready == 0 || !text || (ended && known == 0)) return {};
            return std::string_view(text + begin, whole ? ready : std::min(ready, most));
        }
        if (!whole && ready >= most) return std::string_view(text + begin, most);
        source_->progress_.wait(progress, std::memory_order_acquire);
    }
}

FrameDecipherStream::~FrameDecipherStream() {
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
}

FrameDecipherStream::Known FrameDecipherStream::waitBeyond(size_t seen) {
    for (int spins = 0;; ++spins) {
        const uint64_t progress = progress_.load(std::memory_order_acquire);
        const Known known{static_cast<size_t>(progress >> 1), (progress & 1) != 0};
        if (known.ended) {
            if (error_) std::rethrow_exception(error_);
            return known;
        }
        if (known.bytes > seen) return known;
        // The next chunk is usually a few microseconds off: a sleep and a
        // wake-up would cost more than that.
        if (spins < kSpins)
            relax();
        else
            progress_.wait(progress, std::memory_order_acquire);
    }
}

void FrameDecipherStream::run() {
    size_t text = 0;
    try {
        text = decipher();
    } catch (...) {
        error_ = std::current_exception();
        text = 0;
    }
    progress_.store(static_cast<uint64_t>(text) << 1 | 1, std::memory_order_release);
    progress_.notify_all();
}

// What decryptWithMasterKey does, a chunk at a time: Base64, AES with its
// fill, the CR tail cut, then the frame's zlib stream inflated into storage.
// Gives the text's size, 0 where that reading gives the empty text.
size_t FrameDecipherStream::decipher() {
    platform::AES_ECB cipher(key_);
    // The cipher holds the key now; no second copy of it is left about.
    std::fill(key_.begin(), key_.end(), '\0');
    std::optional<platform::ZInflateStream> inflater;
    // Deciphered bytes not inflated yet: the frame's head until it is read,
    // then the last ones, which may be the tail.
    std::string held;
    size_t known = 0;
    // Inflates all but the last kAesPadding bytes held (all of them when
    // tail is false: the tail was cut). False on an error.
    const auto inflateHeld = [&](bool tail, size_t inputSize) {
        if (!inflater) {
            // The frame is at least four bytes once more than its head (and
            // the tail that may be held) are held.
            if (held.size() <= kFrameHead + (tail ? kAesPadding : 0)) return true;
            const auto byte = [&](size_t i) {
                return static_cast<size_t>(static_cast<unsigned char>(held[i]));
            };
            const size_t size = byte(0) + 256 * byte(1) + 65536 * byte(2);
            inflater.emplace(inputSize, size);
            if (inflater->ErrorValue() != 0) return false;
            // Not cleared first: the inflate writes every byte given out.
            room_ = inflater->Room();
            storage_ = std::make_shared_for_overwrite<char[]>(room_);
            held.erase(0, kFrameHead);
        }
        const size_t give = !tail                       ? held.size()
                            : held.size() > kAesPadding ? held.size() - kAesPadding
                                                        : 0;
        if (give == 0) return true;
        const size_t now =
            inflater->Inflate(std::string_view(held).substr(0, give), storage_.get());
        held.erase(0, give);
        if (inflater->ErrorValue() != 0) return false;
        if (now > known) publish(known = now);
        return true;
    };
    // Base64 a chunk at a time while the chunks are whole groups with
    // nothing skipped (as the writer writes it); from the first that is not,
    // the rest at once, which reads it as one reading of the whole would.
    // The most the input can give bounds the inflate's room; a source's
    // block is bounded by the source's room.
    // (read once the source has given out the block's first bytes).
    const auto inputSize = [&] {
        const size_t bytes = source_ ? source_->room() : block_.size();
        return base64_ ? bytes / 4 * 3 + 3 : bytes;
    };
    bool rest = false;
    for (size_t at = 0;;) {
        const std::string_view piece = nextPiece(at, kChunk, rest);
        if (stop_.load(std::memory_order_relaxed)) return 0;
        if (piece.empty()) break;
        size_t size = piece.size();
        std::string bytes;
        if (!base64_) {
            bytes = std::string(piece);
        } else {
            bytes = platform::Base64Decode(piece);
            if (!rest && bytes.size() != size / 4 * 3) {
                rest = true;
                const std::string_view all = nextPiece(at, kChunk, true);
                size = all.size();
                bytes = platform::Base64Decode(all);
                if (bytes.empty() && !holdsOnlyWhiteSpace(all)) return 0;
            }
        }
        at += size;
        held += cipher.Decrypt(bytes);
        if (!inflateHeld(true, inputSize())) return 0;
    }
    // A source that gave no text gives none here either.
    if (source_ && source_->progress_.load(std::memory_order_acquire) == 1) return 0;
    held += cipher.FinishDecrypt();
    if (cipher.Failed() || held.size() < kAesPadding) return 0;
    held.resize(held.size() - kAesPadding);
    // The last bytes of the frame, then its end: a frame under four bytes
    // has no text.
    if (!inflateHeld(false, inputSize()) || !inflater || !inflater->Finish()) return 0;
    return inflater->Produced();
}

std::unique_ptr<FrameDecipherStream> streamPreferences(std::string data, bool base64,
                                                       std::string& older) {
    std::string bytes = base64 ? platform::Base64Decode(data) : std::move(data);
    // Older files are double Blowfish; that reading is tried first, as
    // decryptPreferences tries it (most AES data is refused by its last
    // block alone).
    older = readDoubleBlowfish(bytes, keyPreferences(1), keyPreferences(2));
    if (!older.empty()) return nullptr;
    return std::make_unique<FrameDecipherStream>(std::move(bytes), dataFileKey(),
                                                 FrameDecipherStream::RawBytes{});
}

}  // namespace CommonModule
