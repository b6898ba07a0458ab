// The maker's news service for tests: a TLS server on 127.0.0.1 (the test
// authority's certificate) that answers "/cxlitenews.php" with the reply a
// test sets, and a builder of news files of its own, written from the news
// file's format over OpenSSL and zlib directly, so that the client's reader
// is tested against an independent writer.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/tls_test_server.h"

namespace testsupport {

// What a news file is built with: the build's own salt and keys unless a
// test changes them.
struct NewsFileRecipe {
    std::string salt;
    std::string key1;
    std::string key2;
    bool upperCaseDigest = false;
    // Put in front of the Base64 text (line breaks, as a service may send).
    std::string leading;
    std::string timeStamp = "3786825600";

    static NewsFileRecipe builtIn();
};

std::string buildNewsFile(const std::string& newsText,
                          const NewsFileRecipe& recipe = NewsFileRecipe::builtIn());

class NewsTestServer {
public:
    NewsTestServer();
    ~NewsTestServer();

    // Every later request is answered with status and body.
    void reply(int status, const std::string& body);
    // Every later request is read and never answered.
    void stayQuiet();
    // "https://127.0.0.1:<port>", and the authority its certificate chains to.
    std::string baseUrl() const { return "https://127.0.0.1:" + std::to_string(server_->port()); }
    static const std::string& authorityPem();
    // The requests read, each with its body.
    std::vector<std::string> requests() const { return server_->requests(); }

private:
    std::string respond(const std::string& request);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool quiet_ = false;
    bool stopping_ = false;
    int status_ = 404;
    std::string body_;
    std::unique_ptr<TlsTestServer> server_;
};

// A base address on 127.0.0.1 where nothing listens.
std::string refusingBaseUrl();

}  // namespace testsupport
