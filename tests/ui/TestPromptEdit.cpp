/*
 * Exercises TPromptEdit inside a TFocusWindow on three points. The grey prompt shows only while
 * the editor is empty and unfocused, and the grey colour rule holds for each mix of prompt and
 * text. Text arriving by keys, clipboard, menu, drop or input method is cut to the field size,
 * upper-cased on request and stripped of control characters. Text set by the program is left as it
 * is, and a read-only editor takes nothing. Most tests call enter() before typing and then read
 * text() or isGrey().
 */
#include "ui/editors/PromptEdit.h"

#include "support/FocusWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using TPromptWindow = TFocusWindow<TPromptEdit>;

class TestPromptEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void promptShowsOnlyWhileEmptyAndUnfocused()
    {
        TPromptWindow w;
        // The prompt doubles as the placeholder text, and the empty unfocused editor shows it in
        // grey.
        w.Edit->setPrompt(QStringLiteral("SURNAME, First Names"));
        QCOMPARE(w.Edit->shownText(), QStringLiteral("SURNAME, First Names"));
        QCOMPARE(w.Edit->placeholderText(), QStringLiteral("SURNAME, First Names"));
        QVERIFY(w.Edit->isGrey());

        // After enter() both the shown text and the placeholder are empty, and the editor is not
        // grey.
        w.enter();
        QCOMPARE(w.Edit->shownText(), QString());
        QCOMPARE(w.Edit->placeholderText(), QString());
        QVERIFY(!w.Edit->isGrey());

        QTest::keyClicks(w.Edit, QStringLiteral("SMITH"));
        QCOMPARE(w.Edit->shownText(), QStringLiteral("SMITH"));
        QVERIFY(!w.Edit->isGrey());

        // Deleting every character greys the empty editor; leaving brings the prompt back.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(w.Edit, Qt::Key_Backspace);
        // Five backspaces remove all five letters of SMITH, and the empty editor is grey at once,
        // before the focus leaves.
        QVERIFY(w.Edit->text().isEmpty());
        QVERIFY(w.Edit->isGrey());
        w.leave();
        QCOMPARE(w.Edit->shownText(), QStringLiteral("SURNAME, First Names"));
        QVERIFY(w.Edit->isGrey());
    }

    void colourRule_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grey");
        QTest::newRow("text") << "Location name" << "Springvale" << false;
        QTest::newRow("empty with prompt") << "Location name" << "" << true;
        // Text equal to the prompt counts as grey just as an empty editor does; without a prompt
        // neither case is grey.
        QTest::newRow("text equal to the prompt") << "Location name" << "Location name" << true;
        QTest::newRow("empty without prompt") << "" << "" << false;
        QTest::newRow("text without prompt") << "" << "85" << false;
    }
    void colourRule()
    {
        QFETCH(QString, prompt);
        QFETCH(QString, text);
        QFETCH(bool, grey);
        TPromptWindow w;
        w.Edit->setPrompt(prompt);
        w.Edit->setText(QStringLiteral("x")); // a change from elsewhere
        w.Edit->setText(text);
        // The colour is applied explicitly, and both isGrey and the palette's text colour are
        // compared, so the flag and what is painted must agree.
        w.Edit->applyColourRule();
        QCOMPARE(w.Edit->isGrey(), grey);
        QCOMPARE(w.Edit->palette().color(QPalette::Text) == TPromptEdit::greyColour(), grey);
    }

    void editorWithoutPromptStartsGreyUntilEnteredOrChanged()
    {
        TPromptWindow w;
        // Without a prompt a fresh editor is still grey; entering it or a setText with a value
        // each ends that.
        QVERIFY(w.Edit->isGrey());
        w.enter();
        QVERIFY(!w.Edit->isGrey());

        TPromptWindow changed;
        QVERIFY(changed.Edit->isGrey());
        changed.Edit->setText(QStringLiteral("85"));
        QVERIFY(!changed.Edit->isGrey());
    }

    void inputStopsAtTheFieldSize()
    {
        TPromptWindow w;
        w.Edit->setFieldSize(4);
        w.enter();
        // Of five keys only four fit: the last typed 4 is dropped, leaving C123.
        QTest::keyClicks(w.Edit, QStringLiteral("C1234"));
        QCOMPARE(w.Edit->text(), QStringLiteral("C123"));

        w.Edit->clear();
        // A paste is cut to the size too: the four accented letters fit and the exclamation mark
        // is dropped.
        QApplication::clipboard()->setText(QStringLiteral("éèàü!"));
        w.Edit->paste();
        QCOMPARE(w.Edit->text(), QStringLiteral("éèàü"));
    }

    void upperCaseLettersAreKeptWhileTypingAndPasting()
    {
        TPromptWindow w;
        w.Edit->setUpperCaseLetters(true);
        QStringList seen;
        // The spy gathers each textChanged value in order, so two keys must give exactly two
        // values.
        connect(w.Edit, &QLineEdit::textChanged, w.Edit, [&](const QString &t) { seen << t; });
        w.enter();
        QTest::keyClicks(w.Edit, QStringLiteral("xy"));
        QCOMPARE(w.Edit->text(), QStringLiteral("XY"));
        // Nobody ever sees the lower-case letter, not even for a moment.
        QCOMPARE(seen, QStringList({QStringLiteral("X"), QStringLiteral("XY")}));

        w.Edit->clear();
        QApplication::clipboard()->setText(QStringLiteral("cdé"));
        w.Edit->paste();
        // c and d are upper-cased while é stays as pasted.
        QCOMPARE(w.Edit->text(), QStringLiteral("CDé"));
    }

    // Text from elsewhere arrives without control characters, whichever way it comes:
    // a line break or tab becomes a space, any other control character is dropped.
    void everyWayInKeepsNoControlCharacter_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("arriving");
        QTest::addColumn<QString>("kept");
        // Worked through: CR LF after St gives one space, the tab gives one, and the \x01 at the
        // end is dropped, giving the kept text.
        const QString lines = "12 Main St\r\nSpringvale\tWA\x01";
        const QString kept = "12 Main St Springvale WA";
        // The same text and the same result are checked for each of the six ways in.
        for (const char *way : {"Ctrl+V", "Shift+Insert", "context menu", "drop", "input method", "typed"})
            QTest::addRow("%s", way) << way << lines << kept;
        QTest::newRow("paste LF") << "Ctrl+V" << "a\nb" << "a b";
        QTest::newRow("paste CR") << "Ctrl+V" << "a\rb" << "a b";
        // LF followed by CR is not taken as one pair, so each becomes its own space, giving two.
        QTest::newRow("paste LF CR") << "Ctrl+V" << "a\n\rb" << "a  b";
        // A trailing CR LF leaves a trailing space rather than being trimmed.
        QTest::newRow("paste a copied line") << "Ctrl+V" << "Springvale\r\n" << "Springvale ";
        QTest::newRow("paste DEL") << "Ctrl+V" << "a\x7F" "b" << "ab";
        QTest::newRow("paste without controls") << "Ctrl+V" << "Zoë Ж" << "Zoë Ж";
    }
    void everyWayInKeepsNoControlCharacter()
    {
        QFETCH(QString, way);
        QFETCH(QString, arriving);
        QFETCH(QString, kept);
        TPromptWindow w;
        w.enter();
        QApplication::clipboard()->setText(arriving);
        if (way == "Ctrl+V") {
            QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        } else if (way == "Shift+Insert") {
            QTest::keyClick(w.Edit, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (way == "context menu") {
            // The menu is built on demand and owned by the unique_ptr; its paste action is found
            // by QLineEdit's translated label prefix.
            std::unique_ptr<QMenu> menu(w.Edit->createContextMenu());
            QAction *paste = nullptr;
            for (QAction *action : menu->actions()) {
                if (action->text().startsWith(QLineEdit::tr("&Paste")))
                    paste = action;
            }
            QVERIFY(paste);
            paste->trigger();
        } else if (way == "drop") {
            QMimeData dragged;
            dragged.setText(arriving);
            const QPoint at = w.Edit->rect().center();
            // The drag-enter event goes first, as in a real drag, and the drop must then be
            // accepted for the text to arrive.
            QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.Edit, &enter);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(w.Edit, &drop);
            QVERIFY(drop.isAccepted());
        } else if (way == "input method") {
            QInputMethodEvent composed;
            // Only a commit string is set, so the text arrives as finished input with no preedit
            // part.
            composed.setCommitString(arriving);
            QApplication::sendEvent(w.Edit, &composed);
        } else if (way == "typed") {
            // One key that types several characters, as a keyboard helper may send.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, arriving);
            QApplication::sendEvent(w.Edit, &press);
        }
        QCOMPARE(w.Edit->text(), kept);
    }

    // A clean paste stays one step of undo, apart from the typing before it.
    void undoingAPaste()
    {
        TPromptWindow w;
        w.enter();
        QTest::keyClicks(w.Edit, QStringLiteral("SMITH, "));
        QApplication::clipboard()->setText(QStringLiteral("John"));
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Edit->text(), QStringLiteral("SMITH, John"));
        QTest::keyClick(w.Edit, Qt::Key_Z, Qt::ControlModifier);
        // One Ctrl+Z removes the whole paste and nothing of the SMITH typed before it.
        QCOMPARE(w.Edit->text(), QStringLiteral("SMITH, "));
    }

    // The line break counts as the one space it becomes, so what fits still arrives.
    void pastedLineBreaksCountAsOneCharacterOfTheFieldSize()
    {
        TPromptWindow w;
        w.Edit->setFieldSize(10);
        w.enter();
        QApplication::clipboard()->setText(QStringLiteral("AB\r\nCDEFGHIJKL"));
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        // Ten characters fit: A, B, the one space from CR LF, then CDEFGHI; JKL is cut.
        QCOMPARE(w.Edit->text(), QStringLiteral("AB CDEFGHI"));
    }

    void pastingOverASelectionReplacesIt()
    {
        TPromptWindow w;
        w.Edit->setText(QStringLiteral("SMITH, Jon"));
        w.enter();
        // Selects the three characters from position 7, Jon; the paste puts John and a space in
        // their place, twelve characters in all, with the cursor at the end.
        w.Edit->setSelection(7, 3);
        QApplication::clipboard()->setText(QStringLiteral("John\r\n"));
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Edit->text(), QStringLiteral("SMITH, John "));
        QCOMPARE(w.Edit->cursorPosition(), 12);
    }

    void pastedLettersStayUpperCaseWithoutBreaks()
    {
        TPromptWindow w;
        w.Edit->setUpperCaseLetters(true);
        w.enter();
        QApplication::clipboard()->setText(QStringLiteral("cd\n"));
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        // The letters are upper-cased and the LF becomes a space in the same paste.
        QCOMPARE(w.Edit->text(), QStringLiteral("CD "));
    }

    // A read-only editor takes nothing, and a text the window sets is shown as it is,
    // so that the checks see what a stored record holds.
    void onlyTheIndexersTextIsCleaned()
    {
        TPromptWindow w;
        // The tab set by setText is kept, unlike one arriving by the indexer's input.
        w.Edit->setText(QStringLiteral("Perth\tWA"));
        QCOMPARE(w.Edit->text(), QStringLiteral("Perth\tWA"));

        w.Edit->setReadOnly(true);
        w.enter();
        // end(false) puts the cursor at the end without selecting, so any paste that got through
        // would be appended.
        w.Edit->end(false);
        QApplication::clipboard()->setText(QStringLiteral("x\ny"));
        QTest::keyClick(w.Edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w.Edit->text(), QStringLiteral("Perth\tWA"));
    }
};

QTEST_MAIN(TestPromptEdit)
#include "TestPromptEdit.moc"
