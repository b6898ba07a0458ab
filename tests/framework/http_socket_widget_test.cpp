// The HTTP socket against a small HTTP server of the test's own on
// 127.0.0.1: form posts and gets, their events, HTTP error statuses, a
// refused connection, and the secure socket's refusals; and against servers
// whose replies have no bound (in chunks without a length, without an end,
// one byte at a time, shorter than their length, inflating far past their
// size) or whose framing is broken.
#include "framework/http_socket.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "support/paced_http_server.h"

namespace {

using testsupport::PacedHttpServer;

// Answers every request with the reply the test set, and keeps what came.
class LoopbackServer {
public:
    LoopbackServer() {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                received_ += client->readAll().toStdString();
                if (!received_.empty() && received_[0] == '\x16') {
                    // A TLS handshake: this server speaks plain HTTP only.
                    received_.clear();
                    client->disconnectFromHost();
                    return;
                }
                const size_t end = received_.find("\r\n\r\n");
                if (end == std::string::npos) return;
                const size_t lengthAt = received_.find("Content-Length: ");
                const size_t length =
                    lengthAt == std::string::npos ? 0 : std::stoul(received_.substr(lengthAt + 16));
                if (received_.size() < end + 4 + length) return;
                requests.push_back(received_);
                received_.clear();
                client->write(QByteArray::fromStdString(reply));
                client->disconnectFromHost();
            });
        });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

    std::string reply =
        "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n"
        "Connection: close\r\n\r\nSuccess";
    std::vector<std::string> requests;

private:
    QTcpServer server_;
    std::string received_;
};

struct Seen {
    int connected = 0;
    std::vector<int> errors;
    int headerStatus = -1;
    int pageStatus = -1;
    std::string url;
    std::string content;
    fw::HttpHeaders headers;
};

class HttpSocketTest : public ::testing::Test {
protected:
    void watch(fw::HTTPSocket& socket) {
        socket.Connected.bind("Test.Connected", [this] { ++seen.connected; });
        socket.Error.bind("Test.Error", [this](int code) {
            seen.errors.push_back(code);
            loop.quit();
        });
        socket.HeadersReceived.bind(
            "Test.HeadersReceived",
            [this](const fw::HttpHeaders&, int status) { seen.headerStatus = status; });
        socket.PageReceived.bind("Test.PageReceived",
                                 [this](const std::string& url, int status,
                                        const fw::HttpHeaders& headers, const std::string& body) {
                                     seen.url = url;
                                     seen.pageStatus = status;
                                     seen.headers = headers;
                                     seen.content = body;
                                     loop.quit();
                                 });
    }
    // Runs the event loop until the socket reports its end; a local server
    // answers at once, the guard only keeps a broken test from hanging.
    void waitForEnd() {
        QTimer::singleShot(5000, &loop, [this] {
            ADD_FAILURE() << "no reply";
            loop.quit();
        });
        loop.exec();
    }

    LoopbackServer server;
    QEventLoop loop;
    Seen seen;
};

TEST_F(HttpSocketTest, APostSendsTheFormAndReportsTheReply) {
    fw::HTTPSocket socket;
    watch(socket);
    socket.setFormData({{"myusername", "a b&c"}, {"mypassword", "p=1%"}});
    socket.Post(server.url("/verifyacc.php"));
    EXPECT_TRUE(socket.isBusy());
    waitForEnd();
    ASSERT_EQ(server.requests.size(), 1u);
    const std::string& request = server.requests[0];
    EXPECT_EQ(request.rfind("POST /verifyacc.php HTTP/1.1", 0), 0u);
    EXPECT_NE(request.find("application/x-www-form-urlencoded"), std::string::npos);
    EXPECT_EQ(request.substr(request.find("\r\n\r\n") + 4),
              "myusername=a+b%26c&mypassword=p%3D1%25");
    EXPECT_EQ(seen.connected, 1);
    EXPECT_EQ(seen.headerStatus, 200);
    EXPECT_EQ(seen.pageStatus, 200);
    EXPECT_EQ(seen.content, "Success");
    EXPECT_EQ(seen.url, server.url("/verifyacc.php"));
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_FALSE(socket.isBusy());
}

