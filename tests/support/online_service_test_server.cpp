/*
 * Plays an account and file service whose scripts can be made to misbehave one by one. A request
 * arrives through TlsTestServer or through the plain accept loop here, and both hand it to
 * respond(), which records it, applies a fault set for its script and otherwise lets work() act on
 * the accounts. One mutex guards accounts, faults and recorded requests, since tests change them
 * while server threads answer. Two stop flags exist: stopping_ wakes silent handlers through the
 * condition variable, and stop_ ends the polling accept loop.
 */
#include "support/online_service_test_server.h"

#include "support/http_wire.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace testsupport {
namespace {

std::string page(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
           "\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

OnlineServiceTestServer::OnlineServiceTestServer(Transport transport, int port)
    : transport_(transport) {
    // The TLS branch ignores the port argument and uses neither listener_ nor thread_.
    if (transport == Transport::Tls) {
        const TestCertificates& certs = TestCertificates::get();
        tls_ = std::make_unique<TlsTestServer>(
            certs.serverCertPem, certs.serverKeyPem, TlsTestServer::Versions::Tls12OrLater,
            [this](const std::string& request) { return respond(request); });
        port_ = tls_->port();
        return;
    }
    // Not inherited by the programs a story starts: a program left over
    // from a killed run would hold the port.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A fixed port is taken again at once after an earlier run's close.
    const int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0) {
        ::close(listener_);
        // With -1 here, no thread started and port_ still 0, listening() reports false and the
        // destructor has nothing to join or close.
        listener_ = -1;
        return;
    }
    // Needed for port 0, where only the system knows which port was chosen.
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { servePlain(); });
}

// The order matters: silent handlers are released first, because the threads joined further down
// may be waiting in respond().
OnlineServiceTestServer::~OnlineServiceTestServer() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    released_.notify_all();
    tls_.reset();
    stop_ = true;
    // The accept thread goes before the client threads, since servePlain() may still be adding to
    // clients_ until it has ended.
    if (thread_.joinable()) thread_.join();
    for (std::thread& client : clients_)
        client.join();
    if (listener_ >= 0) ::close(listener_);
}

void OnlineServiceTestServer::servePlain() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit is what lets the loop notice stop_ when no client connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // A thread for each connection keeps a script set to stay silent from holding up other
        // requests. The threads are kept until the destructor joins them.
        clients_.emplace_back([this, client] { answerPlain(client); });
    }
}

// Reads one request, answers it and closes the connection. If the client leaves before the blank
// line, nothing is recorded or answered.
void OnlineServiceTestServer::answerPlain(int client) {
    std::string request;
    char buffer[4096];
    auto readMore = [&] {
        const ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) return false;
        request.append(buffer, static_cast<size_t>(n));
        return true;
    };
    while (request.find("\r\n\r\n") == std::string::npos)
        if (!readMore()) break;
    if (const size_t end = request.find("\r\n\r\n"); end != std::string::npos) {
        // The head, its four-byte end and the announced body: a blank line found at 120 with a
        // Content-Length of 50 makes 174 bytes. If the client closes early, respond() still gets
        // what came.
        const size_t want = end + 4 + contentLength(request.substr(0, end));
        while (request.size() < want)
            if (!readMore()) break;
        const std::string reply = respond(request);
        size_t sent = 0;
        // write() may take only part of the reply. An empty reply skips the loop, so the client
        // sees the connection close without a single byte, which is how a hang-up is played.
        while (sent < reply.size()) {
            const ssize_t n = ::write(client, reply.data() + sent, reply.size() - sent);
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
    }
    ::close(client);
}

std::string OnlineServiceTestServer::baseUrl() const {
    return std::string(transport_ == Transport::Tls ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_);
}

const std::string& OnlineServiceTestServer::authorityPem() {
    return TestCertificates::get().authorityPem;
}

void OnlineServiceTestServer::addAccount(const std::string& username, const std::string& password) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Replaces an account of the same name whole, so its stored file is dropped too.
    accounts_[username] = Account{password, std::nullopt};
}

bool OnlineServiceTestServer::hasAccount(const std::string& username) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return accounts_.count(username) > 0;
}

// An unknown user and a user without a file both give nothing; hasAccount() tells them apart.
std::optional<std::string> OnlineServiceTestServer::storedFile(const std::string& username) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = accounts_.find(username);
    return found == accounts_.end() ? std::nullopt : found->second.file;
}

void OnlineServiceTestServer::storeFile(const std::string& username, const std::string& file) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // An unknown username gets an account with an empty password here. work() refuses passwords
    // that short, so call addAccount() first if the client is to log in.
    accounts_[username].file = file;
}

