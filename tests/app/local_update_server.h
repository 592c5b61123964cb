#pragma once
// A small HTTP server on 127.0.0.1 standing in for the update endpoint: it serves files under
// "/files/" from memory, records the names asked for, and can send only the first part of a
// file and then hold the connection open (with or without saying how long the file is), send it a
// byte every 200 ms, or never answer at all.
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <map>

class LocalUpdateServer : public QObject {
 public:
  enum class Delivery { Whole, FirstQuarterThenStall, FirstQuarterWithoutLengthThenStall, Trickle, Never };

  LocalUpdateServer() {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, &LocalUpdateServer::Accept);
  }

  QString BaseUrl() const { return QString("http://127.0.0.1:%1/files/").arg(server_.serverPort()); }
  void Serve(const QString& name, const QByteArray& body, Delivery delivery = Delivery::Whole) {
    files_[name] = {body, delivery};
  }
  void Forget(const QString& name) { files_.erase(name); }
  // The names asked for, in order.
  const QStringList& Requests() const { return requests_; }

  // An address on which nothing listens: the port of a server that has just closed.
  static QString UnreachableBaseUrl() {
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    QString url = QString("http://127.0.0.1:%1/files/").arg(closed.serverPort());
    closed.close();
    return url;
  }

 private:
  struct File {
    QByteArray body;
    Delivery delivery = Delivery::Whole;
  };

  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        pending_.erase(socket);
        socket->deleteLater();
      });
    }
  }

  void Read(QTcpSocket* socket) {
    QByteArray& request = pending_[socket];
    request += socket->readAll();
    if (!request.contains("\r\n\r\n")) return;
    // "GET /files/<name> HTTP/1.1"
    QByteArray path = request.split(' ').value(1);
    pending_.erase(socket);
    QString name = QUrl::fromPercentEncoding(path.mid(path.indexOf("/files/") + 7));
    requests_ << name;
    auto found = files_.find(name);
    if (found == files_.end()) {
      socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      socket->disconnectFromHost();
      return;
    }
    const File& file = found->second;
    if (file.delivery == Delivery::Never) return;
    const bool length = file.delivery != Delivery::FirstQuarterWithoutLengthThenStall;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n" +
                  (length ? "Content-Length: " + QByteArray::number(file.body.size()) + "\r\n" : QByteArray()) +
                  "Connection: close\r\n\r\n");
    if (file.delivery == Delivery::FirstQuarterThenStall || !length) {
      socket->write(file.body.left(file.body.size() / 4));
      return;
    }
    if (file.delivery == Delivery::Trickle) return Trickle(socket, file.body);
    socket->write(file.body);
    socket->disconnectFromHost();
  }

  void Trickle(QTcpSocket* socket, const QByteArray& body) {
    auto* timer = new QTimer(socket);
    connect(timer, &QTimer::timeout, socket, [socket, body, sent = qsizetype{0}]() mutable {
      if (sent == body.size()) return socket->disconnectFromHost();
      socket->write(body.mid(sent++, 1));
    });
    timer->start(200);
  }

  QTcpServer server_;
  std::map<QString, File> files_;
  std::map<QTcpSocket*, QByteArray> pending_;
  QStringList requests_;
};
