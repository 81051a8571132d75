/*
 * Tests TCrashReporter::guard, which runs a handler and returns false when it throws. A silent
 * abort ends the handler with nothing shown or saved, while any other exception goes to the ask
 * seam and is written to a report in a temporary folder, followed by the chosen restart or close.
 * The seams installed in init log what was asked, the restarts and the close codes into the
 * fields, and each test starts from an empty report folder. The last tests drive the real crash
 * dialog and a real main window through answerModal.
 */
#include "ModalAnswer.h"
#include "WindowFixture.h"

#include "store/files/Abort.h"
#include "store/files/StoreError.h"
#include "ui/dialogs/CrashDialog.h"
#include "ui/program/CrashReporter.h"
#include "ui/dialogs/OptsForm.h"
#include "store/files/AtomicFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cerrno>

class TestCrashReporter : public QObject
{
    Q_OBJECT

    QTemporaryDir FReports;
    // Message and details of each ask, two entries per error shown, in order.
    QStringList FAsked;
    // The choice the ask seam returns; the data-driven test sets it for each row.
    TCrashChoice FChoice = TCrashChoice::Continue;
    // Exit codes passed to the close seam, in order.
    QList<int> FClosed;
    // Number of calls to the restart seam.
    int FRestarted = 0;

    // Without QDir::Hidden, hidden files are not listed here.
    QStringList reportFiles() const { return QDir(FReports.path()).entryList(QDir::Files); }

private Q_SLOTS:
    // Runs before each test: it clears the logs and removes leftover reports so counts start at
    // zero, then reinstalls the seams, because dialogShowsDetailsAndContinues replaces them.
    void init()
    {
        FAsked.clear();
        FClosed.clear();
        FRestarted = 0;
        FChoice = TCrashChoice::Continue;
        for (const QString &name : reportFiles())
            QFile::remove(QDir(FReports.path()).filePath(name));
        TCrashReporter &r = TCrashReporter::instance();
        r.setReportDir(FReports.path());
        r.setSeams({[this](const QString &message, const QString &details) {
                        FAsked << message << details;
                        return FChoice;
                    },
                    [this] { ++FRestarted; }, [this](int code) { FClosed << code; }});
    }
    // Clears the seams after the last test, so the singleton keeps no lambdas holding this
    // object's pointer.
    void cleanupTestCase() { TCrashReporter::instance().setSeams({}); }

    void silentAbortEndsAHandlerQuietly()
    {
        bool after = false;
        // The lambda throws before setting after, so after staying false shows nothing past the
        // throw ran.
        QVERIFY(!TCrashReporter::guard("posting", [&] {
            throw EAbort();
            after = true;
        }));
        QVERIFY(!after);
        QVERIFY(FAsked.isEmpty());
        QVERIFY(reportFiles().isEmpty());
        // A handler that returns normally makes guard return true.
        QVERIFY(TCrashReporter::guard("nothing wrong", [] {}));
    }

