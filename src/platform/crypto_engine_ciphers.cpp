// The block ciphers of the crypto engine: the shared streaming and PKCS#7
// framing of BlockCipher, AES (ECB, CBC) over OpenSSL's EVP interface and
// Blowfish (ECB) over OpenSSL's low-level Blowfish functions.
//
// The framing is done here, once, for every cipher: the engines below only
// transform whole blocks (EVP runs with its own padding off), so AES and
// Blowfish buffer, fill and check the fill in exactly the same way.
#include "platform/crypto_engine.h"

#include <openssl/blowfish.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/openssl_support.h"

namespace platform {

namespace {

using openssl_support::bytes;
using openssl_support::cleanse;
using openssl_support::throwError;

// The length of a valid PKCS#7 fill at the end of block, or 0 when the fill is
// bad. The check looks at every byte of the block whatever the fill's length,
// so its time does not depend on where the fill goes wrong.
size_t pkcs7FillLength(const unsigned char* block, size_t blockSize) {
    const unsigned fill = block[blockSize - 1];
    unsigned bad = (fill == 0) | (fill > blockSize);
    for (size_t i = 0; i < blockSize; ++i) {
        // inFill is all ones for the last `fill` bytes of the block, else 0.
        const unsigned inFill = 0u - static_cast<unsigned>(blockSize - i <= fill);
        bad |= inFill & (block[i] ^ fill);
    }
    return bad ? 0 : fill;
}

}  // namespace

// ---------------------------------------------------------------------------
// The framing shared by every cipher.

namespace {

// A block transform: what each cipher supplies.
class Engine {
public:
    explicit Engine(size_t blockSize) : blockSize_(blockSize) {}
    virtual ~Engine() = default;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    size_t blockSize() const { return blockSize_; }
    // Prepares the transform for a run in the given direction.
    virtual void start(bool encrypt) = 0;
    // Transforms len bytes (a whole number of blocks) from in to out.
    virtual void transform(const unsigned char* in, size_t len, unsigned char* out) = 0;

private:
    const size_t blockSize_;
};

}  // namespace

struct BlockCipher::Impl {
    enum class Run { Idle, Encrypting, Decrypting };

    explicit Impl(std::unique_ptr<Engine> engine) : engine(std::move(engine)) {}
    ~Impl() { cleanse(pending); }

    // Starts a run in the wanted direction if none is going (and clears
    // failed); mixing directions in one run is misuse.
    void enter(Run wanted, bool& failed);
    // Ends the run: the object is ready for a new one.
    void leave();
    // Transforms every whole block of pending + data, except that a partial
    // block (and with holdBackLastBlock the last whole block) stays pending.
    // Data is read in place; only a partial block is copied.
    std::string feed(const std::string& data, bool holdBackLastBlock);

