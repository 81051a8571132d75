/*
 * Qt Test cases built on TIssueWindow, which writes stored issue files, shows the main window and
 * scripts the answers to its messages through Asker. The cases check which stored issue opens at
 * start and when the obituary year-range editor is shown. They also check what closing leaves
 * behind: the unsent .txt index file and the FormLeft setting, or, on a refused close, the
 * unchanged settings and no index file.
 */
#include "IssueWindow.h"

// Starting with the stored issue and closing the window: the issue is finished with its
// index text file, and a record that fails its checks keeps the window open.
class TestMainFormClose : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code is handed to TIssueWindow; only the two-letter code opens the stored CD190201.cds3
    // issue, while one or three letters leave the table inactive with no names shown.
    void startOpensTheStoredIssue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opened");
        QTest::newRow("two letters") << "CD" << true;
        QTest::newRow("one letter") << "C" << false;
        QTest::newRow("three letters") << "CDE" << false;
    }
    void startOpensTheStoredIssue()
    {
        QFETCH(QString, code);
        QFETCH(bool, opened);
        TIssueWindow w(code);
        w.writeIssue(QStringLiteral("CD190201.cds3"), {QStringLiteral("SMITH, John")});
        w.show();
        QCOMPARE(w.table().Active(), opened);
        QCOMPARE(w.names(), opened ? QStringList{QStringLiteral("SMITH, John")} : QStringList());
    }

    void firstRecordAnObituaryShowsItsRangeAtStart_data()
    {
        QTest::addColumn<QString>("noticeType");
        QTest::addColumn<bool>("shown");
        QTest::newRow("obituary") << "O" << true;
        QTest::newRow("death notice") << "D" << false;
    }
    void firstRecordAnObituaryShowsItsRangeAtStart()
    {
        QFETCH(QString, noticeType);
        QFETCH(bool, shown);
        TIssueWindow w;
        // The stored issue holds one record, of the row's notice type; only "O" shows the
        // year-range editor.
        w.writeIssue(QStringLiteral("CD190201.cds3"), {QStringLiteral("SMITH, John")}, {noticeType});
        w.show();
        QCOMPARE(!w.child("ObitRangeEdit")->isHidden(), shown);
    }

    // Writing the text file reads every record; the year-range editor stays as the
    // current record wants it, whatever the other records want.
    void theTextFileLeavesTheRangeAsTheCurrentRecordWants_data()
    {
        QTest::addColumn<QStringList>("noticeTypes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("obituary first") << QStringList{"O", "D", "D"} << true;
        QTest::newRow("obituary after") << QStringList{"D", "O", "D"} << false;
    }
    void theTextFileLeavesTheRangeAsTheCurrentRecordWants()
    {
        QFETCH(QStringList, noticeTypes);
        QFETCH(bool, shown);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob", "CLARK, Cy"}, noticeTypes);
        w.show();
        // Ctrl+S writes the text file, then PageDown moves to the second record, whose notice type
        // alone decides the editor's visibility. In "obituary after", the first record "D" hides
        // it and the second record "O" shows it.
        w.key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFileInfo::exists(w.unsentFile(QStringLiteral("CD190201.txt"))));
        QCOMPARE(!w.child("ObitRangeEdit")->isHidden(), shown);
        w.key(Qt::Key_PageDown);
        QCOMPARE(!w.child("ObitRangeEdit")->isHidden(), noticeTypes[1] == "O");
    }

    // Closing writes the index file even though nothing was edited, then deactivates the table and
    // stores the window's position in the settings.
    void closingAnUnchangedIssueStillWritesItsIndexFile()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {QStringLiteral("SMITH, John")});
        TBrenlowMainForm &window = w.show();
        QVERIFY(!QFileInfo::exists(w.unsentFile(QStringLiteral("CD190201.txt"))));
        QVERIFY(window.close());
        QVERIFY(QFileInfo::exists(w.unsentFile(QStringLiteral("CD190201.txt"))));
        QVERIFY(!w.table().Active());
        QVERIFY(w.Fixture.settingsText().contains(QStringLiteral("FormLeft=")));
    }

    void failingRecordKeepsTheWindowOpenAndWritesNoKey_data()
    {
        // false: the inserted record is left with a blank name and refused outright; true: a
        // lower-case surname raises a question answered No.
        QTest::addColumn<bool>("question"); // refused by a question answered No, or by a refusal
        QTest::newRow("blank name refused") << false;
        QTest::newRow("lower-case surname answered No") << true;
    }
    void failingRecordKeepsTheWindowOpenAndWritesNoKey()
    {
        QFETCH(bool, question);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {QStringLiteral("SMITH, John")});
        TBrenlowMainForm &window = w.show();
        const QString before = w.Fixture.settingsText();
        w.click(QStringLiteral("InsertButton"));
        if (question) {
            w.type(QStringLiteral("Smith, Mary"));
            w.Asker.answer(false);
        }
        // Moving the focus away lets the close attempt show that the focus returns to the name
        // editor.
        w.focus(w.child("AtLocnEdit"));
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(w.Asker.Shown.size(), 1);
        QCOMPARE(w.Asker.Shown.first().Kind, question ? TScriptedAsker::Question : TScriptedAsker::Refusal);
        QCOMPARE(w.focused(), w.child("FullNameEdit"));
        QVERIFY(w.table().Active());
        // Two records: the stored one and the inserted one that was not posted.
        QCOMPARE(w.table().RecordCount(), 2);
        // The settings text is compared with the copy taken before the close attempt, so a refused
        // close must not write the window's position.
        QCOMPARE(w.Fixture.settingsText(), before);
        QVERIFY(!QFileInfo::exists(w.unsentFile(QStringLiteral("CD190201.txt"))));

        // Corrected, the record is posted and the window closes.
        w.focus(w.child("FullNameEdit"));
        // Ctrl+A selects the whole name so the typed text replaces it.
        QTest::keyClick(w.focused(), Qt::Key_A, Qt::ControlModifier);
        w.type(QStringLiteral("JONES, Mary"));
        w.Asker.clear();
        // DefaultAnswer true answers Yes to every question asked from here on, after the earlier
        // messages are cleared.
        w.Asker.DefaultAnswer = true; // yes, the death was on the day of the issue
        const bool closed = window.close();
        // On failure the message lists every shown message, then the name editor's text.
        QVERIFY2(closed, qPrintable(w.Asker.messages().join(QLatin1Char('|')) + w.edit("FullNameEdit")->text()));
        QVERIFY(QFileInfo::exists(w.unsentFile(QStringLiteral("CD190201.txt"))));
        QVERIFY(w.Fixture.settingsText().contains(QStringLiteral("FormLeft=")));
    }
};

// QTEST_MAIN supplies main, and the .moc include serves the Q_OBJECT class declared in this file.
QTEST_MAIN(TestMainFormClose)
#include "TestMainFormClose.moc"
