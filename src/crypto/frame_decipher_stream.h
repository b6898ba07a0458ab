// The reading of an AES frame (the vault's, as decryptWithMasterKey reads
// it, or a data-file layer's, as decryptPreferences does) on a second
// thread, its text given out as it is inflated: a loader goes through the
// records at the text's start while the rest is still being deciphered, so
// a large file's reading costs little beyond its decipher.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace CommonModule {

class FrameDecipherStream {
public:
    // Starts reading block (copied: the caller's text may go meanwhile)
    // under key, the 32-byte vault key of the password.
    FrameDecipherStream(std::string_view block, const std::string& key);
    // The same of a block that source is still giving out: its text from
    // from to its first CR (or its end). source must outlive this stream.
    FrameDecipherStream(const FrameDecipherStream& source, size_t from, const std::string& key);
    // The data-file layer's AES frame (scheme A's reading without Base64 or
    // the older double-Blowfish form) of bytes under key.
    struct RawBytes {};
    FrameDecipherStream(std::string bytes, const std::string& key, RawBytes);
    // Stops the reading where it stands and waits for its thread.
    ~FrameDecipherStream();
    FrameDecipherStream(const FrameDecipherStream&) = delete;
    FrameDecipherStream& operator=(const FrameDecipherStream&) = delete;

    struct Known {
        size_t bytes = 0;
        bool ended = false;
    };
    // Waits until more than seen bytes of the text are known, or the
    // reading ended. At the end bytes is the whole text's size, and 0 where
    // decryptWithMasterKey gives the empty text (a wrong key, a damaged
    // block): a start shown before then was no text. A failure other than
    // the data's (no memory) is thrown here, at the end.
    Known waitBeyond(size_t seen);
    // Where a block read from a source starts in the source's text.
    const char* blockStart() const {
        return source_ && source_->storage() ? source_->storage().get() + from_ : nullptr;
    }
    // The text's storage once a byte is known, room() bytes that never move
    // (the most the text can be); a byte once known never changes.
    const std::shared_ptr<char[]>& storage() const { return storage_; }
    size_t room() const { return room_; }

private:
    void run();
    size_t decipher();
    void publish(size_t known) {
        progress_.store(known << 1, std::memory_order_release);
        progress_.notify_all();
    }

    // The next piece of the input from at, up to most bytes (all of the
    // rest with whole set), waiting for a source; empty at the input's end
    // or once stopped.
    std::string_view nextPiece(size_t at, size_t most, bool whole);

    std::string block_;
    bool base64_ = true;
    const FrameDecipherStream* source_ = nullptr;
    size_t from_ = 0;
    // The end of the block in the source's text, once its CR (or the
    // source's end) is known.
    size_t end_ = 0;
    bool endKnown_ = false;
    size_t scanned_ = 0;
    std::string key_;
    std::shared_ptr<char[]> storage_;
    size_t room_ = 0;
    // The bytes known, shifted up once; the low bit is set at the end.
    std::atomic<uint64_t> progress_{0};
    std::atomic<bool> stop_{false};
    std::exception_ptr error_;
    std::thread thread_;
};

// decryptPreferences(data, base64) on a second thread, as a stream of the
// data-file layer's text; none where the older double-Blowfish form reads
// the data, whose text is then in older.
std::unique_ptr<FrameDecipherStream> streamPreferences(std::string data, bool base64,
                                                       std::string& older);

}  // namespace CommonModule
