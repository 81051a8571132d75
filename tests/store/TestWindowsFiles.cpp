#include "store/files/AtomicFile.h"
#include "store/files/FilePaths.h"
#include "store/settings/IniFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using AtomicFile::EWriteError;

// Where Windows treats files otherwise than Linux: a file another program holds open
// cannot be replaced, names differing only in letter case are one file, paths carry
// drive letters and backslashes, and text files end their lines in CR LF. Each case
// shows the program doing the sound thing there; the cases that cannot arise elsewhere
// skip elsewhere.
class TestWindowsFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An index file open in an editor, or a settings file open in another copy of a
    // text editor, that did not allow others to delete it: the write is refused with the
    // file's name in Windows' own form, nothing of the new bytes and no temporary file is
    // left, and the write goes through once the other program lets go.
    void fileHeldOpenElsewhereIsLeftWhole()
    {
#ifndef Q_OS_WIN
        QSKIP("only Windows refuses to replace a file that another program holds open");
#else
        QTemporaryDir dir;
        const QString path = QDir::toNativeSeparators(dir.filePath(QStringLiteral("XY210305.txt")));
        AtomicFile::write(path, "the earlier file");
        // As most editors open a file: others may read it, but not write or delete it.
        HANDLE other = CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()), GENERIC_READ, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        QVERIFY(other != INVALID_HANDLE_VALUE);
        try {
            AtomicFile::write(path, "the new file, longer than the earlier one");
            CloseHandle(other);
            QFAIL("a file held open elsewhere was replaced");
        } catch (const EWriteError &error) {
            CloseHandle(other);
            QVERIFY2(error.message().startsWith(QStringLiteral("Unable to write to ") + path), qPrintable(error.message()));
        }
        QCOMPARE(readAll(path), QByteArray("the earlier file"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"XY210305.txt"});

        AtomicFile::write(path, "the new file");
        QCOMPARE(readAll(path), QByteArray("the new file"));
#endif
    }

    // The indexer's own "xy210305.txt" and the program's "XY210305.txt" are one file on
    // Windows: the write replaces it, and no second file appears beside it.
    void namesDifferingInCaseAreOneFile()
    {
#ifndef Q_OS_WIN
        QSKIP("names differing in letter case are two files here");
#else
        QTemporaryDir dir;
        writeAll(dir.filePath(QStringLiteral("xy210305.txt")), "the earlier file");
        AtomicFile::write(dir.filePath(QStringLiteral("XY210305.txt")), "the new file");
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(files.size(), 1);
        QCOMPARE(files.first().toUpper(), QStringLiteral("XY210305.TXT"));
        QCOMPARE(readAll(dir.filePath(QStringLiteral("xy210305.txt"))), QByteArray("the new file"));
#endif
    }

    // Folders as the settings file and the options dialog give them on Windows: a drive's
    // root, a trailing backslash, a network share. A file name always follows one
    // separator, and "C:" alone becomes the drive's root, never the drive's current folder.
    // A folder in Qt's form gives a path in Windows' form, never one of both separators.
    void joinKeepsWindowsFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("joined");
        QTest::newRow("folder") << "C:\\Brenlow Files" << "C:\\Brenlow Files\\XY210305.txt";
        QTest::newRow("trailing backslash") << "C:\\Brenlow Files\\" << "C:\\Brenlow Files\\XY210305.txt";
        QTest::newRow("trailing slash") << "C:/Brenlow Files/" << "C:\\Brenlow Files\\XY210305.txt";
        QTest::newRow("Qt's form") << "C:/Brenlow Files" << "C:\\Brenlow Files\\XY210305.txt";
        QTest::newRow("drive root") << "D:\\" << "D:\\XY210305.txt";
        QTest::newRow("drive alone") << "D:" << "D:\\XY210305.txt";
        QTest::newRow("network share") << "\\\\server\\index" << "\\\\server\\index\\XY210305.txt";
    }
    void joinKeepsWindowsFolders()
    {
#ifndef Q_OS_WIN
        QSKIP("drive letters and backslashes are Windows' own");
#else
        QFETCH(QString, folder);
        QFETCH(QString, joined);
        QCOMPARE(FilePaths::join(folder, QStringLiteral("XY210305.txt")), joined);
#endif
    }

    // A folder typed with backslashes, "..", a trailing backslash and another letter case
    // names the same folder to every write.
    void writesThroughWindowsSpellingsOfAFolder()
    {
#ifndef Q_OS_WIN
        QSKIP("backslashes are part of a name here, not separators");
#else
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("Unsent")));
        const QString spelled = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Unsent"))).toUpper()
                                + QStringLiteral("\\..\\unsent\\");
        AtomicFile::write(FilePaths::join(spelled, QStringLiteral("XY210305.txt")), "index");
        QCOMPARE(readAll(dir.filePath(QStringLiteral("Unsent/XY210305.txt"))), QByteArray("index"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Unsent"});
#endif
    }

    // A settings file the program starts ends its lines as the system's text files do, so
    // that Notepad shows it as lines (one that exists keeps its own line ends: TestIniFile).
    void newSettingsFileUsesTheSystemsLineEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Brenlow.ini"));
        TIniFile(path).writeString(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("Sample Indexer"));
#ifdef Q_OS_WIN
        QCOMPARE(readAll(path), QByteArray("[User]\r\nName=Sample Indexer\r\n"));
#else
        QCOMPARE(readAll(path), QByteArray("[User]\nName=Sample Indexer\n"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestWindowsFiles)
#include "TestWindowsFiles.moc"
