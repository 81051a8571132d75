#pragma once

#include "platform/SystemServices.h"
#include "store/IniFile.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>

// The data module: owns the settings file and the folders it names for the whole run.
//
// Order of use: construct it with the system services, set the takeover hook, call
// DataModuleCreate (which opens the settings), use it, call DataModuleDestroy (the
// destructor does so when it has not been done). No settings accessor may be used
// before DataModuleCreate; the path operations and the file moves may.
class TDataModule1
{
public:
    // Runs inside DataModuleCreate after the application folder exists and before the
    // settings are opened; the takeover of the earlier installation puts its settings
    // file in the place of ours here. Set by the program entry, which sees the upgrade
    // layer; the store knows nothing of it.
    using TTakeoverHook = std::function<void(TDataModule1 &)>;
    // Where the application title comes from; QCoreApplication::applicationName() unless
    // a test names another source.
    using TTitleSource = std::function<QString()>;

    explicit TDataModule1(const TSystemServices &services, TTitleSource titleSource = {});
    ~TDataModule1();
    TDataModule1(const TDataModule1 &) = delete;
    TDataModule1 &operator=(const TDataModule1 &) = delete;

    const TSystemServices &Services() const { return FServices; }
    void SetTakeoverHook(TTakeoverHook hook) { FTakeoverHook = std::move(hook); }

    // Lifecycle
    void DataModuleCreate();
    void DataModuleDestroy();

    // Paths, computed without the settings object.
    QString AppDataDir() const;
    QString IniFileName() const;
    QString DefaultUnsentDir() const;
    // "\" on Windows, "/" elsewhere.
    static QChar PathSeparator();

    // The settings object; null before DataModuleCreate and after DataModuleDestroy.
    TIniFile *IniFile() const { return FIniFile.get(); }

    // Settings accessors. The Raw readers give the stored text, empty when missing; the
    // plain readers give the default in place of an empty text.
    QString RawUserName() const;
    QString RawUnsentDir() const;
    QString RawDataDir() const;

    QString UserName() const;
    void SetUserName(const QString &value);
    QString UnsentDir() const;
    void SetUnsentDir(const QString &value);
    QString DataDir() const;
    QString NewspaperCode() const;
    void SetNewspaperCode(const QString &value);
    QDate IssueDate() const;
    void SetIssueDate(const QDate &value);

    // File moves (see FileMoves.h).
    static void MoveDataDirectory(const QString &fromDir, const QString &toDir);
    static void MoveAllFiles(const QString &fromDir, const QString &toDir, const QString &mask);
    static bool IsDirEmpty(const QString &dir);

private:
    TSystemServices FServices;
    TTitleSource FTitleSource;
    TTakeoverHook FTakeoverHook;
    mutable QString FTitle; // fixed at the first request that finds a title
    std::unique_ptr<TIniFile> FIniFile;
};
