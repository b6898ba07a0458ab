/*
 * Builds encrypted news files and serves canned replies to news requests over TLS. buildNewsFile()
 * turns a recipe and a text into the finished file in one pass: digest, framing, two Blowfish
 * layers, Base64. Separately, NewsTestServer hands each request to respond(), which reads the
 * status, body and quiet flag that reply() and stayQuiet() set under the same mutex. The define
 * has to stand before the OpenSSL headers, since it silences their deprecation marks on the BF_
 * calls.
 */
#define OPENSSL_SUPPRESS_DEPRECATED
#include "support/news_test_server.h"

#include "support/http_wire.h"
#include "support/length_framed_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/blowfish.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <stdexcept>

#include "builtin_values.h"

namespace testsupport {
namespace {

template <size_t N>
std::string fromCodes(const unsigned char (&codes)[N]) {
    // The length comes from the array type, so a zero byte would be kept instead of ending the
    // string.
    return std::string(reinterpret_cast<const char*>(codes), N);
}

std::string md5Hex(const std::string& text, bool upper) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    // The digits picked once and each byte widened first: GCC 12 with
    // -fsanitize=undefined at -O0 computes a conditional array's subscript
    // wrongly, and the sanitizer build wrote digests of wrong digits.
    static constexpr char kLower[] = "0123456789abcdef";
    static constexpr char kUpper[] = "0123456789ABCDEF";
    const char* digits = upper ? kUpper : kLower;
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        const unsigned value = digest[i];
        // High half first: the byte 0x3a gives "3" and then "a", so the 16 bytes of an MD5 digest
        // become 32 digits.
        hex += digits[value >> 4];
        hex += digits[value & 15u];
    }
    return hex;
}

// Blowfish in ECB mode, PKCS#7 fill.
std::string blowfish(const std::string& data, const std::string& key) {
    BF_KEY schedule;
    BF_set_key(&schedule, static_cast<int>(key.size()),
               reinterpret_cast<const unsigned char*>(key.data()));
    std::string padded = data;
    // Between 1 and 8 bytes are added, each holding the count: 13 bytes get three bytes of 3,
    // while 16 bytes get a whole block of eight.
    const size_t fill = 8 - padded.size() % 8;
    padded.append(fill, static_cast<char>(fill));
    std::string out(padded.size(), '\0');
    for (size_t i = 0; i < padded.size(); i += 8)
        BF_ecb_encrypt(reinterpret_cast<const unsigned char*>(padded.data() + i),
                       reinterpret_cast<unsigned char*>(out.data() + i), &schedule, BF_ENCRYPT);
    return out;
}

std::string base64(const std::string& data) {
    // Four characters for every started group of three bytes, plus one for the NUL that
    // EVP_EncodeBlock writes. Its return value leaves the NUL out, so the resize below drops it.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

}  // namespace

NewsFileRecipe NewsFileRecipe::builtIn() {
    NewsFileRecipe recipe;
    recipe.salt = BuiltinValues::DigestSalt;
    recipe.key1 = fromCodes(BuiltinValues::NewsKey1);
    recipe.key2 = fromCodes(BuiltinValues::NewsKey2);
    return recipe;
}

std::string buildNewsFile(const std::string& newsText, const NewsFileRecipe& recipe) {
    const std::string body = "xNewsTextx " + newsText + "xNewsTextxEndx\r" + "xTimeDateStampx " +
                             recipe.timeStamp + "\r";
    // The digest covers the salt followed by the body, not its own line. The salt itself is not
    // written to the file, so a reader must know it.
    const std::string plain =
        "xMD5Codex " + md5Hex(recipe.salt + body, recipe.upperCaseDigest) + "\r" + body;
    // key1 is the inner layer and key2 the outer, so a reader undoes key2 first. Each layer pads
    // for itself: 61 bytes become 64, then 72, which is 96 Base64 characters.
    const std::string layered = blowfish(
        blowfish(lengthFramedStream(plain) + std::string(7, '\r'), recipe.key1), recipe.key2);
    return recipe.leading + base64(layered);
}

NewsTestServer::NewsTestServer() {
    const TestCertificates& certificates = TestCertificates::get();
    // Made last, when the mutex and the reply fields that respond() uses already exist.
    server_ = std::make_unique<TlsTestServer>(
        certificates.serverCertPem, certificates.serverKeyPem,
        TlsTestServer::Versions::Tls12OrLater,
        [this](const std::string& request) { return respond(request); });
}

NewsTestServer::~NewsTestServer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock so that a handler about to wait in respond() cannot miss the wake-up.
        // Handlers are released before the TLS server is taken down.
        stopping_ = true;
    }
    released_.notify_all();
    server_.reset();
}

void NewsTestServer::reply(int status, const std::string& body) {
    const std::lock_guard<std::mutex> lock(mutex_);
    quiet_ = false;
    status_ = status;
    body_ = body;
}

void NewsTestServer::stayQuiet() {
    const std::lock_guard<std::mutex> lock(mutex_);
    quiet_ = true;
}

const std::string& NewsTestServer::authorityPem() {
    return TestCertificates::get().authorityPem;
}

std::string NewsTestServer::respond(const std::string& request) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (quiet_) {
        // Waits for the destructor alone: a later reply() changes what new requests get but does
        // not wake this one. The wait gives up the mutex, so reply() is not blocked meanwhile.
        released_.wait(lock, [this] { return stopping_; });
        return "";
    }
    // The whole request line must match, so another method, path or HTTP version gets a 404 with
    // an empty body, whatever reply() has set.
    const bool ours = request.rfind("POST /cxlitenews.php HTTP/1.1\r\n", 0) == 0;
    const int status = ours ? status_ : 404;
    const std::string body = ours ? body_ : "";
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

std::string refusingBaseUrl() {
    // A port the system gave and took back: nothing listens there.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets bind() choose a free one for getsockname() to read back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(s);
    return "https://127.0.0.1:" + std::to_string(port);
}

}  // namespace testsupport
