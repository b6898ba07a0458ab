// The page fetch's limits against servers of the test's own on 127.0.0.1:
// at most 1 MiB of the body read, at most 5 redirects followed, never from
// https down to http, and the request abandoned at its time-out (the
// program's 20 s; here a short one passed in, against a server that never
// answers). While it waits, the user's clicks and keys reach no window but
// a modal one opened meanwhile.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/http_get.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "support/paced_http_server.h"
#include "support/press.h"
#include "support/tls_test_server.h"
#include "support/widget_fixture.h"

namespace {

// Answers each request with what respond gives for its path; without a
// responder it reads the request and never answers.
class LoopbackServer {
public:
    using Responder = std::function<std::string(const std::string& path)>;

    explicit LoopbackServer(Responder respond = {}) : respond_(std::move(respond)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                std::string& received = pending_[client];
                received += client->readAll().toStdString();
                if (received.find("\r\n\r\n") == std::string::npos) return;
                const size_t pathAt = received.find(' ') + 1;
                const std::string path =
                    received.substr(pathAt, received.find(' ', pathAt) - pathAt);
                paths.push_back(path);
                received.clear();
                if (!respond_) return;
                client->write(QByteArray::fromStdString(respond_(path)));
                client->disconnectFromHost();
            });
        });
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
    }

    std::vector<std::string> paths;

private:
    QTcpServer server_;
    Responder respond_;
    std::map<QTcpSocket*, std::string> pending_;
};

std::string reply(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string redirect(const std::string& location) {
    return "HTTP/1.1 302 Found\r\nLocation: " + location +
           "\r\nContent-Length: 5\r\nConnection: close\r\n\r\nmoved";
}

// The redirect chain /hop/N -> /hop/N+1 ... -> /hop/last, then the page.
LoopbackServer::Responder chain(int last, std::function<std::string(int)> address) {
    return [last, address](const std::string& path) {
        const int hop = std::stoi(path.substr(5));
        return hop < last ? redirect(address(hop + 1)) : reply("<title>the page</title>");
    };
}

// The different addresses asked for (the client may send a request again
// on a new connection).
size_t hopsAsked(const LoopbackServer& server) {
    return std::set<std::string>(server.paths.begin(), server.paths.end()).size();
}

TEST(HttpGetTest, TheProgramsLimits) {
    const fw::HttpGetLimits limits;
    EXPECT_EQ(limits.timeoutMs, 20000);
    EXPECT_EQ(limits.maxBodyBytes, 1024u * 1024u);
    EXPECT_EQ(limits.maxRedirects, 5);
}

TEST(HttpGetTest, AtMostOneMebibyteOfTheBodyIsRead) {
    std::string body;
    for (int i = 0; body.size() < 3u * 1024 * 1024; ++i)
        body += "line " + std::to_string(i) + "\n";
    LoopbackServer server([&](const std::string&) { return reply(body); });
    const std::string got = fw::httpGetBody(server.url("/big"));
    EXPECT_EQ(got.size(), 1024u * 1024u);
    EXPECT_TRUE(got == body.substr(0, 1024 * 1024)) << "not the front of the body";

    LoopbackServer small([](const std::string&) { return reply("<title>small</title>"); });
    EXPECT_EQ(fw::httpGetBody(small.url("/")), "<title>small</title>");
}

// A page in chunks has no length to stop at: the fetch still takes its
// mebibyte as the body arrives and closes the connection, long before the
// server's own bound.
TEST(HttpGetTest, AnEndlessPageInChunksIsCutAtTheCapAndItsConnectionClosed) {
    testsupport::PacedHttpServer endless(testsupport::PacedHttpServer::endless());
    const std::string got = fw::httpGetBody(endless.url("/page"));
    EXPECT_EQ(got.size(), 1024u * 1024u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return endless.closedByClient() == 1; }, 5000));
    EXPECT_EQ(endless.servedToTheEnd(), 0);
}

TEST(HttpGetTest, FiveRedirectsAreFollowedAndASixthIsNot) {
    for (const int redirects : {0, 1, 5, 6, 12}) {
        SCOPED_TRACE(redirects);
        LoopbackServer* self = nullptr;
        LoopbackServer server(
            chain(redirects, [&](int hop) { return self->url("/hop/" + std::to_string(hop)); }));
        self = &server;
        const std::string got = fw::httpGetBody(server.url("/hop/0"));
        if (redirects <= 5) {
            EXPECT_EQ(got, "<title>the page</title>");
            EXPECT_EQ(hopsAsked(server), static_cast<size_t>(redirects) + 1);
        } else {
            EXPECT_EQ(got, "") << "a redirect's own body is no page";
            EXPECT_EQ(hopsAsked(server), 6u) << "the first request and five redirects";
        }
    }
}

