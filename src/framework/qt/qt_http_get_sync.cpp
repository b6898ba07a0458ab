#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "framework/http_get.h"
#include "framework/input_refusal.h"

namespace fw {

namespace {

constexpr qint64 kReadBufferBytes = 256 * 1024;

}  // namespace

std::string httpGetBody(const std::string& url, const HttpGetLimits& limits) {
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("http") && address.scheme() != QLatin1String("https")))
        return {};

    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(limits.maxRedirects);
    request.setTransferTimeout(limits.timeoutMs);

    QNetworkReply* reply = manager.get(request);
    // Without a bounded buffer Qt's network thread reads a reply in chunks
    // for as long as the server sends before it hands any of it over: the
    // cap could act only at the end of an endless page.
    reply->setReadBufferSize(kReadBufferBytes);
    QByteArray body;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool tooLong = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        tooLong = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const qint64 room = static_cast<qint64>(limits.maxBodyBytes) - body.size();
        if (room > 0) body += reply->read(room);
        // Enough of the page: the rest is not waited for.
        if (body.size() >= static_cast<qint64>(limits.maxBodyBytes)) loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.timeoutMs);
    if (!reply->isFinished()) {
        // The caller is in the middle of a handler: no click or key may
        // start another one (a second add, Quit, a lock) inside the wait.
        const InputRefusal noInput;
        loop.exec();
    }
    deadline.stop();

    if (!tooLong && reply->isFinished()) {
        const qint64 room = static_cast<qint64>(limits.maxBodyBytes) - body.size();
        if (room > 0) body += reply->read(room);
    }
    // An error status still has a body worth reading (a not-found page's
    // title); a failed connection or a time-out gives nothing.
    const bool failed =
        tooLong || (reply->error() != QNetworkReply::NoError &&
                    reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull());
    reply->abort();
    reply->deleteLater();
    if (failed) return {};
    return body.toStdString();
}

}  // namespace fw