TEST_F(HttpSocketTest, AnErrorStatusIsAPageNotAnError) {
    server.reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\nConnection: close\r\n\r\ngone";
    fw::HTTPSocket socket;
    watch(socket);
    socket.Get(server.url("/missing.cxd"));
    waitForEnd();
    EXPECT_EQ(seen.pageStatus, 404);
    EXPECT_EQ(seen.content, "gone");
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(server.requests[0].rfind("GET /missing.cxd", 0), 0u);
}

TEST_F(HttpSocketTest, ARefusedConnectionIsAnError) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const int port = closed.serverPort();
    closed.close();
    fw::HTTPSocket socket;
    watch(socket);
    socket.Get("http://127.0.0.1:" + std::to_string(port) + "/");
    waitForEnd();
    EXPECT_EQ(seen.errors, std::vector<int>{fw::HTTPSocket::kErrorConnectionRefused});
    EXPECT_EQ(seen.pageStatus, -1);
}

TEST_F(HttpSocketTest, ASecureSocketSendsNothingInTheClearNorToAnUncheckedPeer) {
    fw::HTTPSocket socket(true);
    watch(socket);
    socket.Post(server.url("/cxs.cmd"));
    EXPECT_EQ(seen.errors, std::vector<int>{fw::HTTPSocket::kErrorTlsFailed});

    // The loopback server speaks no TLS: the handshake fails, nothing is
    // posted as a page.
    seen = {};
    const std::string https = "https" + server.url("/cxs.cmd").substr(4);
    socket.setFormData({{"Data", "secret"}});
    socket.Post(https);
    waitForEnd();
    ASSERT_EQ(seen.errors.size(), 1u);
    EXPECT_EQ(seen.pageStatus, -1);
    for (const std::string& request : server.requests)
        EXPECT_EQ(request.find("secret"), std::string::npos);
}

TEST_F(HttpSocketTest, CloseDropsThePendingRequestWithoutEvents) {
    fw::HTTPSocket socket;
    watch(socket);
    socket.Get(server.url("/"));
    socket.Close();
    EXPECT_FALSE(socket.isBusy());
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(seen.pageStatus, -1);
    EXPECT_TRUE(seen.errors.empty());
}

constexpr long long kCap = 1 << 20;

TEST_F(HttpSocketTest, AReplyInChunksWithinTheCapIsAWholePage) {
    const std::string body(300 * 1024, 'c');
    PacedHttpServer chunks(PacedHttpServer::chunked(body));
    fw::HTTPSocket socket;
    socket.setMaxBodyBytes(kCap);
    watch(socket);
    socket.Get(chunks.url("/news"));
    waitForEnd();
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.pageStatus, 200);
    EXPECT_EQ(seen.content, body);

    // An error status in chunks is its page, empty or not.
    seen = {};
    PacedHttpServer notFound(PacedHttpServer::chunked("", 404));
    socket.Get(notFound.url("/news"));
    waitForEnd();
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.pageStatus, 404);
    EXPECT_EQ(seen.content, "");
}

