// The digests of the crypto engine over OpenSSL 3's EVP interface:
// HMAC-SHA-256 (EVP_MAC) and MD5 (EVP_MD), incremental and one-shot.
#include "platform/crypto_engine.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <memory>
#include <string>

#include "platform/openssl_support.h"

namespace platform {

namespace {

using openssl_support::bytes;
using openssl_support::throwError;

constexpr size_t kSha256Size = 32;
constexpr size_t kMd5Size = 16;

}  // namespace

// ---------------------------------------------------------------------------
// HMAC-SHA-256. Final returns the digest and starts a new message with the
// same key, so one object can authenticate several messages in turn.

struct HMAC_SHA_256::Impl {
    EVP_MAC* mac = nullptr;
    EVP_MAC_CTX* ctx = nullptr;

    ~Impl() {
        EVP_MAC_CTX_free(ctx);  // clears the keyed state
        EVP_MAC_free(mac);
    }
};

HMAC_SHA_256::HMAC_SHA_256(const std::string& key) : impl_(std::make_unique<Impl>()) {
    impl_->mac = EVP_MAC_fetch(nullptr, OSSL_MAC_NAME_HMAC, nullptr);
    if (impl_->mac == nullptr) {
        throwError("EVP_MAC_fetch(HMAC) failed");
    }
    impl_->ctx = EVP_MAC_CTX_new(impl_->mac);
    if (impl_->ctx == nullptr) {
        throwError("EVP_MAC_CTX_new failed");
    }
    char digest[] = OSSL_DIGEST_NAME_SHA2_256;
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    // key.data() is never null, which matters for the empty key: OpenSSL reads
    // a null key as "keep the previous key" and, having none, fails.
    if (EVP_MAC_init(impl_->ctx, bytes(key), key.size(), params) != 1) {
        throwError("EVP_MAC_init failed");
    }
}

HMAC_SHA_256::~HMAC_SHA_256() = default;

void HMAC_SHA_256::Update(const std::string& message) {
    if (EVP_MAC_update(impl_->ctx, bytes(message), message.size()) != 1) {
        throwError("EVP_MAC_update failed");
    }
}

std::string HMAC_SHA_256::Final() {
    std::string out(kSha256Size, '\0');
    size_t outLen = 0;
    if (EVP_MAC_final(impl_->ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen,
                      out.size()) != 1 ||
        outLen != kSha256Size) {
        throwError("EVP_MAC_final failed");
    }
    // A null key re-initialises with the key already set.
    if (EVP_MAC_init(impl_->ctx, nullptr, 0, nullptr) != 1) {
        throwError("EVP_MAC_init (restart) failed");
    }
    return out;
}

// ---------------------------------------------------------------------------
// MD5. Final returns the digest and starts a new one.

struct MD5Digest::Impl {
    EVP_MD* md = nullptr;
    EVP_MD_CTX* ctx = nullptr;

    ~Impl() {
        EVP_MD_CTX_free(ctx);
        EVP_MD_free(md);
    }
};

MD5Digest::MD5Digest() : impl_(std::make_unique<Impl>()) {
    impl_->md = EVP_MD_fetch(nullptr, OSSL_DIGEST_NAME_MD5, nullptr);
    if (impl_->md == nullptr) {
        throwError("EVP_MD_fetch(MD5) failed");
    }
    impl_->ctx = EVP_MD_CTX_new();
    if (impl_->ctx == nullptr) {
        throwError("EVP_MD_CTX_new failed");
    }
    if (EVP_DigestInit_ex2(impl_->ctx, impl_->md, nullptr) != 1) {
        throwError("EVP_DigestInit_ex2(MD5) failed");
    }
}

MD5Digest::~MD5Digest() = default;

void MD5Digest::Update(const std::string& data) {
    if (EVP_DigestUpdate(impl_->ctx, data.data(), data.size()) != 1) {
        throwError("EVP_DigestUpdate failed");
    }
}

std::string MD5Digest::Final() {
    std::string out(kMd5Size, '\0');
    unsigned int outLen = 0;
    if (EVP_DigestFinal_ex(impl_->ctx, reinterpret_cast<unsigned char*>(out.data()), &outLen) !=
            1 ||
        outLen != kMd5Size) {
        throwError("EVP_DigestFinal_ex failed");
    }
    if (EVP_DigestInit_ex2(impl_->ctx, impl_->md, nullptr) != 1) {
        throwError("EVP_DigestInit_ex2(MD5) failed");
    }
    return out;
}

std::string MD5(const std::string& data) {
    std::string out(kMd5Size, '\0');
    unsigned int outLen = 0;
    if (EVP_Digest(data.data(), data.size(), reinterpret_cast<unsigned char*>(out.data()),
                   &outLen, EVP_md5(), nullptr) != 1 ||
        outLen != kMd5Size) {
        throwError("EVP_Digest(MD5) failed");
    }
    return out;
}

}  // namespace platform
