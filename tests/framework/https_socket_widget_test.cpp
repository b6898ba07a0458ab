// The secure socket against TLS servers of the test's own on 127.0.0.1: it
// speaks only TLS 1.2 or later, trusts a server only by an authority it
// knows (the system's or one added), and sends nothing to a server it
// refused.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/http_socket.h"
#include "support/tls_test_server.h"

namespace {

using testsupport::TestCertificates;
using testsupport::TlsTestServer;

// The reply is the same whatever the request was. Its Content-Length of 7 is the length of
// "Success", so a change to the text must change the number too.
std::string page(const std::string&) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n"
           "Connection: close\r\n\r\nSuccess";
}

struct Outcome {
    // Errors are collected in a list rather than kept as a last value, so a test can demand
    // exactly one error and a second one would show.
    std::vector<int> errors;
    // Stays at -1 until a page arrives. The refusal tests read that value as proof that
    // PageReceived never fired.
    int status = -1;
    std::string content;
};

// Posts a secret form to url and waits for the socket's end.
Outcome post(fw::HTTPSocket& socket, const std::string& url) {
    Outcome outcome;
    QEventLoop loop;
    // Both handlers are bound before Post so that no event is missed. They hold references to the
    // locals of this function, so the socket must raise nothing more once it has returned; every
    // test uses a fresh socket for its one request.
    socket.Error.bind("Test.Error", [&](int code) {
        outcome.errors.push_back(code);
        loop.quit();
    });
    socket.PageReceived.bind(
        "Test.PageReceived",
        [&](const std::string&, int status, const fw::HttpHeaders&, const std::string& body) {
            outcome.status = status;
            outcome.content = body;
            loop.quit();
        });
    socket.setFormData({{"Data", "secret"}});
    socket.Post(url);
    // The loop is the timer's context object, so a request that ends in time destroys the loop and
    // the pending timeout with it. ADD_FAILURE records the failure without leaving, and the quit
    // then lets the test go on instead of hanging.
    QTimer::singleShot(10000, &loop, [&] {
        ADD_FAILURE() << "no end of the request";
        loop.quit();
    });
    // A quit only ends a loop that is already running, so the outcome has to be delivered from
    // inside exec and not during Post.
    loop.exec();
    return outcome;
}

TEST(HttpsSocketTest, AServerOfTheAddedAuthorityIsAccepted) {
    const TestCertificates& certs = TestCertificates::get();
    TlsTestServer server(certs.serverCertPem, certs.serverKeyPem,
                         TlsTestServer::Versions::Tls12OrLater, page);
    fw::HTTPSocket socket(true);
    // The authority has to be known before the request starts, since the certificate is checked
    // during the handshake.
    socket.addCaCertificatesPem(certs.authorityPem);
    const Outcome outcome = post(socket, server.url("/cxs.cmd"));
    EXPECT_TRUE(outcome.errors.empty());
    EXPECT_EQ(outcome.status, 200);
    EXPECT_EQ(outcome.content, "Success");
    // Fatal on purpose: the next line indexes the first request.
    ASSERT_EQ(server.requests().size(), 1u);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(server.requests()[0].rfind("POST /cxs.cmd HTTP/1.1", 0), 0u);
}

// A reply many times the socket's read buffer arrives whole over TLS, with a
// length and in chunks, as the CX Server's data does.
TEST(HttpsSocketTest, ALargeReplyArrivesWholeWhateverItsFraming) {
    const TestCertificates& certs = TestCertificates::get();
    std::string body;
    // Numbered lines make each part of the body different, so a lost, repeated or swapped piece
    // breaks the comparison. The loop stops at the first size of 3145728 bytes or more.
    for (int i = 0; body.size() < 3u * 1024 * 1024; ++i)
        body += "line " + std::to_string(i) + "\n";
    const struct {
        const char* what;
        std::string reply;
    } cases[] = {
        {"with a length", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                              "\r\nConnection: close\r\n\r\n" + body},
        {"in chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                          [&] {
                              // The longest 64-bit size takes 16 hex digits; with CR, LF and the
                              // ending null that is 19 of the 24 bytes. The whole body goes out as
                              // one chunk, followed by the zero-length chunk that ends the reply.
                              char size[24];
                              std::snprintf(size, sizeof size, "%zx\r\n", body.size());
                              return std::string(size);
                          }() +
                          body + "\r\n0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TlsTestServer server(certs.serverCertPem, certs.serverKeyPem,
                             TlsTestServer::Versions::Tls12OrLater,
                             [&](const std::string&) { return c.reply; });
        fw::HTTPSocket socket(true);
        socket.addCaCertificatesPem(certs.authorityPem);
        // 64 MiB, far above the body of about 3 MiB, so the size limit plays no part in the
        // result.
        socket.setMaxBodyBytes(64LL << 20);
        const Outcome outcome = post(socket, server.url("/cxs.cmd"));
        EXPECT_TRUE(outcome.errors.empty());
        EXPECT_EQ(outcome.status, 200);
        // The sizes are compared first because a mismatch prints two short numbers. The contents
        // are compared inside EXPECT_TRUE, which keeps megabytes of text out of a failure message.
        EXPECT_EQ(outcome.content.size(), body.size());
        EXPECT_TRUE(outcome.content == body);
    }
}

TEST(HttpsSocketTest, AServerNoKnownAuthorityVouchesForIsRefused) {
    const TestCertificates& certs = TestCertificates::get();
    struct Case {
        const char* what;
        std::string cert, key;
        bool addAuthority;
    };
    // The first row uses the same certificate that the acceptance test accepts, so only the
    // missing authority can cause the refusal. The last row shows that adding one authority does
    // not open the door to unrelated certificates.
    const Case cases[] = {
        {"signed by the test authority, not added", certs.serverCertPem, certs.serverKeyPem, false},
        {"self-signed", certs.strangerCertPem, certs.strangerKeyPem, false},
        {"self-signed, another authority added", certs.strangerCertPem, certs.strangerKeyPem, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsTestServer server(c.cert, c.key, TlsTestServer::Versions::Tls12OrLater, page);
        fw::HTTPSocket socket(true);
        if (c.addAuthority) socket.addCaCertificatesPem(certs.authorityPem);
        const Outcome outcome = post(socket, server.url("/cxs.cmd"));
        EXPECT_EQ(outcome.errors, std::vector<int>{fw::HTTPSocket::kErrorTlsFailed});
        EXPECT_EQ(outcome.status, -1);
        EXPECT_TRUE(server.requests().empty()) << "the form reached the server";
    }
}

TEST(HttpsSocketTest, AServerOfTls11OrEarlierIsRefusedEvenWithATrustedCertificate) {
    const TestCertificates& certs = TestCertificates::get();
    TlsTestServer server(certs.serverCertPem, certs.serverKeyPem,
                         TlsTestServer::Versions::Tls11OrEarlier, page);
    fw::HTTPSocket socket(true);
    socket.addCaCertificatesPem(certs.authorityPem);
    const Outcome outcome = post(socket, server.url("/cxs.cmd"));
    EXPECT_EQ(outcome.errors, std::vector<int>{fw::HTTPSocket::kErrorTlsFailed});
    EXPECT_EQ(outcome.status, -1);
    // At least one handshake must have begun; otherwise a plain connection failure could pass for
    // a refusal of the protocol version.
    EXPECT_GE(server.handshakesBegun(), 1) << "the client never reached the server";
    EXPECT_EQ(server.handshakesCompleted(), 0);
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
