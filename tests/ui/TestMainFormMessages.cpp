#include "IssueWindow.h"

#include "ui/editors/EditorKeys.h"
#include "ui/editors/TypingHelp.h"
#include "ui/window/StatusMessageArea.h"

#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>

// What the window tells the indexer in its status bar, and how the record editors take
// Enter and Esc: every message can be read whole, the old issue's message goes with it,
// the editors say by their look that no issue is open, and Enter moves on as Tab does.
class TestMainFormMessages : public QObject
{
    Q_OBJECT

    static TStatusMessageArea *line(TIssueWindow &w) { return w.child<TStatusMessageArea>("StatusNote"); }

    // The tool tip the line shows where the pointer rests on it.
    static QString toolTipOf(QWidget *widget)
    {
        QToolTip::hideText();
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
            qWarning("a tool tip stayed on the screen");
        const QPoint at(widget->width() / 2, widget->height() / 2);
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

private Q_SLOTS:
    // Without a hint the line has the whole bar; a message longer than that keeps its
    // beginning and its end, and its whole text is the tool tip. A short one has no tip.
    void aLongMessageIsElidedInTheMiddleAndWholeInItsTip()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.show();
        QStatusBar *bar = w.child<QStatusBar>("StatusBar");
        TStatusMessageArea *note = line(w);
        QVERIFY(!w.child("StatusHint")->isVisible());
        QVERIFY2(note->width() > bar->width() - 30, qPrintable(QString::number(note->width())));

        // A folder deep enough that the message cannot fit the bar.
        const QString deep = w.unsentDir() + QStringLiteral("/Brenlow Files of the Westbury and District Family History Society");
        w.Fixture.DataModule->IniFile()->writeString(QStringLiteral("User"), QStringLiteral("UnsentDir"), deep);
        QDir().mkpath(deep);
        w.key(Qt::Key_S, Qt::ControlModifier);
        const QString whole = QStringLiteral("CD190201: index file CD190201.txt written to %1").arg(QDir::toNativeSeparators(deep));
        QCOMPARE(note->text(), whole);
        QVERIFY(note->isElided());
        const QString shown = note->shownText();
        QVERIFY2(shown.startsWith(QStringLiteral("CD190201: ")) && shown.endsWith(QStringLiteral("History Society")),
                 qPrintable(shown));
        QVERIFY(note->fontMetrics().horizontalAdvance(shown) <= note->contentsRect().width());
        QCOMPARE(toolTipOf(note), whole);

        // A message that fits shows whole, and there is no tip to read.
        note->showMessage(QStringLiteral("CD190201 is still open"));
        QVERIFY(!note->isElided());
        QCOMPARE(note->shownText(), note->text());
        QCOMPARE(toolTipOf(note), QString());
    }

    // The hint takes its part of the bar while the pointer is over a control, and gives
    // it back after.
    void aHintSharesTheBarOnlyWhileItShows()
    {
        TIssueWindow w;
        w.show();
        // Once the passing note of the places and names read has gone.
        QTRY_VERIFY(w.child<TTypingHelp>("TypingHelp")->historyLoaded());
        w.child<QStatusBar>("StatusBar")->clearMessage();
        TStatusMessageArea *note = line(w);
        QWidget *hint = w.child("StatusHint");
        // The pointer starts off every control: on Windows the system's pointer may stand
        // over one where the window appeared.
        QTest::mouseMove(w.child("ItemPanel"), QPoint(2, 2));
        QTRY_VERIFY(!hint->isVisible());
        const int whole = note->width();
        QTest::mouseMove(w.edit("AtLocnEdit"));
        QTRY_VERIFY(hint->isVisible());
        QTRY_VERIFY(note->width() < whole);
        QVERIFY(note->geometry().left() >= hint->geometry().right());
        QTest::mouseMove(w.child("ItemPanel"), QPoint(2, 2));
        QTRY_VERIFY(!hint->isVisible());
        QTRY_COMPARE(note->width(), whole);
    }

    // A message replaced before it was read can be read again: a click on the line
    // shows the last ones, newest first, whole.
    void aClickShowsTheLastMessages()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob"});
        w.show();
        // The earlier issues' history says it is ready on the line too; it comes first, so
        // that the two messages read back are the ones this test makes.
        QTRY_VERIFY(w.child<TTypingHelp>(QStringLiteral("TypingHelp"))->historyLoaded());
        w.focus(w.edit("FullNameEdit"));
        w.DeleteAnswers = {true};
        w.key(Qt::Key_Y, Qt::ControlModifier);
        w.key(Qt::Key_S, Qt::ControlModifier);
        const QString deleted = QStringLiteral("Deleted ADAMS, Ann — Ctrl+Z brings it back");
        const QString saved = QStringLiteral("CD190201: 1 record saved, index file CD190201.txt written to %1")
                                  .arg(QDir::toNativeSeparators(w.unsentDir()));
        TStatusMessageArea *note = line(w);
        QCOMPARE(note->text(), saved);
        QCOMPARE(note->lastMessages().mid(0, 2), QStringList({saved, deleted}));

