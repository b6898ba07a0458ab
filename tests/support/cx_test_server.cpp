/*
 * Plays the sync server over TLS for the tests and supplies the codec for its messages. A
 * request's "Data" form field is decoded to tagged text and recorded, then answered with the next
 * scripted reply or, when none is queued, with a default one for its command. Encoding runs from
 * tagged text through a length-framed compressed stream, AES and base64 to a changed alphabet, and
 * decoding runs the same steps backwards. The request handler and the test share the script, the
 * recorded commands and the release flag under one mutex.
 */
#include "support/cx_test_server.h"

#include "support/http_wire.h"
#include "support/length_framed_stream.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <memory>
#include <stdexcept>

#include "builtin_values.h"
#include "support/news_test_server.h"

namespace testsupport {

namespace {

// cxEncode appends this many bytes after the stream and cxDecode cuts as many off, so both must
// use the same count.
constexpr size_t kPadding = 31;

// The length comes from sizeof and not from a terminator, so zero bytes in the key are kept. The
// cipher below reads 32 bytes from it.
std::string commandKey() {
    return std::string(reinterpret_cast<const char*>(BuiltinValues::CXServerCommandKey),
                       sizeof BuiltinValues::CXServerCommandKey);
}

// Runs AES-256-CBC in either direction with a zero IV and OpenSSL's default block padding. A
// cipher that cannot be set up throws; data that cannot be processed, such as input with bad
// padding, gives "".
std::string aes(const std::string& data, bool encrypt) {
    using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const unsigned char iv[16] = {};
    const std::string key = commandKey();
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.data()), iv,
                          encrypt ? 1 : 0) != 1)
        throw std::runtime_error("cipher");
    // Padding can add up to one 16-byte block: 40 bytes encrypt to 48, within the 72 reserved
    // here. The resize at the end cuts the rest.
    std::string out(data.size() + 32, '\0');
    int n = 0;
    int total = 0;
    if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n,
                         reinterpret_cast<const unsigned char*>(data.data()),
                         static_cast<int>(data.size())) != 1)
        return "";
    total = n;
    if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &n) !=
        1)
        return "";
    out.resize(static_cast<size_t>(total + n));
    return out;
}

std::string base64(const std::string& data) {
    // EVP_EncodeBlock also writes a terminating zero, hence the 1: 10 bytes need 4 * 4 + 1 = 17,
    // and the returned 16 drops it again.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(data.data()),
                                  static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string unbase64(const std::string& text) {
    if (text.empty() || text.size() % 4 != 0) return "";
    std::string out(text.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return "";
    // EVP_DecodeBlock counts each '=' as a zero byte, so those are taken off: "TQ==" decodes to 3
    // bytes, less 2, which leaves 1.
    size_t fill = 0;
    if (text.back() == '=') ++fill;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++fill;
    out.resize(static_cast<size_t>(n) - fill);
    return out;
}

// Replaces a by b and c by d in a single pass, so a character just replaced is not replaced again.
std::string swapped(std::string text, char a, char b, char c, char d) {
    for (char& ch : text) {
        if (ch == a)
            ch = b;
        else if (ch == c)
            ch = d;
    }
    return text;
}

}  // namespace

// Writes the fields in their given order, each ended by a carriage return: CXSStatus with Success
// becomes "<CXSStatus>Success</CXSStatus>\r". Values are not escaped.
std::string cxTagged(const CXFields& fields) {
    std::string text;
    for (const auto& [key, value] : fields)
        text += "<" + key + ">" + value + "</" + key + ">\r";
    return text;
}

std::string cxEncode(const std::string& taggedText) {
    const std::string frame = lengthFramedStream(taggedText) + std::string(kPadding, '\r');
    return swapped(base64(aes(frame, true)), '+', '-', '/', '.');
}

// Undoes cxEncode. Text that cannot be decoded, decrypted or uncompressed gives "", the same as an
// empty message.
std::string cxDecode(const std::string& encoded) {
    const std::string plain = aes(unbase64(swapped(encoded, '-', '+', '.', '/')), false);
    // The frame needs 3 length bytes and the padding, 34 in all. This also catches the "" of a
    // failed decryption and keeps the substr length below from wrapping round.
    if (plain.size() < 3 + kPadding) return "";
    // The uncompressed length is stored low byte first: 0x2C, 0x01, 0x00 give 44 + 256 = 300. It
    // is the room given to uncompress, so a longer text fails.
    const size_t n = static_cast<unsigned char>(plain[0]) |
                     (static_cast<size_t>(static_cast<unsigned char>(plain[1])) << 8) |
                     (static_cast<size_t>(static_cast<unsigned char>(plain[2])) << 16);
    std::string text(n, '\0');
    uLongf size = n;
    const std::string stream = plain.substr(3, plain.size() - 3 - kPadding);
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                   reinterpret_cast<const Bytef*>(stream.data()), stream.size()) != Z_OK)
        return "";
    text.resize(size);
    return text;
}

// Takes the first element with that tag. A missing tag, an unclosed one and an empty value all
// give "".
std::string cxField(const std::string& taggedText, const std::string& tag) {
    const std::string open = "<" + tag + ">";
    const size_t start = taggedText.find(open);
    if (start == std::string::npos) return "";
    const size_t end = taggedText.find("</" + tag + ">", start);
    if (end == std::string::npos) return "";
    return taggedText.substr(start + open.size(), end - start - open.size());
}

