#include "ui/SingleInstance.h"

#include "platform/SystemInfo.h"
#include "ui/ProcessLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// How long a later copy keeps trying to reach a running copy that holds the lock but
// has not started listening yet (it is between taking the lock and opening the socket).
constexpr int KnockPatienceMs = 3000;

QByteArray knockMessage() { return QByteArrayLiteral("raise\n"); }

} // namespace

TSingleInstanceGuard::TSingleInstanceGuard(const QString &programPath, QObject *parent)
    : QObject(parent), FKey(keyFor(programPath))
{
}

TSingleInstanceGuard::~TSingleInstanceGuard() { release(); }

QString TSingleInstanceGuard::keyFor(const QString &programPath)
{
    QFileInfo info(programPath);
    const QString canonical = info.canonicalFilePath().isEmpty() ? info.absoluteFilePath()
                                                                 : info.canonicalFilePath();
    // The user takes part in the name: another user's copy keeps its own settings and
    // files, and a socket in the shared temporary folder must not be reachable across users.
    const QByteArray identity = (canonical + QLatin1Char('\n') + SystemInfo::loginName()).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("brenlow-") + QString::fromLatin1(hash);
}

bool TSingleInstanceGuard::claim()
{
    if (FServer)
        return true;
    auto lock = std::make_unique<TProcessLock>(QDir(QDir::tempPath()).filePath(FKey + QStringLiteral(".lock")));
    switch (lock->tryTake()) {
    case TProcessLock::TResult::Held:
        knock();
        return false;
    case TProcessLock::TResult::Failed:
        // The temporary folder cannot hold a lock file: without a lock there is no safe
        // way to tell copies apart, so this copy runs rather than refusing to start.
        return true;
    case TProcessLock::TResult::Taken:
        break;
    }
    FLock = std::move(lock);
    acceptKnocks();
    return true;
}

void TSingleInstanceGuard::acceptKnocks()
{
    // The lock is ours, so a socket of this name is a leftover of a copy that died.
    QLocalServer::removeServer(FKey);
    FServer = new QLocalServer(this);
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!FServer->listen(FKey))
        return; // later copies then end without raising this one; nothing else depends on it
    connect(FServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = FServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains('\n'))
                    Q_EMIT activationRequested();
                socket->disconnectFromServer();
            });
        }
    });
}

bool TSingleInstanceGuard::knock() const
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < KnockPatienceMs) {
        QLocalSocket socket;
        socket.connectToServer(FKey);
        if (socket.waitForConnected(500)) {
            socket.write(knockMessage());
            const bool sent = socket.waitForBytesWritten(1000);
            socket.waitForDisconnected(1000);
            return sent;
        }
        QThread::msleep(50);
    }
    return false;
}

void TSingleInstanceGuard::release()
{
    if (FServer) {
        FServer->close();
        delete FServer;
        FServer = nullptr;
    }
    FLock.reset();
}
