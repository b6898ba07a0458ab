// The HTTP socket against a small HTTP server of the test's own on
// 127.0.0.1: form posts and gets, their events, HTTP error statuses, a
// refused connection, and the secure socket's refusals.
#include "framework/http_socket.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace {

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

}  // namespace
