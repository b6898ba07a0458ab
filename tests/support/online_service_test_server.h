// The maker's sync service for tests, on 127.0.0.1, plain HTTP or TLS (the
// test authority's certificate): the five scripts with accounts and stored
// files of its own. Each script can instead be made to answer a fixed body,
// a status with an empty body, to drop the connection or to stay silent.
// The server runs on threads of its own, so that a client waiting in the
// test's event loop is answered.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/tls_test_server.h"

namespace testsupport {

class OnlineServiceTestServer {
public:
    enum class Transport { Plain, Tls };
    // What a script does instead of its own work.
    struct Fault {
        enum class Kind { Body, Status, HangUp, Silence } kind = Kind::Body;
        int status = 200;
        std::string body;
    };

    // port 0 takes a free one; a plain server may be given a fixed one (a
    // program built to ask there), which listening() then tells was free.
    explicit OnlineServiceTestServer(Transport transport = Transport::Tls, int port = 0);
    ~OnlineServiceTestServer();
    OnlineServiceTestServer(const OnlineServiceTestServer&) = delete;
    OnlineServiceTestServer& operator=(const OnlineServiceTestServer&) = delete;

    // "https://127.0.0.1:<port>" (or http://), what setOnlineService takes.
    std::string baseUrl() const;
    bool listening() const { return port_ != 0; }
    static const std::string& authorityPem();

    void addAccount(const std::string& username, const std::string& password);
    bool hasAccount(const std::string& username) const;
    // The account's stored file; nothing when it has none.
    std::optional<std::string> storedFile(const std::string& username) const;
    void storeFile(const std::string& username, const std::string& file);

    // script is the name without its slash ("getpwfile.php").
    void answerWith(const std::string& script, const std::string& body);
    void answerStatus(const std::string& script, int status);
    void hangUp(const std::string& script);
    void staySilent(const std::string& script);
    void heal(const std::string& script);

    // The form fields of each request read, in order, with "script" added.
    std::vector<std::map<std::string, std::string>> requests() const;
    // The same requests as read, head and body.
    std::vector<std::string> rawRequests() const;

private:
    struct Account {
        std::string password;
        std::optional<std::string> file;
    };
    std::string respond(const std::string& request);
    std::string work(const std::string& script, const std::map<std::string, std::string>& form);
    void servePlain();
    void answerPlain(int client);

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, Account> accounts_;
    std::map<std::string, Fault> faults_;
    std::vector<std::map<std::string, std::string>> requests_;
    std::vector<std::string> rawRequests_;

    Transport transport_;
    std::unique_ptr<TlsTestServer> tls_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> clients_;
};

}  // namespace testsupport
