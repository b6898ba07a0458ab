#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include "framework/http_socket.h"
#include "framework/ui/qt_text.h"

namespace fw {

namespace {

// Qt's network thread reads a reply in chunks without a break for as long
// as the server sends, unless the reply's buffer is bounded: then it waits
// until the body read so far has been taken, and the cap can act in time.
constexpr qint64 kReadBufferBytes = 256 * 1024;
// What one read takes of the reply's body.
constexpr qint64 kReadPieceBytes = 64 * 1024;

}  // namespace

struct HTTPSocket::Impl {
    QNetworkAccessManager manager;
    QPointer<QNetworkReply> reply;
    // The context of this socket's own handlers on the reply: dropping a
    // request cuts only these, never the reply's ties to Qt's network
    // thread, which carry the abort that closes the connection.
    QObject handlers;
    std::vector<std::pair<std::string, std::string>> form;
    HttpHeaders headers;
    QList<QSslCertificate> extraAuthorities;
    int timeoutMs = 0;
    long long maxBodyBytes = 0;
    bool headersReported = false;
    QByteArray body;

    // Takes what the reply holds into body, a piece at a time: a compressed
    // body is inflated as it is read, so a piece is the most inflated ahead
    // of the cap. False once body outgrows the cap.
    bool takeAvailable(QNetworkReply& reply) {
        while (!capped()) {
            const QByteArray piece = reply.read(kReadPieceBytes);
            if (piece.isEmpty()) return true;
            // The cap's room is set aside at the first piece, as address
            // space only (its pages come as bytes fill them): the body never
            // moves as it grows, so a reply at the cap is held once, never
            // twice while it is copied.
            if (body.isEmpty() && maxBodyBytes > 0) body.reserve(maxBodyBytes + kReadPieceBytes);
            body += piece;
        }
        return false;
    }
    bool capped() const { return maxBodyBytes > 0 && body.size() > maxBodyBytes; }

