#pragma once

#include "store/files/BackgroundRead.h"
#include "store/issue/IssuePeople.h"
#include "store/typing/TypingHistory.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>

class QLabel;
class TMainData;
class TIssueSession;
class TPromptEdit;

// The two helps that save the indexer keystrokes:
// - completion of places and names as they are typed, from one history of the places
//   and one of the names: every record of every working file in the data folder, read
//   once on a worker thread at start (the window never waits for it) and taken in as it
//   comes, and every record posted since;
// - Ctrl+D, which fills the empty fields of the record being keyed from the latest
//   record of the open issue with the same name, else from the latest one in the other
//   working files of the data folder, the newest issue first. The names of the open issue are
//   counted from its working file on a worker thread when the name editor is first
//   entered after the issue has opened, and kept up to date
//   as records are posted and deleted, so that the status line can tell that a name
//   typed is already in the issue without the rows being read on each key.
// Each can be switched off in the options dialog.
class TTypingHelp : public QObject
{
    Q_OBJECT

public:
    struct TEditors
    {
        TPromptEdit *Name = nullptr;
        QList<TPromptEdit *> Places;
        QList<TPromptEdit *> Names; // Name among them
    };
    using TShowStatus = std::function<void(const QString &)>;

    TTypingHelp(TMainData &dataModule, const TIssueSession &issue, TEditors editors, QLabel *statusNote, TShowStatus showStatus,
                QObject *parent);
    ~TTypingHelp() override;

    // Reads from the settings which of the helps are on.
    void readSettings();

    // Ctrl+D in the name editor: fills the empty fields of the record being keyed from
    // the latest record of the issue with the name the editor shows (else of the newest
    // other working file that holds one), and says in the
    // status bar what it copied, or that there was nothing to copy from. False when the
    // help is switched off: the key is then the editor's.
    bool copyDetails();

    // The history of the data folder has been merged (for tests, which wait for it).
    bool historyLoaded() const { return FHistoryLoaded; }
    // The names of the open issue are counted (for tests, which wait for it once the
    // name editor has been entered).
    bool peopleLoaded() const { return !FPeopleOwed && !FPeopleRead.Running(); }
    const TTypingHistory &history() const { return FHistory; }

Q_SIGNALS:
    // The history of the data folder has been merged, once per read (the measuring seam
    // waits for it).
    void historyReady();

private:
    void startHistoryRead();
    // Says in the status line, once, that the folder's history is in, naming the working
    // files it could not read.
    void tellHistoryReady();
    void issueMayHaveChanged();
    void readPeopleIfOwed();
    void rowPosted(int row, const TNoticeRow &before);
    void rowRemoved(int row, const TNoticeRow &values);
    void nameChanged();
    // The record being keyed as posted last, which is no other person of its name; empty
    // for a record new to the issue.
    TNoticeRow currentAsPosted() const;
    // The description of a notice type code ("Death notice").
    QString describe(const QByteArray &noticeType) const;
    void showOwnStatus(const QString &message);

    TMainData &FData;
    const TIssueSession &FIssue; // names the open issue's working file
    TEditors FEditors;
    QPointer<QLabel> FStatusNote;
    TShowStatus FShowStatus;
    QString FOwnStatus; // the last status line this help showed

    bool FCompletionOn = true;
    bool FCopyDetailsOn = true;

    TTypingHistory FHistory;
    quint64 FStamp = 0; // posts count from far above the folder's records
    bool FHistoryLoaded = false;
    // Until the data folder's history is in: what was posted or converted meanwhile,
    // merged into each part of it that comes.
    bool FFolderReadPending = true;
    TTypingHistory FSinceReadBegan;
    std::atomic<bool> FStop{false};

    TIssuePeople FPeople;
    QString FPeopleFile; // the working file whose people FPeople holds
    bool FPeopleOwed = false; // FPeopleFile is still to be read
    // Set when the issue being read is no longer open: its read stops at once.
    std::shared_ptr<std::atomic<bool>> FPeopleReadStop;
    // What was posted or deleted while the people were being read: done again on what
    // the read finds.
    QList<std::function<void(TIssuePeople &)>> FPeopleChanges;

    // Last: they wait for their workers before anything above goes.
    TBackgroundRead<TTypingHistory> FHistoryRead;
    TBackgroundRead<TIssuePeople> FPeopleRead;
};