    void errorIsShownAndReported_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("closed");
        QTest::addColumn<int>("restarted");
        // Continue neither closes nor restarts; Restart calls the restart seam once and closes
        // with 0; Close closes with 1.
        QTest::newRow("Continue") << int(TCrashChoice::Continue) << QList<int>() << 0;
        QTest::newRow("Restart") << int(TCrashChoice::Restart) << QList<int>{0} << 1;
        QTest::newRow("Close") << int(TCrashChoice::Close) << QList<int>{1} << 0;
    }
    void errorIsShownAndReported()
    {
        QFETCH(int, choice);
        QFETCH(QList<int>, closed);
        QFETCH(int, restarted);
        FChoice = TCrashChoice(choice);
        QVERIFY(!TCrashReporter::guard("saving the issue", [] {
            throw EStoreError(QStringLiteral("Unable to write to /x/Brenlow.ini"));
        }));
        // Two entries: the fixed message first, then the details holding the exception's text.
        QCOMPARE(FAsked.size(), 2);
        QCOMPARE(FAsked[0], QStringLiteral("An error occurred in the application."));
        QVERIFY(FAsked[1].contains("Unable to write to /x/Brenlow.ini"));
        QCOMPARE(FClosed, closed);
        QCOMPARE(FRestarted, restarted);

        QCOMPARE(reportFiles().size(), 1);
        QFile report(QDir(FReports.path()).filePath(reportFiles().first()));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(report.readAll());
        // The report carries the time, the version, the error text and the activity name passed to
        // guard.
        for (const char *part : {"Time: ", "Version: ", "Error: Unable to write to /x/Brenlow.ini", "While: saving the issue"})
            QVERIFY2(text.contains(QLatin1String(part)), part);
    }

    // A report that cannot be written (the disk full part way through it) leaves no
    // part of a report behind; the error is shown all the same, naming no report file.
    void aReportThatCannotBeWrittenStillShowsTheError()
    {
        {
            // Makes writes into the reports folder fail with ENOSPC while full is in scope; the
            // inner block ends the fault before the checks run.
            AtomicFile::TScopedFault full({AtomicFile::TStep::Write, ENOSPC, 20, FReports.path()});
            QVERIFY(!TCrashReporter::guard("saving the issue", [] { throw std::runtime_error("plain failure"); }));
        }
        QCOMPARE(FAsked.size(), 2);
        QVERIFY(FAsked[1].contains("plain failure"));
        QVERIFY2(!FAsked[1].contains("bug report was saved"), qPrintable(FAsked[1]));
        // Hidden is included so a hidden leftover of the failed write would also be found.
        QVERIFY(QDir(FReports.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void anyExceptionIsCaught()
    {
        QVERIFY(!TCrashReporter::guard("a", [] { throw std::runtime_error("plain failure"); }));
        // A thrown int carries no message, so its details must read Unknown error.
        QVERIFY(!TCrashReporter::guard("b", [] { throw 42; }));
        // Each error adds a message and its details, so two errors give four entries and two
        // reports.
        QCOMPARE(FAsked.size(), 4);
        QVERIFY(FAsked[1].contains("plain failure"));
        QVERIFY(FAsked[3].contains("Unknown error"));
        QCOMPARE(reportFiles().size(), 2);
    }

    // The real dialog: details on request, Continue leaves the program working.
    void dialogShowsDetailsAndContinues()
    {
        // With no ask seam the real TCrashDialog is shown, which the answerer below handles; init
        // restores the logging seam for the next test.
        TCrashReporter::instance().setSeams({{}, [this] { ++FRestarted; }, [this](int code) { FClosed << code; }});
        QString shownMessage;
        bool detailsHidden = false, detailsShown = false;
        // The answer is queued before guard runs, because the dialog's modal loop blocks until the
        // dialog closes.
        auto answered = answerModal<TCrashDialog>([&](TCrashDialog *d) {
            shownMessage = d->findChild<QLabel *>("CrashMessage")->text();
            auto *details = d->findChild<QPlainTextEdit *>("CrashDetails");
            detailsHidden = details->isHidden();
            QTest::mouseClick(d->findChild<QPushButton *>("DetailsButton"), Qt::LeftButton);
            // Details must be hidden before the Details click and show the exception's text after
            // it.
            detailsShown = !details->isHidden() && details->toPlainText().contains("disk full");
            QTest::mouseClick(d->findChild<QPushButton *>("ContinueButton"), Qt::LeftButton);
        });
        QVERIFY(!TCrashReporter::guard("saving", [] { throw EStoreError(QStringLiteral("disk full")); }));
        // The dialog closed inside guard, so the flag is already true without waiting.
        QVERIFY(*answered);
        QCOMPARE(shownMessage, QStringLiteral("An error occurred in the application."));
        QVERIFY(detailsHidden);
        QVERIFY(detailsShown);
        // Continue calls neither the close seam nor the restart seam.
        QVERIFY(FClosed.isEmpty());
        QCOMPARE(FRestarted, 0);
    }

    // A settings file that cannot be written, met in a real handler of the main window:
    // no fault of the program, so the indexer reads it in a plain error box (the real
    // one here), not in the crash dialog, no bug report is made and the window goes on.
    void settingsFaultInAWindowHandlerIsToldPlainly()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        // Removing the settings file and the whole application folder lets the plain file below
        // take the folder's path.
        QFile::remove(f.DataModule->IniFileName());
        QDir(f.DataModule->AppDataDir()).removeRecursively();
        // A plain file where the application folder was: no settings write can succeed.
        {
            QFile file(f.DataModule->AppDataDir());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Accepting the options dialog with a changed name makes the window write its settings,
        // which then fails.
        auto answered = answerModal<TOptionsDialog>([](TOptionsDialog *d) {
            d->findChild<QLineEdit *>("NameEdit")->setText(QStringLiteral("New Name"));
            d->accept();
        });
        // The error box follows the options dialog; each answerer waits for its own kind.
        QString told;
        // A second answerer for the error box; each polls for its own dialog type, so neither
        // answers the other's dialog.
        auto acknowledged = answerModal<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // The options dialog is opened through the window's own button, so the failure arises
        // inside a real handler.
        QTest::mouseClick(f.child("OptsButton"), Qt::LeftButton);
        // QTRY_VERIFY keeps processing events until each answerer has fired.
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(*acknowledged);
        QVERIFY2(told.contains("Unable to write to"), qPrintable(told));
        // The ask seam was never called and no report was written: a settings fault does not go to
        // the crash reporter.
        QVERIFY(FAsked.isEmpty());
        QVERIFY(reportFiles().isEmpty());
        QVERIFY(w.isVisible());
        // Removes the plain file that took the application folder's path.
        QFile::remove(f.DataModule->AppDataDir());
    }
};

QTEST_MAIN(TestCrashReporter)
#include "TestCrashReporter.moc"
