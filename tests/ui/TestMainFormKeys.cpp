#include "IssueWindow.h"
#include "RealBoxes.h"

#include <QLabel>

// The window's shortcuts through the real message boxes: each key acts once, whatever
// questions its action raises, and every question has the safe answer focused.
class TestMainFormKeys : public QObject
{
    Q_OBJECT

    // The window with the real message boxes: no scripted asker, so no scripted delete.
    static void useRealBoxes(TIssueWindow &w) { w.Fixture.Seams.Asker = nullptr; }
    // A key's questions are all asked, each in its own modal loop, before the key's
    // handler returns; one that work left queued would raise comes up here, while the
    // boxes' answerer still runs, and is counted.
    static void waitForMoreBoxes()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    // The question names the record, and each of its buttons answers its key, with or
    // without Alt; Cancel holds the focus.
    void ctrlYAsksOnceAndDeletesOne_data()
    {
        QTest::addColumn<int>("key"); // 0: a click on OK
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("left");
        const QStringList deleted{"ADAMS, Ann", "CLARK, Cy"};
        const QStringList kept{"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"};
        QTest::newRow("OK clicked deletes one") << 0 << int(Qt::NoModifier) << deleted;
        QTest::newRow("O deletes one") << int(Qt::Key_O) << int(Qt::NoModifier) << deleted;
        QTest::newRow("Alt+O deletes one") << int(Qt::Key_O) << int(Qt::AltModifier) << deleted;
        QTest::newRow("Return keeps it") << int(Qt::Key_Return) << int(Qt::NoModifier) << kept;
        QTest::newRow("C keeps it") << int(Qt::Key_C) << int(Qt::NoModifier) << kept;
        QTest::newRow("Alt+C keeps it") << int(Qt::Key_C) << int(Qt::AltModifier) << kept;
    }
    void ctrlYAsksOnceAndDeletesOne()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, left);
        TIssueWindow w;
        useRealBoxes(w);
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"});
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.key(Qt::Key_PageDown);
        TRealBoxes boxes;
        if (key == 0)
            boxes.click(QMessageBox::Ok);
        else
            boxes.press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        w.key(Qt::Key_Y, Qt::ControlModifier);
        waitForMoreBoxes();
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].Text, QStringLiteral("Delete the record of BROWN, Bob?"));
        QCOMPARE(boxes.Shown[0].Focused, QStringLiteral("Cancel"));
        QCOMPARE(w.names(), left);
    }

    // A post that raises a question: the key's action asks once, Return answers No, and
    // the action does not take place.
    void questionsRaisedByAKeyAreAskedOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+N") << int(Qt::Key_N);
        QTest::newRow("Ctrl+S") << int(Qt::Key_S);
        QTest::newRow("Page Up") << int(Qt::Key_PageUp);
    }
    void questionsRaisedByAKeyAreAskedOnce()
    {
        QFETCH(int, key);
        TIssueWindow w;
        useRealBoxes(w);
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("Smith, Mary")); // a surname not in capitals: a question
        TRealBoxes boxes;
        w.key(Qt::Key(key), key == Qt::Key_PageUp ? Qt::NoModifier : Qt::ControlModifier);
        waitForMoreBoxes();
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].Focused, QStringLiteral("No"));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "Smith, Mary"}));
        QVERIFY(!QFileInfo::exists(w.unsentFile("CD190201.txt")));
    }

    void f1OpensTheHelpPageOnce()
    {
        TIssueWindow w;
        QDir().mkpath(w.Fixture.Services.path("bin"));
        QFile page(w.Fixture.Services.path("bin/Brenlow.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.close();
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.key(Qt::Key_F1);
        QCOMPARE(w.Fixture.Services.Opened, QStringList{w.Fixture.Services.path("bin/Brenlow.html")});
    }

    // A date step whose issue change raises a question: asked once, Return answers
    // No, and the issue date names the issue still open.
    void aDateStepAsksOnce()
    {
        TIssueWindow w;
        useRealBoxes(w);
        w.show();
        w.click(QStringLiteral("InsertButton"));
        w.type(QStringLiteral("Smith, Mary"));
        w.focus(w.picker("IssuePicker"));
        TRealBoxes boxes;
        w.key(Qt::Key_Right, Qt::AltModifier);
        waitForMoreBoxes();
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].Focused, QStringLiteral("No"));
        QCOMPARE(w.picker("IssuePicker")->date(), QDate(2019, 2, 1));
        QCOMPARE(w.Fixture.DataModule->IssueDate(), QDate(2019, 2, 1)); // the old issue is still the stored one
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
    }

    // Ctrl+Z puts the record deleted last back in its place; in an editor with typing
    // to undo it is the editor's own undo.
    void ctrlZBringsBackTheDeletedRecord()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"});
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.key(Qt::Key_PageDown);
        w.DeleteAnswers = {true};
        w.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "CLARK, Cy"}));
        QCOMPARE(w.child<QLabel>("StatusNote")->text(), QStringLiteral("Deleted BROWN, Bob — Ctrl+Z brings it back"));

        w.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"}));
        QCOMPARE(w.table().RecNo(), 2);
        QCOMPARE(w.edit("FullNameEdit")->text(), QStringLiteral("BROWN, Bob"));
        // Nothing more to bring back: the key goes to the editor.
        w.key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.names().size(), 3);

        // The restored record is a change: finishing saves it.
        w.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.child<QLabel>("StatusNote")->text(),
                 QStringLiteral("CD190201: 3 records saved, index file CD190201.txt written to %1")
                     .arg(QDir::toNativeSeparators(w.unsentDir())));
        QVERIFY(w.Asker.messages().isEmpty());
    }

    void ctrlSSaysWhatItWrote()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.show();
        w.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(w.child<QLabel>("StatusNote")->text(),
                 QStringLiteral("CD190201: index file CD190201.txt written to %1").arg(QDir::toNativeSeparators(w.unsentDir())));
    }
};

QTEST_MAIN(TestMainFormKeys)
#include "TestMainFormKeys.moc"
