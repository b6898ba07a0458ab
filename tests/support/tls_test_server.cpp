/*
 * Makes certificates in memory and serves HTTPS with them on the loopback address. The constructor
 * loads one certificate and key into an SSL_CTX, binds the listener and starts the thread of
 * serve, which gives each accepted client a thread running answer. These threads share the
 * context, the atomic counters and, under mutex_, the list of requests. respond_ is called on the
 * client threads without a lock, so a responder must stand being called from several at once. The
 * destructor stops serve, which joins its clients, before it releases what they use.
 */
#include "support/tls_test_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "support/http_wire.h"

namespace testsupport {
namespace {

// One deleter for the three OpenSSL types, chosen by overload. unique_ptr does not call it for
// null, so a failed creation needs no special care.
struct Freed {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* cert) const { X509_free(cert); }
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, Freed>;
using Cert = std::unique_ptr<X509, Freed>;
using Bio = std::unique_ptr<BIO, Freed>;

// Throws, so the unique_ptr owners of the callers release what was made so far.
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The context carries both certificates because some values are computed from them: "hash"
    // from the subject's public key, "keyid" from the issuer's key identifier. The key must
    // therefore be set on cert before this is called.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(extension != nullptr, "extension");
    // X509_add_ext stores a copy, at the end for -1, so the extension made here is still ours to
    // free.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A certificate for subject's key, signed by issuerKey (issuer null: by
// itself), valid from a day ago for a year.
Cert makeCertificate(EVP_PKEY* key, const char* commonName, X509* issuer, EVP_PKEY* issuerKey,
                     bool authority, long serial) {
    Cert cert(X509_new());
    check(cert != nullptr, "new");
    // The field counts from zero: 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24 * 3600);
    // Both times are offsets from now, not from each other, so the whole span is 366 days.
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 365L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    // This points into the certificate, so the entries added below change it directly and the name
    // must not be freed.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Custodex tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // A self-signed certificate names itself as issuer, which works only once its subject is
    // complete, as the name is copied.
    X509* signer = issuer ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (authority) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        // The identifier is taken from the issuer, which received its own when it was made. A
        // self-signed certificate has no issuer to point to.
        if (issuer) addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid");
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    // X509_sign returns the signature's size, or 0 on failure.
    check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "sign");
    return cert;
}

std::string pemOf(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(bio.get(), cert);
    char* data = nullptr;
    // data points into the BIO's own buffer, so the string must be copied out before bio is freed
    // at the return.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string pemOf(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    // No cipher is given, so the key is written unencrypted and the server can load it without a
    // passphrase.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

// RSA, so that an old server can offer RSA key exchange, which needs no
// signature of the handshake (TLS 1.1 signs it with SHA-1, which OpenSSL's
// default security level refuses on its own).
Key newKey() {
    Key key(EVP_RSA_gen(2048));
    check(key != nullptr, "key");
    return key;
}

TestCertificates makeCertificates() {
    TestCertificates made;
    const Key authorityKey = newKey();
    const Cert authority =
        makeCertificate(authorityKey.get(), "Custodex Test Authority", nullptr, nullptr, true, 1);
    const Key serverKey = newKey();
    const Cert server = makeCertificate(serverKey.get(), "127.0.0.1", authority.get(),
                                        authorityKey.get(), false, 2);
    // The stranger has the same address and the same kind of extensions as the server's
    // certificate, so what sets it apart for a client is the missing trusted signer, not a wrong
    // name.
    const Key strangerKey = newKey();
    const Cert stranger =
        makeCertificate(strangerKey.get(), "127.0.0.1", nullptr, nullptr, false, 3);
    made.authorityPem = pemOf(authority.get());
    made.serverCertPem = pemOf(server.get());
    made.serverKeyPem = pemOf(serverKey.get());
    made.strangerCertPem = pemOf(stranger.get());
    made.strangerKeyPem = pemOf(strangerKey.get());
    return made;
}

}  // namespace

const TestCertificates& TestCertificates::get() {
    // The first call pays for three RSA keys. Initialisation of a local static is thread-safe, and
    // if it throws, the next call tries again.
    static const TestCertificates made = makeCertificates();
    return made;
}

TlsTestServer::TlsTestServer(const std::string& certPem, const std::string& keyPem,
                             Versions versions, Responder respond, int port)
    : respond_(std::move(respond)) {
    SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
    check(ctx != nullptr, "context");
    context_ = ctx;
    if (versions == Versions::Tls11OrEarlier) {
        SSL_CTX_set_security_level(ctx, 0);
        SSL_CTX_set_min_proto_version(ctx, TLS1_VERSION);
        SSL_CTX_set_max_proto_version(ctx, TLS1_1_VERSION);
        // RSA key exchange only: a client open to these versions then gets
        // through, so only the client's own version rule can refuse it.
        SSL_CTX_set_cipher_list(ctx, "AES128-SHA:AES256-SHA:@SECLEVEL=0");
    } else {
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
    }
    // The BIO reads the caller's string in place, without a copy, which is enough as it is parsed
    // right here.
    Bio certBio(BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size())));
    const Cert cert(PEM_read_bio_X509(certBio.get(), nullptr, nullptr, nullptr));
    Bio keyBio(BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size())));
    const Key key(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
    // The certificate goes in first, so that OpenSSL refuses a key that does not belong to it. The
    // context keeps references of its own, and the local owners may let go.
    check(cert && key && SSL_CTX_use_certificate(ctx, cert.get()) == 1 &&
              SSL_CTX_use_PrivateKey(ctx, key.get()) == 1,
          "server certificate");

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int reuse = 1;
    // Must come before bind, which could otherwise fail on a fixed port while connections of an
    // earlier run linger in TIME_WAIT.
    if (port != 0) ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    socklen_t length = sizeof address;
    // The chain stops at the first call that fails. getsockname then overwrites address with the
    // port really bound, which is how a request for port 0 ends with a usable number in port_.
    check(listener_ >= 0 &&
              ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
              ::listen(listener_, 8) == 0 &&
              ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0,
          "listen");
    port_ = ntohs(address.sin_port);
    // Started last, because serve reads the listener and the context at once, and from the body,
    // when clients_, declared after thread_, already exists.
    thread_ = std::thread([this] { serve(); });
}