        QTest::mouseClick(note, Qt::LeftButton);
        QFrame *shown = note->lastMessagesWindow();
        QVERIFY(shown);
        QTRY_VERIFY(shown->isVisible());
        QStringList texts;
        for (const QLabel *label : shown->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.indexOf(saved) >= 0 && texts.indexOf(saved) < texts.indexOf(deleted), qPrintable(texts.join('\n')));
        // Esc closes it.
        QTest::keyClick(shown, Qt::Key_Escape);
        QTRY_VERIFY(!note->lastMessagesWindow());
    }

    // Only the last few are kept, each once.
    void theLineKeepsTheLastFewMessages()
    {
        TStatusMessageArea note;
        for (int i = 1; i <= TStatusMessageArea::KeptMessages + 3; ++i)
            note.showMessage(QStringLiteral("message %1").arg(i));
        note.showMessage(QString()); // cleared: nothing to keep
        note.showMessage(QStringLiteral("message 9"));
        QCOMPARE(note.text(), QStringLiteral("message 9"));
        QCOMPARE(note.lastMessages().size(), TStatusMessageArea::KeptMessages);
        QCOMPARE(note.lastMessages().front(), QStringLiteral("message 9"));
        QCOMPARE(note.lastMessages().count(QStringLiteral("message 9")), 1);
        QCOMPARE(note.lastMessages().back(), QStringLiteral("message 4"));
    }

    // Another issue: what was said of the old one goes from the line.
    void switchingIssueClearsTheOldMessage()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob"});
        w.writeIssue(QStringLiteral("XY190201.cds3"), {"YOUNG, Yvonne"});
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.DeleteAnswers = {true};
        w.key(Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(!line(w)->text().isEmpty());
        w.focus(w.edit("NewspaperEdit"));
        w.edit("NewspaperEdit")->selectAll();
        w.type(QStringLiteral("XY"));
        QCOMPARE(w.names(), QStringList{"YOUNG, Yvonne"});
        QVERIFY2(!line(w)->text().contains(QStringLiteral("ADAMS")), qPrintable(line(w)->text()));
        QVERIFY2(!line(w)->text().contains(QStringLiteral("Ctrl+Z")), qPrintable(line(w)->text()));
    }

    // No issue open: the record editors are disabled and the line says what to type;
    // once the issue opens they can be used.
    void withNoIssueOpenTheEditorsAreDisabled_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("told");
        QTest::newRow("first start") << QString() << "Type the two-letter newspaper code";
        QTest::newRow("one letter stored") << "C" << "Type the two-letter newspaper code";
    }
    void withNoIssueOpenTheEditorsAreDisabled()
    {
        QFETCH(QString, code);
        QFETCH(QString, told);
        TIssueWindow w(code);
        w.show();
        const QStringList editors{"FullNameEdit", "DatePicker", "DateCombo", "AtLocnEdit", "AgeEdit", "AgeCombo",
                                  "NoticeTypeCombo", "PrevName3Edit", "ToBeCheckedBox"};
        for (const QString &name : editors)
            QVERIFY2(!w.child(name)->isEnabled(), qPrintable(name));
        QCOMPARE(line(w)->text(), told);
        // Typing where a record would be reaches nothing.
        w.focus(w.edit("FullNameEdit"));
        QVERIFY(w.focused() != w.edit("FullNameEdit"));

        w.focus(w.edit("NewspaperEdit"));
        w.edit("NewspaperEdit")->selectAll();
        w.type(QStringLiteral("CD"));
        QVERIFY(w.table().Active());
        for (const QString &name : editors)
            QVERIFY2(w.child(name)->isEnabled(), qPrintable(name));
    }

    // Enter moves to the next editor as Tab does, the keypad's too; Shift+Enter to the
    // one before. In an open list Enter still chooses.
    void enterMovesAsTabDoes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("to");
        QTest::newRow("name, Enter") << "FullNameEdit" << int(Qt::Key_Return) << int(Qt::NoModifier) << "DatePicker";
        QTest::newRow("name, keypad Enter") << "FullNameEdit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier)
                                            << "DatePicker";
        QTest::newRow("date, Enter") << "DatePicker" << int(Qt::Key_Return) << int(Qt::NoModifier) << "DateCombo";
        QTest::newRow("kind of date, Enter") << "DateCombo" << int(Qt::Key_Return) << int(Qt::NoModifier) << "AtLocnEdit";
        QTest::newRow("At, Shift+Enter") << "AtLocnEdit" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "DateCombo";
        QTest::newRow("age, Enter") << "AgeEdit" << int(Qt::Key_Return) << int(Qt::NoModifier) << "AgeCombo";
        QTest::newRow("prev name 3, Enter") << "PrevName3Edit" << int(Qt::Key_Return) << int(Qt::NoModifier)
                                            << "ToBeCheckedBox";
    }
    void enterMovesAsTabDoes()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, to);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.show();
        w.focus(w.child(from));
        w.key(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w.focused()->objectName(), to);
        // Moving on posts nothing: the record is as it was.
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
        QVERIFY(w.Asker.Shown.isEmpty());
    }

    void enterInAnOpenListChooses()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.show();
        TCodeCombo *combo = w.combo("AgeCombo");
        w.focus(combo);
        combo->setCurrentIndex(0);
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        const int chosen = 2;
        combo->view()->setCurrentIndex(combo->model()->index(chosen, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        // An entry was chosen (offscreen, the list's own key handling may step once
        // more than the row set here), and the focus stayed in the selector.
        QVERIFY(combo->currentIndex() >= chosen);
        QCOMPARE(w.focused(), combo);
    }

    // Esc puts back what the editor held when the focus came in: typed text, a date, a
    // selector's entry, a tick. The record holds it again.
    void escapePutsBackTheValue_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("field");
        QTest::newRow("place") << "AtLocnEdit" << "Westbury" << int(Layout3::AtLocn);
        QTest::newRow("name") << "FullNameEdit" << "X" << int(Layout3::FullName);
        QTest::newRow("date") << "DatePicker" << "17" << int(Layout3::EventDate);
        QTest::newRow("notice type") << "NoticeTypeCombo" << "O" << int(Layout3::NoticeType);
        QTest::newRow("tick") << "ToBeCheckedBox" << " " << int(Layout3::CheckNotice);
    }
    void escapePutsBackTheValue()
    {
        QFETCH(QString, editor);
        QFETCH(QString, typed);
        QFETCH(int, field);
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.show();
        QWidget *control = w.child(editor);
        w.focus(control);
        // A flag without a value and an unticked flag are one to the index file.
        const auto held = [&w, field] {
            return field == Layout3::CheckNotice ? QVariant(w.table().asBoolean(field)) : QVariant(w.table().asString(field));
        };
        const QVariant before = held();
        const QVariant shown = TEditorKeys::valueOf(control);
        w.type(typed);
        QVERIFY2(TEditorKeys::valueOf(control) != shown, qPrintable(editor));
        w.key(Qt::Key_Escape);
        QCOMPARE(TEditorKeys::valueOf(control), shown);
        QCOMPARE(held(), before);
        QCOMPARE(w.focused(), control);
    }

    // What Esc puts back follows the record shown: on another record it is that
    // record's value, not the one the focus came in with.
    void escapeAfterPagingPutsBackTheNewRecordsValue()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann", "BROWN, Bob"});
        w.show();
        w.focus(w.edit("FullNameEdit"));
        w.key(Qt::Key_PageDown);
        QCOMPARE(w.edit("FullNameEdit")->text(), QStringLiteral("BROWN, Bob"));
        w.key(Qt::Key_End);
        w.type(QStringLiteral("by"));
        w.key(Qt::Key_Escape);
        QCOMPARE(w.edit("FullNameEdit")->text(), QStringLiteral("BROWN, Bob"));
        QCOMPARE(w.names(), QStringList({"ADAMS, Ann", "BROWN, Bob"}));
    }

    // With nothing to open the help page or the unsent folder, the line says where
    // they are.
    void withoutAnOpenerTheLineSaysWhere()
    {
        TIssueWindow w;
        w.writeIssue(QStringLiteral("CD190201.cds3"), {"ADAMS, Ann"});
        w.Fixture.Services.NoOpener = true;
        QDir().mkpath(QFileInfo(w.Fixture.Services.Services.ExecutablePath).path());
        const QString page = QFileInfo(w.Fixture.Services.Services.ExecutablePath).path() + QStringLiteral("/Brenlow.html");
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        w.show();
        w.key(Qt::Key_F1);
        QCOMPARE(line(w)->text(), QStringLiteral("No program could be found to show the help page; it is %1")
                                      .arg(QDir::toNativeSeparators(page)));
        w.key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(line(w)->text(),
                 QStringLiteral("CD190201: index file CD190201.txt written to %1; no program could be found to show the folder")
                     .arg(QDir::toNativeSeparators(w.unsentDir())));
    }
};

QTEST_MAIN(TestMainFormMessages)
#include "TestMainFormMessages.moc"