// Each script holds one fault at most, and a later call for the same script replaces the earlier
// one. The fault stays until heal().
void OnlineServiceTestServer::answerWith(const std::string& script, const std::string& body) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_[script] = Fault{Fault::Kind::Body, 200, body};
}

void OnlineServiceTestServer::answerStatus(const std::string& script, int status) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_[script] = Fault{Fault::Kind::Status, status, {}};
}

void OnlineServiceTestServer::hangUp(const std::string& script) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_[script] = Fault{Fault::Kind::HangUp, 0, {}};
}

void OnlineServiceTestServer::staySilent(const std::string& script) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_[script] = Fault{Fault::Kind::Silence, 0, {}};
}

// Affects later requests only; one already held silent waits on until the destructor.
void OnlineServiceTestServer::heal(const std::string& script) {
    const std::lock_guard<std::mutex> lock(mutex_);
    faults_.erase(script);
}

std::vector<std::map<std::string, std::string>> OnlineServiceTestServer::requests() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> OnlineServiceTestServer::rawRequests() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return rawRequests_;
}

std::string OnlineServiceTestServer::respond(const std::string& request) {
    const size_t end = request.find("\r\n\r\n");
    const std::string line = request.substr(0, request.find("\r\n"));
    std::map<std::string, std::string> form = formFields(request.substr(end + 4));
    std::string script;
    // For "POST /getpwfile.php HTTP/1.1" the space is found at 19, so 13 characters from position
    // 6 are taken. Any other method leaves the script empty, which ends in a 404 unless a fault is
    // set for the empty name.
    if (line.rfind("POST /", 0) == 0) script = line.substr(6, line.find(' ', 6) - 6);

    std::unique_lock<std::mutex> lock(mutex_);
    form["script"] = script;
    // Recorded before the faults are looked up, so that a test also sees requests that were
    // refused or left unanswered.
    requests_.push_back(form);
    rawRequests_.push_back(request);
    const auto fault = faults_.find(script);
    if (fault != faults_.end()) {
        switch (fault->second.kind) {
            case Fault::Kind::Body:
                return page(200, fault->second.body);
            case Fault::Kind::Status:
                return page(fault->second.status, "");
            case Fault::Kind::HangUp:
                return "";
            case Fault::Kind::Silence:
                // Waiting gives up the mutex, so other requests are still served. The fault may be
                // erased by heal() in that time, so it must not be touched after the wait.
                released_.wait(lock, [this] { return stopping_; });
                return "";
        }
    }
    if (script != "verifyacc.php" && script != "createacc.php" && script != "clearfile.php" &&
        script != "getpwfile.php" && script != "putpwfile.php")
        return page(404, "");
    return page(200, work(script, form));
}

// Called with the lock held.
std::string OnlineServiceTestServer::work(const std::string& script,
                                          const std::map<std::string, std::string>& form) {
    // A missing field counts as empty and so fails the length check below. Both arms of the
    // condition yield a temporary string, which the reference keeps alive.
    const std::string& user = form.count("myusername") ? form.at("myusername") : "";
    const std::string& password = form.count("mypassword") ? form.at("mypassword") : "";
    // Lengths from 6 to 40 bytes pass, both ends included. This comes before every script's own
    // work, so a bad length hides whether the account exists.
    if (user.size() < 6 || user.size() > 40 || password.size() < 6 || password.size() > 40)
        return "InvalidParameterSize";
    const auto found = accounts_.find(user);
    if (script == "createacc.php") {
        if (found == accounts_.end()) {
            accounts_[user] = Account{password, std::nullopt};
            return "AccountCreated";
        }
        if (found->second.password == password) return "UsernamePasswordExists";
        // An existing account takes the new password without being asked for the old one, and
        // keeps its stored file.
        found->second.password = password;
        return "AccountUpdated";
    }
    if (script == "verifyacc.php") {
        if (found == accounts_.end()) return "AccountNotExist";
        return found->second.password == password ? "UsernamePasswordVerified" : "PasswordFailed";
    }
    // The three file scripts share this check, and from here on found is a valid entry. The answer
    // is the same for an unknown user and a wrong password.
    if (found == accounts_.end() || found->second.password != password)
        return "WrongUsernameOrPassword";
    if (script == "clearfile.php") {
        // Clearing succeeds even when no file was stored.
        found->second.file.reset();
        return "FileClearSuccessful";
    }
    if (script == "getpwfile.php") {
        if (!found->second.file) return "PWFileNotExists";
        return *found->second.file;
    }
    // Only putpwfile.php is left here, as respond() lets no other name through. Missing or empty
    // data is refused and the earlier file stays.
    const auto data = form.find("mydata");
    if (data == form.end() || data->second.empty()) return "InvalidParameterSize";
    found->second.file = data->second;
    return "SyncUploadSuccessful";
}

}  // namespace testsupport