// The test authority trusted by every TLS client of the process, as the
// system's authorities are, while it lives.
class TrustedTestAuthority {
public:
    TrustedTestAuthority() : previous_(QSslConfiguration::defaultConfiguration()) {
        QSslConfiguration trusting = previous_;
        trusting.addCaCertificates(QSslCertificate::fromData(
            QByteArray::fromStdString(testsupport::TestCertificates::get().authorityPem)));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustedTestAuthority() { QSslConfiguration::setDefaultConfiguration(previous_); }

private:
    QSslConfiguration previous_;
};

TEST(HttpGetTest, ARedirectFromHttpsToHttpIsNotFollowed) {
    const TrustedTestAuthority trusted;
    const testsupport::TestCertificates& certs = testsupport::TestCertificates::get();
    LoopbackServer plain([](const std::string&) { return reply("<title>in the clear</title>"); });
    testsupport::TlsTestServer secure(certs.serverCertPem, certs.serverKeyPem,
                                      testsupport::TlsTestServer::Versions::Tls12OrLater,
                                      [&](const std::string& request) {
                                          if (request.rfind("GET /down ", 0) == 0)
                                              return redirect(plain.url("/page"));
                                          if (request.rfind("GET /across ", 0) == 0)
                                              return redirect("/page");
                                          return reply("<title>secure</title>");
                                      });

    EXPECT_EQ(fw::httpGetBody(secure.url("/page")), "<title>secure</title>");
    EXPECT_EQ(fw::httpGetBody(secure.url("/across")), "<title>secure</title>")
        << "a redirect that stays on https is followed";
    EXPECT_EQ(fw::httpGetBody(secure.url("/down")), "");
    EXPECT_TRUE(plain.paths.empty()) << "the http server was asked";
}

TEST(HttpGetTest, AServerThatNeverAnswersIsAbandonedAtTheTimeOut) {
    LoopbackServer silent;
    fw::HttpGetLimits limits;
    limits.timeoutMs = 200;
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(fw::httpGetBody(silent.url("/slow"), limits), "");
    EXPECT_FALSE(silent.paths.empty()) << "the request never reached it";
    EXPECT_GE(elapsed.elapsed(), 150);
    EXPECT_LT(elapsed.elapsed(), 2000) << "the time-out passed in was not kept";
}

// A window of the test's own: a button whose presses are counted and a
// field to type into.
class CountingWindow : public fw::ui::Window {
public:
    explicit CountingWindow(const char* name) : Window(name) {
        setBounds(60, 60, 240, 100);
        CountButton.setBounds(20, 20, 90, 25);
        NameField.setBounds(20, 60, 150, 22);
        CX_HANDLE(CountButton, Action);
    }
    void CountButton_Action() {
        ++presses;
        Hide();  // ends a modal run
    }
    fw::ui::PushButton CountButton{*this, "Count"};
    fw::ui::TextField NameField{*this};
    int presses = 0;
};

class HttpGetWaitTest : public testsupport::WidgetTest {};

TEST_F(HttpGetWaitTest, TheUserCannotActInsideTheWaitButAWindowOpenedMeanwhileCan) {
    dialogs.useQtModality();
    CountingWindow front("FrontWindow");
    CountingWindow box("BoxWindow");
    front.Show();
    bool boxAnswered = false;
    dialogs.onModal<CountingWindow>([&](CountingWindow& w) {
        boxAnswered = testsupport::click(w.CountButton) && w.presses == 1;
    });
    LoopbackServer server([&](const std::string&) {
        testsupport::click(front.CountButton);
        testsupport::typeInto(front.NameField, "typed");
        // A box that a timer shows inside the wait takes its answer.
        box.ShowModal();
        front.Show();
        return reply("<title>after the clicks</title>");
    });
    EXPECT_EQ(fw::httpGetBody(server.url("/")), "<title>after the clicks</title>");
    EXPECT_EQ(front.presses, 0) << "a click inside the wait reached the button";
    EXPECT_EQ(front.NameField.Text(), "") << "keys inside the wait reached the field";
    EXPECT_TRUE(boxAnswered);

    // The wait is over: the same click and keys act.
    EXPECT_TRUE(testsupport::click(front.CountButton));
    EXPECT_EQ(front.presses, 1);
    front.Show();
    EXPECT_TRUE(testsupport::typeInto(front.NameField, "typed"));
    EXPECT_EQ(front.NameField.Text(), "typed");
}

}  // namespace
