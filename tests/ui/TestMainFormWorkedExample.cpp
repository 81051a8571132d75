/*
 * Keys a four-record sample issue into an issue window using only the keyboard, then saves it and
 * compares the created text file byte for byte. Helpers press Tab a given number of times, type
 * text, and check which editor has focus, so a wrong tab order fails at the field where it goes
 * wrong. The expected file shows how each typed value is rewritten: the name spacing is
 * normalised, dates and ages are formatted, and the previous name becomes a record of its own.
 */
#include "IssueWindow.h"

#include <QFile>

// The indexer keys the four records of a sample issue into the window, with the keyboard
// only, and creates the text file.
class TestMainFormWorkedExample : public QObject
{
    Q_OBJECT

private:
    // Points at the window of the running test so the helpers can reach it; it is set at the start
    // of the test.
    TIssueWindow *W = nullptr;

    void tab(int times = 1)
    {
        for (int i = 0; i < times; ++i)
            W->key(Qt::Key_Tab);
    }
    void type(const char *text) { W->type(QString::fromUtf8(text)); }
    void field(const char *editor)
    {
        // Checking the focused editor after a run of tabs pins the tab order. A change to that
        // order shows up here instead of as wrong text in the file.
        QCOMPARE(W->focused()->objectName(), QString::fromLatin1(editor));
    }

private Q_SLOTS:
    void keyingTheSampleIssueGivesItsTextFile()
    {
        // The issue is opened with code XY and date 05/03/2021. Together these give the file name
        // XY210305.txt and the 2021-03-05 in the file header.
        TIssueWindow w(QStringLiteral("XY"), QStringLiteral("05/03/2021"), "NewNotice=1\n");
        W = &w;
        // Any question asked during keying is answered yes, and the check on messages at the end
        // requires that none was shown.
        w.Asker.DefaultAnswer = true;
        w.show();
        field("NewspaperEdit");

        // Ctrl+N puts each new record in front of the current one, so the records are
        // keyed from the last to the first.
        w.key(Qt::Key_N, Qt::ControlModifier);
        field("FullNameEdit");
        type("GRANT, Lily");
        tab();
        field("DatePicker");
        type("01"); // over the selected day of the issue date
        tab(6);
        field("BirthLocnEdit");
        type("Hillcrest");
        tab();
        type("6");
        tab();
        field("AgeCombo");
        // The "m" typed into AgeCombo after the age 6 comes out as "(6m)".
        type("m");

        w.key(Qt::Key_N, Qt::ControlModifier);
        field("FullNameEdit");
        type("EVANS, Ruth");
        tab(2);
        field("DateCombo");
        // In the output this record carries the obituary range 1931-2021 where the others carry a
        // date.
        type("p");
        tab(4);
        field("BirthDateEdit");
        type("1931");
        tab(2);
        type("89");
        tab(2);
        field("NoticeTypeCombo");
        type("o");
        tab();
        field("ObitRangeEdit");
        type("1931-2021");

        w.key(Qt::Key_N, Qt::ControlModifier);
        // The missing space after the comma is added, giving "DOYLE, Margaret" in the file.
        type("DOYLE,Margaret");
        tab();
        type("08");
        tab();
        // This "f" goes into DateCombo, the field after DatePicker, and shows in the file as the F
        // after 08MAR2021.
        type("f");
        tab(2);
        field("LateOfLocnEdit");
        type("Riverton");
        tab();
        type("Lakeside");
        tab(3);
        field("AgeEdit");
        // "C90" is written as "(c90)".
        type("C90");
        tab(2);
        type("f");
        tab();
        field("PrevName1Edit");
        // The previous name becomes its own record, "BROWN, Margaret", which refers back to DOYLE.
        type("BROWN, Margaret");
        tab(4);
        field("ToBeCheckedBox");
        w.key(Qt::Key_Space);

        w.key(Qt::Key_N, Qt::ControlModifier);
        type("CARTER, Thomas Edward");
        tab();
        type("02");
        tab(2);
        field("AtLocnEdit");
        type("General Hospital");
        tab();
        type("Springvale");
        tab(2);
        // The birth date "12/7/1935" is written as "12 Jul 1935".
        type("12/7/1935");
        tab();
        type("Millbrook");
        tab();
        type("85");
        tab(6);
        field("NewNoticeBox");
        w.key(Qt::Key_Space);

        // Ctrl+S saves the issue. The window is then expected to have opened the unsent folder
        // exactly once and written the file there.
        w.key(Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(w.Asker.messages(), QStringList());
        QCOMPARE(w.Fixture.Services.Opened, QStringList{w.unsentDir()});
        QFile file(w.unsentFile(QStringLiteral("XY210305.txt")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The records appear first to last, CARTER to GRANT, in the reverse of the keying order.
        // Each line ends in CRLF and is followed by a blank line.
        const QByteArray expected = "!QVv7.0 XY 2021-03-05 Sample Indexer\r\n\r\n"
                                    "CARTER, Thomas Edward;02MAR2021;(85);D;at General Hospital, late of Springvale "
                                    "(born 12 Jul 1935 Millbrook);Y\r\n\r\n"
                                    "DOYLE, Margaret;08MAR2021F;(c90);F;late of Riverton, formerly of Lakeside, "
                                    "to be checked;\r\n\r\n"
                                    "BROWN, Margaret;;;F;see DOYLE, Margaret;\r\n\r\n"
                                    "EVANS, Ruth;1931-2021;(89);O;(born 1931);\r\n\r\n"
                                    "GRANT, Lily;01MAR2021;(6m);D;(born Hillcrest);\r\n\r\n";
        QCOMPARE(file.readAll(), expected);
    }
};

QTEST_MAIN(TestMainFormWorkedExample)
#include "TestMainFormWorkedExample.moc"