    void drop() {
        body.clear();
        if (!reply) return;
        QNetworkReply* old = reply;
        reply = nullptr;
        QObject::disconnect(old, nullptr, &handlers, nullptr);
        old->abort();
        old->deleteLater();
    }
};

namespace {

std::string percentEncoded(const std::string& text) {
    return QUrl::toPercentEncoding(ui::toQt(text)).replace("%20", "+").toStdString();
}

int errorCodeOf(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::HostNotFoundError:
            return HTTPSocket::kErrorNameResolution;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return HTTPSocket::kErrorTimedOut;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::UnknownNetworkError:
            return HTTPSocket::kErrorTlsFailed;
        case QNetworkReply::ConnectionRefusedError:
            return HTTPSocket::kErrorConnectionRefused;
        case QNetworkReply::RemoteHostClosedError:
            return HTTPSocket::kErrorConnectionDropped;
        default:
            return HTTPSocket::kErrorOther;
    }
}

HttpHeaders headersOf(const QNetworkReply& reply) {
    HttpHeaders headers;
    for (const auto& [name, value] : reply.rawHeaderPairs())
        headers.emplace_back(name.toStdString(), value.toStdString());
    return headers;
}

// A reply with a status is a page, whatever the status; without one the
// connection failed.
bool hasStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

int statusOf(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The transfer broke off after the status came (the connection closed or
// timed out, or the chunks stopped making sense): what arrived is not the
// reply. Errors that stand for an HTTP status, or for a redirect not
// followed, leave the page as it came.
bool transferBroken(const QNetworkReply& reply) {
    switch (reply.error()) {
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProtocolFailure:
            return true;
        default:
            return false;
    }
}

// Qt reads a chunk size that is no number as the size 0 of the last chunk,
// so chunks broken at their first size arrive as a whole, empty page and
// nothing else tells them apart. A success that announces chunks and holds
// not one byte is taken for that: no reply of our peers is such a page.
bool chunksBrokenAtTheFirstSize(const QNetworkReply& reply, const QByteArray& body) {
    const int status = statusOf(reply);
    return body.isEmpty() && status >= 200 && status < 300 && status != 204 && status != 205 &&
           reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

int brokenTransferCode(const QNetworkReply& reply) {
    switch (reply.error()) {
        case QNetworkReply::TimeoutError:
        case QNetworkReply::OperationCanceledError:
            return HTTPSocket::kErrorTimedOut;
        default:
            return HTTPSocket::kErrorBodyCutShort;
    }
}

}  // namespace

std::string formEncoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += "&";
        body += percentEncoded(name) + "=" + percentEncoded(value);
    }
    return body;
}

HTTPSocket::HTTPSocket(bool secure) : secure_(secure), impl_(std::make_unique<Impl>()) {}

HTTPSocket::~HTTPSocket() {
    impl_->drop();
}

void HTTPSocket::setFormData(std::vector<std::pair<std::string, std::string>> fields) {
    impl_->form = std::move(fields);
}

void HTTPSocket::setRequestHeader(const std::string& name, const std::string& value) {
    impl_->headers.emplace_back(name, value);
}

void HTTPSocket::addCaCertificatesPem(const std::string& pem) {
    impl_->extraAuthorities += QSslCertificate::fromData(QByteArray::fromStdString(pem));
}

void HTTPSocket::setTimeoutMs(int milliseconds) {
    impl_->timeoutMs = milliseconds;
}

void HTTPSocket::setMaxBodyBytes(long long bytes) {
    impl_->maxBodyBytes = bytes;
}

void HTTPSocket::Post(const std::string& url) {
    start(url, true);
}

void HTTPSocket::Get(const std::string& url) {
    start(url, false);
}

void HTTPSocket::Close() {
    impl_->drop();
}

bool HTTPSocket::isBusy() const {
    return impl_->reply != nullptr;
}

void HTTPSocket::Poll() {
    // Qt's sockets progress in the event loop; nothing is owed here.
}

void HTTPSocket::start(const std::string& url, bool post) {
    impl_->drop();
    const QUrl address(ui::toQt(url));
    if (secure_ && address.scheme() != "https") {
        // A secure socket never sends its data in the clear.
        Error(kErrorTlsFailed);
        return;
    }
    QNetworkRequest request(address);
    for (const auto& [name, value] : impl_->headers)
        request.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    if (impl_->timeoutMs > 0) request.setTransferTimeout(impl_->timeoutMs);
    // Qt inflates a gzip or deflate body itself and stops one that inflates
    // past its own ratio check with an error that leaves the transfer
    // waiting; the cap, counted on the inflated bytes, bounds it instead.
    if (impl_->maxBodyBytes > 0) request.setDecompressedSafetyCheckThreshold(-1);
    if (address.scheme() == "https") {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!impl_->extraAuthorities.isEmpty())
            tls.setCaCertificates(tls.caCertificates() + impl_->extraAuthorities);
        request.setSslConfiguration(tls);
    }
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);

    QNetworkReply* reply;
    if (post) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = impl_->manager.post(request, QByteArray::fromStdString(formEncoded(impl_->form)));
    } else {
        reply = impl_->manager.get(request);
    }
    impl_->reply = reply;
    impl_->headersReported = false;
    impl_->body.clear();
    QObject* const context = &impl_->handlers;
    reply->setReadBufferSize(kReadBufferBytes);
    // A request with a body starts on the next turn of the event loop, and
    // a buffer size set before that start never reaches the network thread:
    // it is set again once the request is under way.
    QMetaObject::invokeMethod(
        context,
        [started = QPointer<QNetworkReply>(reply)] {
            if (started) started->setReadBufferSize(kReadBufferBytes);
        },
        Qt::QueuedConnection);

    QObject::connect(reply, &QNetworkReply::requestSent, context, [this] { Connected(); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, context, [this, reply] {
        if (impl_->headersReported || !hasStatus(*reply)) return;
        impl_->headersReported = true;
        HeadersReceived(headersOf(*reply), statusOf(*reply));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, context, [this, reply] {
        if (impl_->takeAvailable(*reply)) return;
        // Never held whole: the request ends as soon as the body outgrows the cap.
        impl_->drop();
        Error(kErrorTooLarge);
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [this, reply, url] {
        if (impl_->reply != reply) return;
        impl_->reply = nullptr;
        reply->deleteLater();
        const bool withinCap = impl_->takeAvailable(*reply);
        QByteArray body = std::move(impl_->body);
        impl_->body.clear();
        if (!hasStatus(*reply)) {
            Error(errorCodeOf(reply->error()));
            return;
        }
        if (transferBroken(*reply)) {
            Error(brokenTransferCode(*reply));
            return;
        }
        if (chunksBrokenAtTheFirstSize(*reply, body)) {
            Error(kErrorBodyCutShort);
            return;
        }
        if (!withinCap) {
            Error(kErrorTooLarge);
            return;
        }
        const HttpHeaders headers = headersOf(*reply);
        if (!impl_->headersReported) {
            impl_->headersReported = true;
            HeadersReceived(headers, statusOf(*reply));
        }
        PageReceived(url, statusOf(*reply), headers, body.toStdString());
    });
}

}  // namespace fw
