#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class TProcessLock;

// Keeps one running copy of the program per program file and user. The first copy
// claims a lock file and listens on a local socket, both named after the program's
// path; a later copy finds the lock held, knocks on the socket so that the running copy
// comes to the front, and is told to end. Nothing else passes between the copies.
//
// Where the system can lock an open file for the process that holds it open, the claim
// is such a lock: it ends with the process however the process ends, so a copy that
// died never leaves a claim behind, and claiming writes nothing to the disk (a write
// that waits for the disk could hold up the start by many milliseconds).
class TSingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstanceGuard(const QString &programPath, QObject *parent = nullptr);
    ~TSingleInstanceGuard() override;

    // True when this is the only running copy; it then answers later copies. False when
    // another copy runs: that copy has been asked to come to the front, and this one
    // should end at once.
    bool claim();
    // Gives the claim up, so that a new copy (a restart) can take it.
    void release();

    // The name shared by every copy started from the same program file by the same user.
    static QString keyFor(const QString &programPath);

Q_SIGNALS:
    // A later copy has started: bring the window to the front.
    void activationRequested();

private:
    void acceptKnocks();
    bool knock() const;

    QString FKey;
    std::unique_ptr<TProcessLock> FLock;
    QLocalServer *FServer = nullptr;
};
