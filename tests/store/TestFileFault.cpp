/*
 * Checks how a TFileFault (what, file, why, safe, to-do) is put into words by wordFileFault in its
 * three shapes, and that AtomicFile::EWriteError and EStoreError expose the same words through
 * told() and the fault itself through fileFault(). Parts left empty drop out of the text together
 * with their joining punctuation, and each case lays out which words remain.
 */
#include "store/files/AtomicFile.h"
#include "store/files/FileFault.h"
#include "store/files/StoreError.h"

#include <QDir>
#include <QTest>

// Needed so TFaultShape can serve as a QTest data column.
Q_DECLARE_METATYPE(TFaultShape)

// A file fault put into words: every shape the indexer reads, with the parts a store
// leaves out, and the error that carries the fault saying the same words.
class TestFileFault : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordsEachShape_data()
    {
        QTest::addColumn<TFaultShape>("shape");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("safe");
        QTest::addColumn<QString>("toDo");
        QTest::addColumn<QString>("told");
        const QString file = QStringLiteral("XY210305");
        const QString safe = QStringLiteral("Your records are kept");
        const QString toDo = QStringLiteral("free some space and press Ctrl+S");
        const QString what = QStringLiteral("Could not save");

        QTest::newRow("dash, whole") << TFaultShape::Dash << what << file << safe << toDo
                                     << "Could not save XY210305 — the disk is full. Your records are kept; "
                                        "free some space and press Ctrl+S.";
        QTest::newRow("dash, nothing to do") << TFaultShape::Dash << what << file << safe << QString()
                                             << "Could not save XY210305 — the disk is full. Your records are kept.";
        QTest::newRow("dash, nothing safe") << TFaultShape::Dash << what << file << QString() << toDo
                                            << "Could not save XY210305 — the disk is full. "
                                               "free some space and press Ctrl+S.";
        // With no file, only one space is left before the dash.
        QTest::newRow("dash, why alone") << TFaultShape::Dash << what << QString() << QString() << QString()
                                         << "Could not save — the disk is full.";
        QTest::newRow("paragraph, whole") << TFaultShape::Paragraph << what << file << safe << toDo
                                          << "Could not save XY210305: the disk is full\n\nYour records are kept; "
                                             "free some space and press Ctrl+S.";
        QTest::newRow("paragraph, no file, nothing to do")
            << TFaultShape::Paragraph << what << QString() << safe << QString()
            << "Could not save: the disk is full\n\nYour records are kept.";
        QTest::newRow("paragraph, why alone") << TFaultShape::Paragraph << what << file << QString() << QString()
                                              << "Could not save XY210305: the disk is full";
        QTest::newRow("status, what to do first, the file last")
            << TFaultShape::Status << QStringLiteral("The journal") << QStringLiteral("/data/XY210305.jnl")
            << QStringLiteral("your last change is kept in memory")
            << QStringLiteral("free some space")
            << "Not yet safe on disk: the disk is full. Free some space: your last change is kept in memory. "
               "(The journal /data/XY210305.jnl could not be written.)";
    }
    void wordsEachShape()
    {
        QFETCH(TFaultShape, shape);
        QFETCH(QString, what);
        QFETCH(QString, file);
        QFETCH(QString, safe);
        QFETCH(QString, toDo);
        QFETCH(QString, told);
        const TFileFault fault{what, file, QStringLiteral("the disk is full"), safe, toDo};
        QCOMPARE(wordFileFault(fault, shape), told);
    }

    // A file the system could not write, with and without its cause, and with what is
    // kept after it (the window's place when the settings cannot be written at close).
    void wordsAWriteFault_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QString>("safe");
        QTest::addColumn<QString>("told");
        // The expected text uses the path in native separators, so the words differ by platform.
        const QString file = QDir::toNativeSeparators(QStringLiteral("/data/Brenlow.ini"));
        const QString kept = QStringLiteral("Your records are not affected");

        QTest::newRow("with the cause") << QStringLiteral("No space left on device") << QString()
                                        << "Unable to write to " + file + ": No space left on device";
        QTest::newRow("the file alone") << QString() << QString() << "Unable to write to " + file;
        QTest::newRow("the file, then what is kept") << QString() << kept
                                                     << "Unable to write to " + file + "\n\nYour records are not affected.";
    }
    void wordsAWriteFault()
    {
        QFETCH(QString, why);
        QFETCH(QString, safe);
        QFETCH(QString, told);
        // The test sets Safe afterwards, and it comes out as a second paragraph with a full stop
        // added.
        TFileFault fault = writeFault(QStringLiteral("/data/Brenlow.ini"), why);
        fault.Safe = safe;
        QCOMPARE(wordFileFault(fault, TFaultShape::Paragraph), told);
    }

    // A failed write keeps the system's words in its message, for the crash report,
    // while the indexer reads why and what to do; a writer that names the file alone
    // (the settings file) changes the message, not what the indexer reads.
    void aWriteErrorTellsWhyAndWhatToDo()
    {
        const QString file = QDir::toNativeSeparators(QStringLiteral("/data/Brenlow.ini"));
        const AtomicFile::EWriteError error(QStringLiteral("/data/Brenlow.ini"), AtomicFile::TFault::DiskFull,
                                            QStringLiteral("No space left on device"));
        // message() keeps the system's text; told() instead words the DiskFull fault with its own
        // why and to-do.
        QCOMPARE(error.message(), "Unable to write to " + file + ": No space left on device");
        QCOMPARE(error.told(), "Unable to write to " + file + " — the disk is full. Free some space.");
        QVERIFY(error.fileFault().has_value());
        QCOMPARE(error.fileFault()->File, file);

        // Only the message loses the system text; told(), fault() and path() must stay as they
        // were.
        const AtomicFile::EWriteError plain = error.withoutSystemText();
        QCOMPARE(plain.message(), "Unable to write to " + file);
        QCOMPARE(plain.told(), error.told());
        QCOMPARE(plain.fault(), AtomicFile::TFault::DiskFull);
        QCOMPARE(plain.path(), error.path());
    }

    void anErrorCarriesItsFaultAndItsWords()
    {
        const TFileFault fault{QStringLiteral("Could not write the index file"), QStringLiteral("XY210305.txt"),
                               QStringLiteral("the disk is full"), QStringLiteral("Your records are saved"),
                               QStringLiteral("free some space")};
        try {
            // Thrown and caught by reference, so the fault and the words must survive the throw.
            throw EStoreError(fault, TFaultShape::Dash);
        } catch (const EStoreError &error) {
            QCOMPARE(error.message(), wordFileFault(fault, TFaultShape::Dash));
            // what() must give the same text as message().
            QCOMPARE(QString::fromStdString(error.what()), error.message());
            QVERIFY(error.fileFault().has_value());
            QCOMPARE(error.fileFault()->File, fault.File);
            QCOMPARE(error.fileFault()->ToDo, fault.ToDo);
            QCOMPARE(error.told(), error.message());
        }
        // An error that is not a file fault carries none.
        const EStoreError other(QStringLiteral("not a working file"));
        QVERIFY(!other.fileFault().has_value());
        QCOMPARE(other.told(), other.message());
    }
};

QTEST_GUILESS_MAIN(TestFileFault)
#include "TestFileFault.moc"
