/*
 * Sends HTTP requests through one QNetworkAccessManager and hands each outcome to pending_, which
 * holds the callback under the request's id. replies_ maps the same ids to the live Qt replies. A
 * reply leaves that map by finishing or by being aborted, whichever comes first, and a later abort
 * of that id then finds nothing to do.
 */
#include "platform/qt/QtHttp.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QUrl>

namespace platform {

QtHttp::QtHttp(RunLoop& loop, const Files* files)
    : Http(loop, files), manager_(std::make_unique<QNetworkAccessManager>()), pending_(loop) {
    manager_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

QtHttp::~QtHttp() {
    for (auto& [id, reply] : replies_) {
        QObject::disconnect(reply, nullptr, nullptr, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    replies_.clear();
}

RequestId QtHttp::request(HttpRequest request, HttpCallback callback, Watch owner) {
    // Opened before the address is looked at, so a refused address also has an id and is answered
    // through pending_ like the rest.
    const RequestId id =
        pending_.open(request, std::move(callback), std::move(owner), [this](RequestId r) { abort(r); });
    const QUrl url(QString::fromStdString(request.url), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        pending_.finish(id, HttpResponse{true, 0, "", "invalid address", request.url});
        return id;
    }
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // Zero or less takes the default of HttpRequest, since Qt reads a transfer timeout of 0 as no
    // timeout.
    const double timeout = request.timeoutMs > 0 ? request.timeoutMs : HttpRequest{}.timeoutMs;
    req.setTransferTimeout(static_cast<int>(timeout));
    for (auto& [name, value] : request.headers) {
        req.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
    }
    const QByteArray verb = QByteArray::fromStdString(request.method.empty() ? "GET" : request.method);
    QNetworkReply* reply = nullptr;
    // get() carries no body, so a GET that has one goes out as a custom request.
    if (verb == "GET" && request.body.empty()) {
        reply = manager_->get(req);
    } else {
        reply = manager_->sendCustomRequest(req, verb, QByteArray::fromStdString(request.body));
    }
    replies_[id] = reply;
    QObject::connect(reply, &QNetworkReply::finished, [this, id, reply] { finished(id, reply); });
    return id;
}

void QtHttp::finished(RequestId id, QNetworkReply* reply) {
    // Erased first, so an abort of this id from here on leaves the finished reply alone;
    // deleteLater keeps the reply readable until control is back in the event loop.
    replies_.erase(id);
    reply->deleteLater();
    HttpResponse out;
    // The address asked for; the one a redirect ended at would be reply->url().
    out.url = reply->request().url().toString().toStdString();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = reply->error();
    if (status.isValid()) {
        // An HTTP answer, whatever its status, is not a transport error.
        out.status = status.toInt();
        out.response = reply->readAll().toStdString();
    } else {
        out.isError = true;
        // Qt can report its transfer timeout as a cancelled operation. Our own aborts disconnect
        // first and so do not arrive here.
        out.errorMessage =
            error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError
                ? std::string("timeout")
                : reply->errorString().toStdString();
    }
    pending_.finish(id, std::move(out));
}

void QtHttp::abort(RequestId id) {
    auto it = replies_.find(id);
    if (it == replies_.end()) return;
    QNetworkReply* reply = it->second;
    replies_.erase(it);
    // abort() emits finished, which would answer the request a second time if still connected.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->abort();
    reply->deleteLater();
}

void QtHttp::cancel(RequestId id) {
    pending_.cancel(id);
    abort(id);
}

bool pumpUntil(RunLoop& loop, const std::function<bool()>& done, double limitMs) {
    QElapsedTimer clock;
    clock.start();
    const double start = loop.now();
    while (true) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Loop time follows real time from where it stood: a start of 2000 and 35 ms elapsed give
        // 2035.
        loop.advanceTo(start + static_cast<double>(clock.elapsed()));
        // Asked before the limit, so a condition met in the last turn still counts, and a limit of
        // 0 still gets one turn.
        if (done()) return true;
        if (static_cast<double>(clock.elapsed()) >= limitMs) return false;
        QThread::msleep(1);
    }
}

}  // namespace platform
