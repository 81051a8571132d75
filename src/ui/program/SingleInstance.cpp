#include "ui/program/SingleInstance.h"

#include "ui/program/ProcessLock.h"
#include "store/files/FilePaths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

namespace {

// How long a later copy keeps trying to reach a running copy that holds the lock but
// has not started listening yet (it is between taking the lock and opening the socket).
constexpr int KnockPatienceMs = 3000;

// The longest path a local socket may have: its address holds 104 bytes on some systems
// (108 on Linux), the closing zero included.
constexpr int MaxSocketPathBytes = 103;

QByteArray knockMessage() { return QByteArrayLiteral("raise\n"); }

// One spelling for every name of the folder: links resolved, "." and ".." and a trailing
// separator gone, and on Windows one letter case.
QString canonicalFolder(const QString &dir)
{
    const QFileInfo info(dir);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
    path = path.toCaseFolded();
#endif
    return path;
}

} // namespace

TSingleInstanceGuard::TSingleInstanceGuard(const QString &dataDir, const QString &userName, QObject *parent)
    : QObject(parent)
{
    if (!dataDir.isEmpty())
        FilePaths::tryMakeFolder(dataDir); // a failure shows as a lock that cannot be made
    FDataDir = canonicalFolder(dataDir);
    FKey = keyFor(FDataDir, userName);
}

TSingleInstanceGuard::~TSingleInstanceGuard() { release(); }

QString TSingleInstanceGuard::keyFor(const QString &dataDir, const QString &userName)
{
    // The user takes part in the name: another user's copy keeps its own claim, and a
    // socket in a shared place must not be reachable across users.
    const QByteArray identity = (canonicalFolder(dataDir) + QLatin1Char('\n') + userName).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(identity, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("brenlow-") + QString::fromLatin1(hash);
}

QString TSingleInstanceGuard::lockPath() const
{
    // In the data folder itself: every copy that works on the folder finds it there,
    // whatever its temporary folder or program file. The leading dot hides it from a
    // listing on systems that hide such names.
    return QDir(FDataDir).filePath(QLatin1Char('.') + FKey + QStringLiteral(".lock"));
}

QStringList TSingleInstanceGuard::serverNames() const
{
#ifdef Q_OS_WIN
    // A named pipe: a name of the system's own, with no folder in it.
    return {FKey};
#else
    // A name without a folder would land in the temporary folder, which TMPDIR moves; so
    // the socket lies beside the lock, or, when that path is too long for a socket or the
    // folder cannot hold one (some network and removable drives), in "/tmp" itself.
    QStringList names;
    const QString beside = QDir(FDataDir).filePath(QLatin1Char('.') + FKey + QStringLiteral(".sock"));
    if (QFile::encodeName(beside).size() <= MaxSocketPathBytes)
        names << beside;
    names << QStringLiteral("/tmp/") + FKey + QStringLiteral(".sock");
    return names;
#endif
}

bool TSingleInstanceGuard::claim()
{
    if (FServer || FLock)
        return true;
    auto lock = std::make_unique<TProcessLock>(lockPath());
    switch (lock->tryTake()) {
    case TProcessLock::TResult::Held:
        knock();
        return false;
    case TProcessLock::TResult::Failed:
        // The data folder cannot hold a lock file: without a lock there is no safe way to
        // tell copies apart, so this copy runs rather than refusing to start.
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
    for (const QString &name : serverNames()) {
        // The lock is ours, so a socket of this name is a leftover of a copy that died.
        QLocalServer::removeServer(name);
        auto *server = new QLocalServer(this);
        server->setSocketOptions(QLocalServer::UserAccessOption);
        if (!server->listen(name)) {
            delete server;
            continue;
        }
        FServer = server;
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
        return;
    }
    // No socket at all: later copies then end without raising this one; nothing else
    // depends on it.
}

bool TSingleInstanceGuard::knock() const
{
    const QStringList names = serverNames();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < KnockPatienceMs) {
        for (const QString &name : names) {
            QLocalSocket socket;
            socket.connectToServer(name);
            if (socket.waitForConnected(500)) {
                socket.write(knockMessage());
                const bool sent = socket.waitForBytesWritten(1000);
                socket.waitForDisconnected(1000);
                return sent;
            }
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