// Lists the outer keys in order, repeats included; tags inside a value are skipped because the
// search goes on after the closing tag. A key without its closing tag and carriage return is still
// listed, but ends the search.
std::vector<std::string> cxKeys(const std::string& taggedText) {
    std::vector<std::string> keys;
    size_t at = 0;
    while ((at = taggedText.find('<', at)) != std::string::npos) {
        const size_t close = taggedText.find('>', at);
        if (close == std::string::npos) break;
        const std::string key = taggedText.substr(at + 1, close - at - 1);
        keys.push_back(key);
        const size_t end = taggedText.find("</" + key + ">\r", close);
        if (end == std::string::npos) break;
        // The 4 stands for "</", ">" and the carriage return: in "<A>1</A>\r" the closing tag is
        // at 4, so the search goes on at 4 + 1 + 4 = 9.
        at = end + key.size() + 4;
    }
    return keys;
}

CXTestServer::CXTestServer(int port) {
    const TestCertificates& certificates = TestCertificates::get();
    // The handler captures this, so the object must stay where it is while the server runs.
    server_ = std::make_unique<TlsTestServer>(
        certificates.serverCertPem, certificates.serverKeyPem,
        TlsTestServer::Versions::Tls12OrLater,
        [this](const std::string& request) { return respond(request); }, port);
}

// Held requests are released first so that none is still waiting when the server is ended, and the
// server goes while the mutex and condition it uses still exist.
CXTestServer::~CXTestServer() {
    release();
    server_.reset();
}

const std::string& CXTestServer::authorityPem() {
    return TestCertificates::get().authorityPem;
}

// Queued replies are used up in order, one for each request, whatever that request asks.
void CXTestServer::script(CXReply reply) {
    const std::lock_guard<std::mutex> lock(mutex_);
    script_.push_back(std::move(reply));
}

void CXTestServer::release() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // This leaves the flag set, so a reply held later does not wait.
        releasing_ = true;
    }
    released_.notify_all();
}

// Answers a copy made under the lock, because requests may still be adding to the list.
std::vector<std::string> CXTestServer::commands() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
}

// respond calls this with the mutex held, so it must not lock it. A command not listed here gets a
// plain "Success".
CXFields CXTestServer::defaultReply(const std::string& command) const {
    CXFields fields = {{"CXSCmdReply", command}, {"CXSTime", "3786825600"}};
    if (command == "CXServerValidate") {
        fields.insert(fields.end(), {{"CXSStatus", "ValidateSuccess"},
                                     {"CXSOrganization", organisation},
                                     {"CXSIPAddress", address()},
                                     {"CXSComputerName", computerName},
                                     {"CXSComputerSignature", signature},
                                     {"CXSNextSyncPeriod", syncPeriod},
                                     {"CXSNews", ""}});
    } else if (command == "CXUserLogin") {
        fields.insert(fields.end(), {{"CXSStatus", "NewRego"}, {"CXSNextSyncOffset", "7"}});
    } else if (command == "CXReadData") {
        fields.insert(fields.end(), {{"CXSStatus", "ReadSuccess"},
                                     {"CXSData", ""},
                                     {"CXSWriteDate", ""},
                                     {"CXSNextSyncPeriod", syncPeriod}});
    } else if (command == "CXWriteData") {
        fields.insert(fields.end(),
                      {{"CXSStatus", "WriteSuccess"}, {"CXSNextSyncPeriod", syncPeriod}});
    } else {
        fields.emplace_back("CXSStatus", "Success");
    }
    return fields;
}

std::string CXTestServer::respond(const std::string& request) {
    const size_t bodyAt = request.find("\r\n\r\n");
    const std::string body = bodyAt == std::string::npos ? "" : request.substr(bodyAt + 4);
    const bool ours = request.rfind("POST /cxs.cmd HTTP/1.1\r\n", 0) == 0;
    const std::string command = cxDecode(formFields(body)["Data"]);

    std::unique_lock<std::mutex> lock(mutex_);
    // Recorded before any waiting, so a test can see a request whose reply is still held. One that
    // cannot be decoded is recorded as "".
    commands_.push_back(command);
    CXReply reply;
    if (!script_.empty()) {
        reply = std::move(script_.front());
        script_.pop_front();
    } else {
        reply.status = ours ? 200 : 404;
        reply.fields = defaultReply(cxField(command, "CXCommand"));
    }
    // The wait gives up the mutex, so script, commands and release can still be called. After the
    // release a held reply is sent, while a quiet one answers nothing.
    if (reply.quiet || reply.held) released_.wait(lock, [this] { return releasing_; });
    if (reply.quiet) return "";
    // A scripted body is sent as it stands, without encoding or <Data> tags; otherwise the fields
    // are encoded.
    const std::string content =
        !reply.body.empty() ? reply.body : "<Data>" + cxEncode(cxTagged(reply.fields)) + "</Data>";
    return "HTTP/1.1 " +
           (reply.status == 0 ? std::string("000 Empty")
                              : std::to_string(reply.status) + " " + reasonPhrase(reply.status)) +
           "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(content.size()) +
           "\r\nConnection: close\r\n\r\n" + content;
}

std::string refusingCXAddress() {
    const std::string base = refusingBaseUrl();  // "https://127.0.0.1:<port>"
    // Cuts the 8 characters of the scheme and leaves host and port.
    return base.substr(std::string("https://").size());
}

}  // namespace testsupport
