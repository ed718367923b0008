/*
 * Probes a host by opening a TCP connection: start() keeps one socket per probe id, and the first
 * signal, connected or error, ends the probe through done().
 */
#include "platform/qt/QtReachability.h"

#include <QTcpSocket>

namespace platform {

QtReachability::QtReachability(RunLoop& loop) : Reachability(loop) {}

QtReachability::~QtReachability() {
    for (auto& [id, socket] : sockets_) {
        // Disconnected first, so that aborting cannot call back into an object being destroyed.
        QObject::disconnect(socket, nullptr, nullptr, nullptr);
        socket->abort();
        socket->deleteLater();
    }
}

void QtReachability::start(ProbeId id, const std::string& host, int port) {
    auto* socket = new QTcpSocket();
    sockets_[id] = socket;
    QObject::connect(socket, &QTcpSocket::connected, [this, id] { done(id, true, {}); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, [this, id, socket](QAbstractSocket::SocketError) {
        done(id, false, socket->errorString().toStdString());
    });
    // Connected to last, so an error raised at once already has its handler.
    socket->connectToHost(QString::fromStdString(host), static_cast<quint16>(port));
}

void QtReachability::done(ProbeId id, bool reachable, std::string error) {
    // The socket is dropped before the result is passed on, so a second signal cannot finish the
    // probe twice.
    stop(id);
    finish(id, reachable, std::move(error));
}

void QtReachability::stop(ProbeId id) {
    auto it = sockets_.find(id);
    if (it == sockets_.end()) return;
    QTcpSocket* socket = it->second;
    sockets_.erase(it);
    QObject::disconnect(socket, nullptr, nullptr, nullptr);
    socket->abort();
    socket->deleteLater();
}

}  // namespace platform