    std::unique_ptr<Engine> engine;
    bool padding = true;
    Run run = Run::Idle;
    // Input not yet transformed: a partial block, or on decrypt with the fill
    // on, the held-back last block.
    std::string pending;
};

void BlockCipher::Impl::enter(Run wanted, bool& failed) {
    if (run == wanted) {
        return;
    }
    if (run != Run::Idle) {
        throw CryptoError("crypto engine: encryption and decryption mixed in one run");
    }
    engine->start(wanted == Run::Encrypting);
    pending.reserve(engine->blockSize());
    run = wanted;
    failed = false;
}

void BlockCipher::Impl::leave() {
    cleanse(pending);
    run = Run::Idle;
}

std::string BlockCipher::Impl::feed(const std::string& data, bool holdBackLastBlock) {
    const size_t bs = engine->blockSize();
    const size_t total = pending.size() + data.size();
    size_t keep = total % bs;
    if (holdBackLastBlock && keep == 0 && total > 0) {
        keep = bs;
    }
    const size_t emit = total - keep;

    std::string out;
    if (emit == 0) {
        pending.append(data);
        return out;
    }
    out.resize(emit);
    size_t written = 0;
    size_t used = 0;
    if (!pending.empty()) {
        // emit >= bs, so data holds at least what completes the pending block.
        used = bs - pending.size();
        pending.append(data, 0, used);
        engine->transform(bytes(pending), bs, bytes(out));
        cleanse(pending);
        written = bs;
    }
    engine->transform(bytes(data) + used, emit - written, bytes(out) + written);
    used += emit - written;
    pending.append(data, used, std::string::npos);
    return out;
}

BlockCipher::BlockCipher(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

BlockCipher::~BlockCipher() = default;

void BlockCipher::SetPadding(bool on) {
    if (impl_->run != Impl::Run::Idle) {
        throw CryptoError("crypto engine: SetPadding during a run");
    }
    impl_->padding = on;
}

size_t BlockCipher::BlockSize() const { return impl_->engine->blockSize(); }

std::string BlockCipher::Encrypt(const std::string& data) {
    impl_->enter(Impl::Run::Encrypting, failed_);
    return impl_->feed(data, false);
}

std::string BlockCipher::FinishEncrypt() {
    Impl& impl = *impl_;
    impl.enter(Impl::Run::Encrypting, failed_);
    const size_t bs = impl.engine->blockSize();
    std::string out;
    if (impl.padding) {
        const size_t fill = bs - impl.pending.size();  // 1..bs
        impl.pending.append(fill, static_cast<char>(fill));
        out.resize(bs);
        try {
            impl.engine->transform(bytes(impl.pending), bs, bytes(out));
        } catch (...) {
            impl.leave();
            throw;
        }
    } else if (!impl.pending.empty()) {
        impl.leave();
        throw CryptoError("crypto engine: incomplete final block with the fill off");
    }
    impl.leave();
    return out;
}

std::string BlockCipher::Decrypt(const std::string& data) {
    impl_->enter(Impl::Run::Decrypting, failed_);
    return impl_->feed(data, impl_->padding);
}

std::string BlockCipher::FinishDecrypt() {
    Impl& impl = *impl_;
    impl.enter(Impl::Run::Decrypting, failed_);
    const size_t bs = impl.engine->blockSize();
    std::string out;
    if (!impl.padding) {
        // Every whole block went out from Decrypt; a rest means a bad length.
        failed_ = !impl.pending.empty();
        impl.leave();
        return out;
    }
    // With the fill on the held-back last block must be exactly one block:
    // anything else is a length that is not a whole number of blocks, or the
    // empty ciphertext (a PKCS#7 ciphertext always has at least one block).
    if (impl.pending.size() != bs) {
        failed_ = true;
        impl.leave();
        return out;
    }
    out.resize(bs);
    try {
        impl.engine->transform(bytes(impl.pending), bs, bytes(out));
    } catch (...) {
        cleanse(out);
        impl.leave();
        throw;
    }
    impl.leave();
    const size_t fill = pkcs7FillLength(bytes(out), bs);
    if (fill == 0) {
        failed_ = true;
        cleanse(out);
        return out;
    }
    OPENSSL_cleanse(bytes(out) + (bs - fill), fill);
    out.resize(bs - fill);
    return out;
}

// ---------------------------------------------------------------------------
// AES over EVP.

namespace {

constexpr size_t kAesBlock = 16;

class AesEngine final : public Engine {
public:
    AesEngine(const EVP_CIPHER* cipher, const std::string& key, const std::string& iv)
        : Engine(kAesBlock), cipher(cipher), key(key), iv(iv) {
        ctx = EVP_CIPHER_CTX_new();
        if (ctx == nullptr) {
            throwError("EVP_CIPHER_CTX_new failed");
        }
    }
    ~AesEngine() override {
        EVP_CIPHER_CTX_free(ctx);  // clears the key schedule
        cleanse(key);
        cleanse(iv);
    }

    void start(bool encrypt) override {
        if (EVP_CipherInit_ex2(ctx, cipher, bytes(key), iv.empty() ? nullptr : bytes(iv),
                               encrypt ? 1 : 0, nullptr) != 1) {
            throwError("EVP_CipherInit_ex2 failed");
        }
        // The framing (PKCS#7 or none) is BlockCipher's; EVP sees whole blocks.
        EVP_CIPHER_CTX_set_padding(ctx, 0);
    }

    void transform(const unsigned char* in, size_t len, unsigned char* out) override {
        // EVP takes int lengths: go in slices of at most 1 GiB (whole blocks).
        constexpr size_t kSlice = size_t{1} << 30;
        while (len > 0) {
            const size_t n = std::min(len, kSlice);
            int outLen = 0;
            if (EVP_CipherUpdate(ctx, out, &outLen, in, static_cast<int>(n)) != 1 ||
                static_cast<size_t>(outLen) != n) {
                throwError("EVP_CipherUpdate failed");
            }
            in += n;
            out += n;
            len -= n;
        }
    }

    const EVP_CIPHER* cipher;
    std::string key;
    std::string iv;  // empty for ECB
    EVP_CIPHER_CTX* ctx = nullptr;
};

const EVP_CIPHER* aesCipher(size_t keySize, bool cbc) {
    switch (keySize) {
        case 16:
            return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
        case 24:
            return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
        case 32:
            return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
        default:
            throw CryptoError("crypto engine: AES key of " + std::to_string(keySize) +
                              " bytes (16, 24 or 32 wanted)");
    }
}

std::unique_ptr<Engine> makeAesEcb(const std::string& key) {
    return std::make_unique<AesEngine>(aesCipher(key.size(), false), key, std::string());
}

std::unique_ptr<Engine> makeAesCbc(const std::string& key, const std::string& iv) {
    const EVP_CIPHER* cipher = aesCipher(key.size(), true);
    if (!iv.empty() && iv.size() != kAesBlock) {
        throw CryptoError("crypto engine: AES-CBC IV of " + std::to_string(iv.size()) +
                          " bytes (16, or none for zero, wanted)");
    }
    return std::make_unique<AesEngine>(cipher, key, iv.empty() ? std::string(kAesBlock, '\0') : iv);
}

}  // namespace

AES_ECB::AES_ECB(const std::string& key)
    : BlockCipher(std::make_unique<Impl>(makeAesEcb(key))) {}

AES_CBC::AES_CBC(const std::string& key, const std::string& iv)
    : BlockCipher(std::make_unique<Impl>(makeAesCbc(key, iv))) {}

// ---------------------------------------------------------------------------
// Blowfish over OpenSSL's low-level functions. OpenSSL 3 deprecates them (and
// keeps Blowfish out of the default provider's EVP ciphers), but they need no
// provider; the deprecation warnings are silenced for these calls only.

namespace {

constexpr size_t kBlowfishBlock = BF_BLOCK;  // 8

class BlowfishEngine final : public Engine {
public:
    explicit BlowfishEngine(const std::string& key) : Engine(kBlowfishBlock) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        BF_set_key(&schedule, static_cast<int>(key.size()), bytes(key));
#pragma GCC diagnostic pop
    }
    ~BlowfishEngine() override { OPENSSL_cleanse(&schedule, sizeof schedule); }

    void start(bool encrypt) override { direction = encrypt ? BF_ENCRYPT : BF_DECRYPT; }

    void transform(const unsigned char* in, size_t len, unsigned char* out) override {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        for (size_t i = 0; i < len; i += kBlowfishBlock) {
            BF_ecb_encrypt(in + i, out + i, &schedule, direction);
        }
#pragma GCC diagnostic pop
    }

    BF_KEY schedule;
    int direction = BF_ENCRYPT;
};

std::unique_ptr<Engine> makeBlowfish(const std::string& key) {
    if (key.size() < 4 || key.size() > 56) {
        throw CryptoError("crypto engine: Blowfish key of " + std::to_string(key.size()) +
                          " bytes (4 to 56 wanted)");
    }
    return std::make_unique<BlowfishEngine>(key);
}

}  // namespace

BlowfishECB::BlowfishECB(const std::string& key)
    : BlockCipher(std::make_unique<Impl>(makeBlowfish(key))) {}

}  // namespace platform
