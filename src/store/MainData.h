#pragma once

#include "platform/SystemServices.h"
#include "store/files/FileMoves.h"
#include "store/settings/IniFile.h"
#include "store/issue/NoticeTable.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

// The data module: owns the settings file and the folders it names for the whole run,
// and the tables an issue is kept in. What is done with an issue (naming its files,
// opening, converting, saving) is TIssueSession's; writing the index file is IndexFile's.
//
// Order of use: construct it with the system services, set the takeover hook, call
// DataModuleCreate (which opens the settings), use it, call DataModuleDestroy (the
// destructor does so when it has not been done). No settings accessor may be used
// before DataModuleCreate; the path operations and the file moves may.
class TMainData
{
public:
    // Runs inside DataModuleCreate after the application folder exists and before the
    // settings are opened; the takeover of the earlier installation puts its settings
    // file in the place of ours here. Set by the program entry, which sees the upgrade
    // layer; the store knows nothing of it.
    using TTakeoverHook = std::function<void(TMainData &)>;
    // Where the application title comes from; QCoreApplication::applicationName() unless
    // a test names another source.
    using TTitleSource = std::function<QString()>;

    explicit TMainData(const TSystemServices &services, TTitleSource titleSource = {});
    ~TMainData();
    TMainData(const TMainData &) = delete;
    TMainData &operator=(const TMainData &) = delete;

    const TSystemServices &Services() const { return FServices; }
    void setTakeoverHook(TTakeoverHook hook) { FTakeoverHook = std::move(hook); }

    // Lifecycle
    void DataModuleCreate();
    void DataModuleDestroy();

    // Paths, computed without the settings object.
    QString AppDataDir() const;
    QString IniFileName() const;
    QString DefaultUnsentDir() const;

    // The settings object; null before DataModuleCreate and after DataModuleDestroy.
    TIniFile *IniFile() const { return FIniFile.get(); }

    // Settings accessors. The Raw readers give the stored text, empty when missing; the
    // plain readers give the default in place of an empty text.
    QString RawUserName() const;
    QString RawUnsentDir() const;
    QString RawDataDir() const;

    QString UserName() const;
    void setUserName(const QString &value);
    QString UnsentDir() const;
    // Stores the folder and moves the files of the folder in effect before into it;
    // returns the files that stayed behind (see the .cpp for why the folder is stored all
    // the same).
    FileMoves::TMoveResult setUnsentDir(const QString &value);
    QString DataDir() const;
    // The data folder as the settings file names it right now, read from the file without
    // the settings object, so usable before DataModuleCreate; nothing is written. The
    // single-copy guard needs it before the takeover may touch anything.
    QString dataDirOnDisk() const;
    QString NewspaperCode() const;
    void setNewspaperCode(const QString &value);
    QDate IssueDate() const;
    void setIssueDate(const QDate &value);
    // The two typing helps, each on unless the indexer has switched it off: completion
    // of places and names as they are typed ("Completion"), and Ctrl+D copying the
    // details of a person already keyed ("CopyDetails").
    bool Completion() const;
    void setCompletion(bool on);
    bool CopyDetails() const;
    void setCopyDetails(bool on);

    // File moves (see FileMoves.h).
    // Both return the files that stayed in `fromDir`, and why.
    static FileMoves::TMoveResult MoveDataDirectory(const QString &fromDir, const QString &toDir);
    static FileMoves::TMoveResult MoveAllFiles(const QString &fromDir, const QString &toDir, const QString &mask);
    static bool IsDirEmpty(const QString &dir);

    // The issue tables. DataSet3 holds the open issue (TIssueSession opens, saves and
    // closes it); DataSet2 and DataSet1 read the older layouts while one is converted.
    TNoticeTable &DataSet3() { return FDataSet3; }
    TNoticeTable &DataSet2() { return FDataSet2; }
    TNoticeTable &DataSet1() { return FDataSet1; }

private:
    TSystemServices FServices;
    TTitleSource FTitleSource;
    TTakeoverHook FTakeoverHook;
    mutable QString FTitle; // fixed at the first request that finds a title
    std::unique_ptr<TIniFile> FIniFile;
    TNoticeTable FDataSet3{NoticeRecord::layout3()};
    TNoticeTable FDataSet2{NoticeRecord::layout2()};
    TNoticeTable FDataSet1{NoticeRecord::layout1()};
};