// The cap acts while the body arrives, whatever its framing: a reply in
// chunks has no length to refuse it by, and an endless one never finishes.
// A form post starts a turn of the event loop later than a get does.
TEST_F(HttpSocketTest, TheCapEndsAReplyWithoutALengthAndClosesItsConnection) {
    struct Case {
        const char* what;
        PacedHttpServer::Reply reply;
        bool post;
        bool endless;
    };
    const Case cases[] = {
        {"chunked, 3 MiB", PacedHttpServer::chunked(std::string(3 << 20, 'c')), false, false},
        {"chunked without end, get", PacedHttpServer::endless(), false, true},
        {"chunked without end, form post", PacedHttpServer::endless(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seen = {};
        PacedHttpServer server(c.reply);
        fw::HTTPSocket socket;
        socket.setMaxBodyBytes(kCap);
        watch(socket);
        if (c.post) {
            socket.setFormData({{"InstallationID", "3786825600-123456"}});
            socket.Post(server.url("/news"));
        } else {
            socket.Get(server.url("/news"));
        }
        waitForEnd();
        EXPECT_EQ(seen.errors, std::vector<int>{fw::HTTPSocket::kErrorTooLarge});
        EXPECT_EQ(seen.pageStatus, -1);
        EXPECT_FALSE(socket.isBusy());
        if (!c.endless) continue;
        // The connection goes with the request, long before the server's
        // own bound would end it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedByClient() == 1; }, 5000));
        EXPECT_EQ(server.servedToTheEnd(), 0);
        EXPECT_LT(server.bodyBytesSent(), PacedHttpServer::kEndlessLimitBytes);
    }
}

// A compressed body counts as the bytes it inflates to, as they are made:
// a gzip of a few hundred KB that inflates to 256 MiB ends at the cap (here
// the size of the import socket's, past Qt's own ratio check), at once.
TEST_F(HttpSocketTest, TheCapCountsTheInflatedBytesOfACompressedReply) {
    constexpr long long kLargeCap = 32LL << 20;
    PacedHttpServer bomb(PacedHttpServer::gzipBomb(256u << 20));
    fw::HTTPSocket socket;
    socket.setMaxBodyBytes(kLargeCap);
    watch(socket);
    socket.Get(bomb.url("/share.cxd"));
    waitForEnd();
    EXPECT_EQ(seen.errors, std::vector<int>{fw::HTTPSocket::kErrorTooLarge});
    EXPECT_EQ(seen.pageStatus, -1);
    EXPECT_FALSE(socket.isBusy());

    // Within the cap the inflated body is the page.
    seen = {};
    PacedHttpServer small(PacedHttpServer::gzipBomb(3u << 20));
    socket.Get(small.url("/share.cxd"));
    waitForEnd();
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.pageStatus, 200);
    EXPECT_EQ(seen.content, std::string(3u << 20, '\0'));
}

TEST_F(HttpSocketTest, CloseEndsATrickledReplyAndClosesItsConnection) {
    // A byte each 50 ms, for at most 15 s: the server's own bound.
    PacedHttpServer trickler(PacedHttpServer::trickle(300, 50));
    fw::HTTPSocket socket;
    watch(socket);
    socket.Get(trickler.url("/news"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return trickler.bodyBytesSent() >= 3; }, 5000));
    // What an owner's time-out or Stop does.
    socket.Close();
    EXPECT_FALSE(socket.isBusy());
    EXPECT_TRUE(QTest::qWaitFor([&] { return trickler.closedByClient() == 1; }, 5000));
    EXPECT_EQ(trickler.servedToTheEnd(), 0);
    EXPECT_TRUE(seen.errors.empty());
    EXPECT_EQ(seen.pageStatus, -1);
}

// A body shorter than its length, or chunks without their last one, is a
// reply cut short: an error, never a page.
TEST_F(HttpSocketTest, ABodyCutShortIsAnErrorNotAPage) {
    const struct {
        const char* what;
        PacedHttpServer::Reply reply;
    } cases[] = {
        {"9 of 1,000 bytes", PacedHttpServer::cutShort("CXD-start", 1000)},
        {"chunks without the last", PacedHttpServer::chunked(std::string(40000, 'c'), 200, false)},
        // A chunk size that is no number is no end of the body.
        {"a chunk size that is no number", PacedHttpServer::chunkedAsIs("ZZZ\r\nabc\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen = {};
        PacedHttpServer server(c.reply);
        fw::HTTPSocket socket;
        watch(socket);
        socket.Get(server.url("/share.cxd"));
        waitForEnd();
        EXPECT_EQ(seen.errors, std::vector<int>{fw::HTTPSocket::kErrorBodyCutShort});
        EXPECT_EQ(seen.pageStatus, -1);
        EXPECT_TRUE(seen.content.empty()) << seen.content.size() << " bytes taken as a page";
        EXPECT_FALSE(socket.isBusy());
    }
}

}  // namespace
