#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The program as a package installs it: `cmake --install` into a temporary prefix, the
// menu entry and the AppStream data checked by the desktop's own validators, and the
// installed program started until its window is shown, with its help page found.
class TestInstalledProgram : public QObject
{
    Q_OBJECT

    QTemporaryDir FRoot;
    QString FPrefix;

    QString installed(const QString &relative) const { return FPrefix + QLatin1Char('/') + relative; }

    // Runs a tool to its end; its exit code, or -1 when it did not finish. `output`
    // receives standard output and error together.
    static int run(const QString &program, const QStringList &args, QString *output,
                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, args);
        const bool finished = process.waitForFinished(120000);
        *output = QString::fromUtf8(process.readAll());
        return finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
#ifdef Q_OS_WIN
        QSKIP("bin/ and share/ below a prefix is the layout of a Linux desktop");
#endif
        QVERIFY(FRoot.isValid());
        FPrefix = FRoot.filePath(QStringLiteral("usr"));
        QString output;
        QCOMPARE(run(QStringLiteral(BRENLOW_CMAKE), {"--install", BRENLOW_BUILD_DIR, "--prefix", FPrefix}, &output), 0);
    }

    // The menu entry names a program and an icon that the package installs, and the
    // AppStream data launches that entry.
    void entryNamesWhatIsInstalled()
    {
        const QString entry = installed(QStringLiteral("share/applications/org.brenlow.Indexer.desktop"));
        QVERIFY(QFile::exists(entry));
        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(QStringLiteral("Desktop Entry"));
        const QString program = desktop.value(QStringLiteral("Exec")).toString();
        QVERIFY(QFileInfo(installed(QStringLiteral("bin/") + program)).isExecutable());
        const QString icon = desktop.value(QStringLiteral("Icon")).toString();
        QVERIFY(QFile::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
        for (int size : {16, 32, 48, 256})
            QVERIFY2(QFile::exists(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon))),
                     qPrintable(QString::number(size)));

        QFile metainfo(installed(QStringLiteral("share/metainfo/org.brenlow.Indexer.metainfo.xml")));
        QVERIFY(metainfo.open(QIODevice::ReadOnly));
        QVERIFY(metainfo.readAll().contains("<launchable type=\"desktop-id\">org.brenlow.Indexer.desktop</launchable>"));
    }

    // What Debian asks of a package's documents: a machine-readable copyright file that
    // names the licence and points to the system's copy, a changelog and a manual page,
    // both compressed. lintian checks the package itself (scripts/check-package).
    void debianDocumentsAreInstalled()
    {
        QFile copyright(installed(QStringLiteral("share/doc/brenlow-indexer/copyright")));
        QVERIFY(copyright.open(QIODevice::ReadOnly));
        const QByteArray text = copyright.readAll();
        QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
        QVERIFY(text.contains("License: GPL-3.0+"));
        QVERIFY(text.contains("/usr/share/common-licenses/GPL-3"));
        QVERIFY(text.contains("Upstream-Contact: ") && text.contains("@"));
        for (const char *file : {"share/doc/brenlow-indexer/changelog.gz", "share/man/man1/Brenlow.1.gz"}) {
            QFile gz(installed(QString::fromLatin1(file)));
            QVERIFY2(gz.open(QIODevice::ReadOnly), file);
            QVERIFY2(gz.read(2) == QByteArray("\x1f\x8b"), file); // gzip
        }
    }

    void validatorsAcceptTheInstalledFiles_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("file");
        QTest::newRow("menu entry") << "desktop-file-validate" << QStringList()
                                    << "share/applications/org.brenlow.Indexer.desktop";
        // As the validator runs by default, with the network: every address in the data
        // must answer.
        QTest::newRow("AppStream data") << "appstreamcli" << QStringList{"validate"}
                                        << "share/metainfo/org.brenlow.Indexer.metainfo.xml";
    }
    void validatorsAcceptTheInstalledFiles()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, options);
        QFETCH(QString, file);
        const QString path = QStandardPaths::findExecutable(tool);
        if (path.isEmpty())
            QSKIP("the validators are installed by scripts/install-deps");
        QString output;
        const int code = run(path, options << installed(file), &output);
        QVERIFY2(code == 0, qPrintable(output));
    }

    // Started as from the menu, with every folder it could write to inside a temporary
    // home: it shows its window and finds the help page in share/brenlow-indexer.
    void installedProgramShowsItsWindowAndFindsItsHelp()
    {
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral(".local/state")));
        env.insert(QStringLiteral("TMPDIR"), home.filePath(QStringLiteral("tmp")));
        QDir().mkpath(home.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("BRENLOW_REPORT_SHOWN"), QStringLiteral("1"));

        QString output;
        const int code = run(installed(QStringLiteral("bin/Brenlow")), {}, &output, env);
        const QString page = QFileInfo(installed(QStringLiteral("share/brenlow-indexer/Brenlow.html"))).canonicalFilePath();
        QVERIFY(!page.isEmpty());
        // The report's line, among the platform's notes on standard error: the window shown
        // and, last, the help page.
        QStringList report;
        for (const QString &line : output.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("shown\t")) || line.startsWith(QLatin1String("not shown\t")))
                report = line.split(QLatin1Char('\t'));
        QVERIFY2(report.size() == 9, qPrintable(output));
        QCOMPARE(report[0], QStringLiteral("shown"));
        QCOMPARE(report[8], page);
        QCOMPARE(code, 0);
        // Its application folder was made in the temporary home.
        QVERIFY(QFileInfo(home.filePath(QStringLiteral(".local/share/Brenlow Indexer"))).isDir());
    }
};

QTEST_GUILESS_MAIN(TestInstalledProgram)
#include "TestInstalledProgram.moc"
