#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class TProcessLock;

// Keeps one running copy of the program per user and data folder: two copies working on
// the same working files would each save over the other's, and the last save would win.
// The first copy claims a lock file in the data folder itself and listens on a local
// socket; a later copy of the same user on the same folder finds the lock held, knocks
// on the socket so that the running copy comes to the front, and is told to end.
// Nothing else passes between the copies.
//
// Neither the lock nor the socket depends on the temporary folder (TMPDIR) or on where
// the program file lies, so a copy started with another TMPDIR, or from a copied program
// file, still finds the running one. Copies of other users, or on other data folders,
// run side by side.
//
// Where the system can lock an open file for the process that holds it open, the claim
// is such a lock: it ends with the process however the process ends, so a copy that
// died never leaves a claim behind, and claiming writes nothing to the disk (a write
// that waits for the disk could hold up the start by many milliseconds).
class TSingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    // `dataDir` is the data folder the copy is about to work in; it is made when missing
    // (the first save would make it anyway), so that its one true path can be had.
    // `userName` is the user's login name.
    TSingleInstanceGuard(const QString &dataDir, const QString &userName, QObject *parent = nullptr);
    ~TSingleInstanceGuard() override;

    // True when this is the only running copy on the data folder; it then answers later
    // copies. False when another copy runs there: that copy has been asked to come to
    // the front, and this one should end at once.
    bool claim();
    // Gives the claim up, so that a new copy (a restart) can take it.
    void release();

    // The data folder as the guard knows it: its canonical path.
    QString dataDir() const { return FDataDir; }
    // The lock file that every copy of this user on this data folder takes.
    QString lockPath() const;
    // Where the running copy may listen, in the order tried: beside the lock when that
    // path is short enough for a local socket, then a fixed place of the system.
    QStringList serverNames() const;

    // The name shared by every copy of one user on one data folder, however its path is
    // spelled.
    static QString keyFor(const QString &dataDir, const QString &userName);

Q_SIGNALS:
    // A later copy has started: bring the window to the front.
    void activationRequested();

private:
    void acceptKnocks();
    bool knock() const;

    QString FDataDir;
    QString FKey;
    std::unique_ptr<TProcessLock> FLock;
    QLocalServer *FServer = nullptr;
};
