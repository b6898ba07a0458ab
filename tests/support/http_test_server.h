// A plain HTTP server on 127.0.0.1 for tests of the programs' web requests,
// run by the test's own event loop (Qt Network): each path answers as the
// test set it: a status and a body, no answer at all, or a connection closed
// without a reply. A path not set answers 404.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

class QTcpServer;

namespace testsupport {

class HttpTestServer {
public:
    HttpTestServer();
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    void reply(const std::string& path, int status, const std::string& body);
    // The request is read and never answered.
    void stayQuiet(const std::string& path);
    // The connection is closed as soon as the request is read.
    void hangUp(const std::string& path);

    // "http://127.0.0.1:<port>" and path.
    std::string url(const std::string& path) const;
    // The same address without its scheme, as an importer's field holds it.
    std::string address(const std::string& path) const;
    // The request lines read ("GET /share.cxd HTTP/1.1"), in order.
    const std::vector<std::string>& requestLines() const { return requestLines_; }

private:
    struct Answer {
        enum class Kind { Reply, Quiet, HangUp } kind = Kind::Reply;
        int status = 404;
        std::string body;
    };
    Answer answerFor(const std::string& path) const;

    std::unique_ptr<QTcpServer> server_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requestLines_;
};

}  // namespace testsupport