TlsTestServer::~TlsTestServer() {
    // serve notices this within about 20 ms, but the join also waits for clients still being
    // answered. Closing the listener or freeing the context before it would pull them away from
    // running threads.
    stop_ = true;
    thread_.join();
    ::close(listener_);
    SSL_CTX_free(static_cast<SSL_CTX*>(context_));
}

std::string TlsTestServer::url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> TlsTestServer::requests() const {
    // Returns a copy made under the lock, so the caller can go through it while client threads add
    // more.
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void TlsTestServer::serve() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The short timeout lets the loop look at stop_ regularly; a blocking accept would keep
        // the destructor waiting for a next client.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // A client that stops talking cannot hold the server past the test.
        const timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        // Each client on a thread of its own, so that one that stalls (a
        // request the client dropped) holds up no other.
        clients_.emplace_back([this, client] {
            // Freeing the SSL object does not close a descriptor given by SSL_set_fd, so it is
            // closed here, after answer is done with it.
            answer(client);
            ::close(client);
        });
    }
    // Only this thread touches clients_, so it needs no lock. Finished threads stay in it until
    // here, since each must be joined before it is destroyed.
    for (std::thread& t : clients_)
        t.join();
}

void TlsTestServer::answer(int client) {
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(context_));
    SSL_set_fd(ssl, client);
    // Counted before the handshake, so refused ones are included: begun less completed gives those
    // that failed or are still running.
    ++begun_;
    if (SSL_accept(ssl) == 1) {
        ++completed_;
        std::string request;
        char buffer[4096];
        // The whole text is searched again after each read, as the blank line may arrive split
        // over two of them.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const int n = SSL_read(ssl, buffer, sizeof buffer);
            // Covers a closed connection, an error and the five-second limit alike. Without a
            // blank line the request is neither recorded nor answered.
            if (n <= 0) break;
            request.append(buffer, static_cast<size_t>(n));
        }
        if (const size_t end = request.find("\r\n\r\n"); end != std::string::npos) {
            // The body too, as far as its length says.
            const size_t want = end + 4 + contentLength(request.substr(0, end));
            // With the blank line at 120 and a body length of 5, want is 129, four of them for the
            // blank line itself. Part of the body may have come with the headers. A body that ends
            // early is still recorded and answered.
            while (request.size() < want) {
                const int n = SSL_read(ssl, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                // Recorded before the reply goes out, so a client that has its answer finds the
                // request in requests(). The lock ends before respond_ runs; a responder calling
                // requests() would deadlock otherwise.
                const std::lock_guard<std::mutex> lock(mutex_);
                requests_.push_back(request);
            }
            const std::string reply = respond_(request);
            SSL_write(ssl, reply.data(), static_cast<int>(reply.size()));
        }
        SSL_shutdown(ssl);
    }
    ERR_clear_error();
    SSL_free(ssl);
}

}  // namespace testsupport
