// A CX Server for tests: HTTPS on 127.0.0.1 with the test authority's
// certificate for 127.0.0.1, answering "POST /cxs.cmd". It decodes the form
// field "Data" (Base64 with "-" and ".", AES-256-CBC under the build's
// command key, 31 CR, the 3-byte length and zlib) with OpenSSL and zlib
// directly, so that the client's codec is checked against an independent
// one, and answers "<Data>" + the encoded reply + "</Data>".
//
// Each request is answered by the next scripted reply, or, when none is
// left, by the default reply for its command: "ValidateSuccess" with the
// server's identity, "NewRego", "ReadSuccess" without data, "WriteSuccess".
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "support/tls_test_server.h"

namespace testsupport {

using CXFields = std::vector<std::pair<std::string, std::string>>;

// The codec of the protocol, written apart from the client's.
std::string cxEncode(const std::string& taggedText);
std::string cxDecode(const std::string& encoded);
std::string cxTagged(const CXFields& fields);
// The value between the first <tag> and </tag>; empty when missing.
std::string cxField(const std::string& taggedText, const std::string& tag);
// The keys of a tagged text, in their order.
std::vector<std::string> cxKeys(const std::string& taggedText);

struct CXReply {
    CXReply() = default;
    CXReply(int status, CXFields fields, std::string body = {})
        : status(status), fields(std::move(fields)), body(std::move(body)) {}
    static CXReply silence() {
        CXReply reply;
        reply.quiet = true;
        return reply;
    }
    // This reply, sent only once release() is called.
    static CXReply late(CXReply reply) {
        reply.held = true;
        return reply;
    }

    int status = 200;
    // The reply's fields; ignored when body is set.
    CXFields fields;
    // The whole body as sent, when not empty.
    std::string body;
    // Read the request and never answer it (until the server goes).
    bool quiet = false;
    // Hold the reply until release().
    bool held = false;
};

class CXTestServer {
public:
    // port 0 takes a free one.
    explicit CXTestServer(int port = 0);
    ~CXTestServer();

    // "127.0.0.1:<port>", as typed into the connection window.
    std::string address() const { return "127.0.0.1:" + std::to_string(server_->port()); }
    static const std::string& authorityPem();

    // The next requests are answered by these, in order.
    void script(CXReply reply);
    // Releases the requests held by quiet and late replies.
    void release();

    // The decoded tagged texts of the requests read, in order, and the raw
    // HTTP requests.
    std::vector<std::string> commands() const;
    std::vector<std::string> rawRequests() const { return server_->requests(); }
    size_t requestCount() const { return server_->requests().size(); }

    // The server's identity in the default validation reply.
    std::string organisation = "Harbour Lane Traders";
    std::string computerName = "cx-depot";
    std::string signature = "5f1c0e9ab2d34c7e8f90a1b2c3d4e5f6";
    std::string syncPeriod = "60";

private:
    std::string respond(const std::string& request);
    CXFields defaultReply(const std::string& command) const;

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
    std::deque<CXReply> script_;
    std::vector<std::string> commands_;
    std::unique_ptr<TlsTestServer> server_;
};

// A dotted address with a port on 127.0.0.1 where nothing listens.
std::string refusingCXAddress();

}  // namespace testsupport
