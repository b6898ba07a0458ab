/*
 * Answers HTTP requests from handlers that run in the test's event loop, so a test that blocks
 * without running the loop gets no reply. Each connection gathers its own text until the head is
 * complete, then the request line is recorded and its path looked up in answers_. The lookup
 * happens per request, so an answer set later applies from the next request on. Requests left
 * quiet or hung up on are recorded as well.
 */
#include "support/http_test_server.h"

#include "support/http_wire.h"

#include <gtest/gtest.h>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace testsupport {
HttpTestServer::HttpTestServer() : server_(std::make_unique<QTcpServer>()) {
    // Port 0 lets the system choose a free port, which address() reads back from the server.
    EXPECT_TRUE(server_->listen(QHostAddress::LocalHost, 0));
    QObject::connect(server_.get(), &QTcpServer::newConnection, [this] {
        QTcpSocket* client = server_->nextPendingConnection();
        // The head may arrive in several pieces; the shared string outlives this handler and
        // collects them for this one connection.
        auto received = std::make_shared<std::string>();
        QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, received] {
            *received += client->readAll().toStdString();
            if (received->find("\r\n\r\n") == std::string::npos) return;
            const std::string line = received->substr(0, received->find("\r\n"));
            received->clear();
            requestLines_.push_back(line);
            // For "GET /share.cxd HTTP/1.1", from is 4 and the next space is at 14, which leaves
            // the 10 characters "/share.cxd". A query stays part of the path, so it must be in the
            // key given to reply().
            const size_t from = line.find(' ') + 1;
            const std::string path = line.substr(from, line.find(' ', from) - from);
            const Answer answer = answerFor(path);
            if (answer.kind == Answer::Kind::Quiet) return;
            if (answer.kind == Answer::Kind::HangUp) {
                // abort closes at once, so the client sees the connection end without a byte of
                // reply.
                client->abort();
                client->deleteLater();
                return;
            }
            const std::string head =
                "HTTP/1.1 " + std::to_string(answer.status) + " " + reasonPhrase(answer.status) +
                "\r\nContent-Type: application/octet-stream\r\n"
                "Content-Length: " +
                std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
            client->write(QByteArray::fromStdString(head + answer.body));
            // Qt sends what is still waiting to be written before it closes, so the body is not
            // cut off.
            client->disconnectFromHost();
        });
    });
}

HttpTestServer::~HttpTestServer() = default;

void HttpTestServer::reply(const std::string& path, int status, const std::string& body) {
    answers_[path] = Answer{Answer::Kind::Reply, status, body};
}

void HttpTestServer::stayQuiet(const std::string& path) {
    answers_[path] = Answer{Answer::Kind::Quiet, 0, {}};
}

void HttpTestServer::hangUp(const std::string& path) {
    answers_[path] = Answer{Answer::Kind::HangUp, 0, {}};
}

std::string HttpTestServer::url(const std::string& path) const {
    return "http://" + address(path);
}

std::string HttpTestServer::address(const std::string& path) const {
    return "127.0.0.1:" + std::to_string(server_->serverPort()) + path;
}

HttpTestServer::Answer HttpTestServer::answerFor(const std::string& path) const {
    const auto found = answers_.find(path);
    // A default Answer is a 404 with an empty body.
    return found == answers_.end() ? Answer{} : found->second;
}

}  // namespace testsupport
