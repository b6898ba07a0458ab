// Our stand-in for the cryptography plug-in: AES (ECB and CBC), Blowfish
// (ECB), HMAC-SHA-256, MD5, zlib and Base64, each the published standard of
// its name, over OpenSSL 3 and zlib. The objects mirror the plug-in's
// operations, so the file schemes read as they are specified.
//
// Ciphers fill with PKCS#7 on encrypt. On decrypt a bad fill or a length that
// is not a whole number of blocks gives no error: FinishDecrypt returns the
// empty text and Failed() turns true, so a caller tries its next reading
// quietly. The empty ciphertext is such a failure too: a PKCS#7 ciphertext is
// never empty. Only misuse throws CryptoError: a key (or CBC IV) of a size the
// cipher does not take, encrypting and decrypting mixed in one run, SetPadding
// during a run, an incomplete final block on encrypt with the fill off, or an
// OpenSSL call failing for a reason other than the input data.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The shared shape of the block ciphers: Encrypt/Decrypt take any amount of
// input and return what completes whole blocks; the Finish step returns the
// rest. A run's output is the two joined. Decrypt (with the fill on) holds the
// last whole block back for FinishDecrypt, which strips and checks the fill.
// A run is one encryption or one decryption; after its Finish step the object
// starts afresh (Failed() keeps the last run's result until the next begins).
// With the fill off nothing is added or removed: a rest that is not a whole
// block makes FinishEncrypt throw and FinishDecrypt fail, and the empty input
// is then a valid run of no blocks.
class BlockCipher {
public:
    virtual ~BlockCipher();
    BlockCipher(const BlockCipher&) = delete;
    BlockCipher& operator=(const BlockCipher&) = delete;

    std::string Encrypt(const std::string& data);
    std::string FinishEncrypt();
    std::string Decrypt(const std::string& data);
    std::string FinishDecrypt();
    // True after a decryption whose fill or length was wrong.
    bool Failed() const { return failed_; }
    // Turns the PKCS#7 fill off (on by default), for raw block work.
    void SetPadding(bool on);
    size_t BlockSize() const;

protected:
    struct Impl;
    explicit BlockCipher(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
    bool failed_ = false;
};

// AES in ECB mode; a key of 16, 24 or 32 bytes selects AES-128/192/256.
class AES_ECB : public BlockCipher {
public:
    explicit AES_ECB(const std::string& key);
};

// AES in CBC mode; the initialisation vector is 16 bytes, zero when empty.
class AES_CBC : public BlockCipher {
public:
    explicit AES_CBC(const std::string& key, const std::string& iv = std::string());
};

// Blowfish in ECB mode; keys of 4 to 56 bytes.
class BlowfishECB : public BlockCipher {
public:
    explicit BlowfishECB(const std::string& key);
};

class HMAC_SHA_256 {
public:
    explicit HMAC_SHA_256(const std::string& key);
    ~HMAC_SHA_256();
    HMAC_SHA_256(const HMAC_SHA_256&) = delete;
    HMAC_SHA_256& operator=(const HMAC_SHA_256&) = delete;
    void Update(const std::string& message);
    // The raw 32-byte digest; the object then starts a new message with the
    // same key.
    std::string Final();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class MD5Digest {
public:
    MD5Digest();
    ~MD5Digest();
    MD5Digest(const MD5Digest&) = delete;
    MD5Digest& operator=(const MD5Digest&) = delete;
    void Update(const std::string& data);
    // The raw 16-byte digest; the object then starts a new digest.
    std::string Final();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The raw 16-byte MD5 digest of data (the framework's MD5 function).
std::string MD5(const std::string& data);

// zlib (RFC 1950) compression.
class ZCompression {
public:
    // One zlib stream at the default level.
    std::string CompressBytes(const std::string& data);
    // Inflates one zlib stream into at most expectedSize bytes: a stream that
    // inflates to more is an error; bytes after the stream's end are ignored;
    // a stream that does not end (and the empty input) is an error. Errors
    // give the empty text. Memory grows with the output, not with expectedSize.
    std::string DecompressBytes(std::string_view data, size_t expectedSize);
    // 0 after a successful call, non-zero (a zlib status code) after a
    // failed one.
    int ErrorValue() const { return error_; }

private:
    int error_ = 0;
};

// One zlib stream inflated as its input comes, into a buffer of the caller's
// that never moves, so that a reader can go through the start of the text
// while the rest is still being inflated. It reads a stream exactly as
// DecompressBytes does: Finished() and ErrorValue() then say what
// DecompressBytes would have given for the same input.
class ZInflateStream {
public:
    // For a stream of inputSize bytes expected to inflate to expectedSize:
    // Room() is the buffer the caller gives Inflate, the most the stream can
    // give (deflate's ratio bounds it), and one byte over expectedSize.
    ZInflateStream(size_t inputSize, size_t expectedSize);
    ~ZInflateStream();
    ZInflateStream(const ZInflateStream&) = delete;
    ZInflateStream& operator=(const ZInflateStream&) = delete;

    size_t Room() const { return room_; }
    // Inflates the next input into out, which has Room() bytes and is the
    // same buffer at every call; gives how many bytes out holds so far. Input
    // after the stream's end, or after an error, is ignored.
    size_t Inflate(std::string_view input, char* out);
    // Called after the last input: true when the stream ended within the
    // expected size; otherwise ErrorValue() is non-zero.
    bool Finish();
    int ErrorValue() const { return error_; }
    size_t Produced() const { return produced_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    size_t expected_ = 0;
    size_t room_ = 0;
    size_t produced_ = 0;
    bool fed_ = false;
    bool ended_ = false;
    int error_ = 0;
};

// Base64 (RFC 4648, standard alphabet, "=" fill), no line breaks.
std::string Base64Encode(const std::string& data);
// Skips the white space CR, LF, space and TAB anywhere; a character outside
// the alphabet, or misplaced fill, gives the empty text. "=" may only
// complete the last group of four, followed by nothing but white space; the
// fill may be left out, but a last group of one character is an error.
std::string Base64Decode(std::string_view text);

}  // namespace platform
