// A loopback web server for the version check: answers every request with
// one fixed body and counts the requests.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// Works through signals in the thread that creates it, so it answers while that thread runs an
// event loop.
class TVersionServer : public QObject {
 public:
  explicit TVersionServer(QByteArray body) : body_(std::move(body)) {
    // No port is given, so the system picks a free one and Url() reads it back; several servers
    // can thus run side by side.
    QVERIFY(server_.listen(QHostAddress::LocalHost));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->readAll().contains("\r\n\r\n")) return;
          ++requests;
          // The length is taken from the body, so an empty body still makes a complete answer.
          socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                        QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
          // Closes after the pending bytes are written, so the answer is not cut off.
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Url() const { return QString("http://127.0.0.1:%1/version.txt").arg(server_.serverPort()); }
  int requests = 0;

 private:
  QTcpServer server_;
  QByteArray body_;
};

