#include "ui/PromptEdit.h"

#include "support/FocusWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QVBoxLayout>

using TPromptWindow = TFocusWindow<TPromptEdit>;

class TestPromptEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void promptShowsOnlyWhileEmptyAndUnfocused()
    {
        TPromptWindow w;
        w.Edit->setPrompt(QStringLiteral("SURNAME, First Names"));
        QCOMPARE(w.Edit->shownText(), QStringLiteral("SURNAME, First Names"));
        QCOMPARE(w.Edit->placeholderText(), QStringLiteral("SURNAME, First Names"));
        QVERIFY(w.Edit->isGrey());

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
        w.Edit->applyColourRule();
        QCOMPARE(w.Edit->isGrey(), grey);
        QCOMPARE(w.Edit->palette().color(QPalette::Text) == TPromptEdit::greyColour(), grey);
    }

    void editorWithoutPromptStartsGreyUntilEnteredOrChanged()
    {
        TPromptWindow w;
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
        QTest::keyClicks(w.Edit, QStringLiteral("C1234"));
        QCOMPARE(w.Edit->text(), QStringLiteral("C123"));

        w.Edit->clear();
        QApplication::clipboard()->setText(QStringLiteral("éèàü!"));
        w.Edit->paste();
        QCOMPARE(w.Edit->text(), QStringLiteral("éèàü"));
    }

    void upperCaseLettersAreKeptWhileTypingAndPasting()
    {
        TPromptWindow w;
        w.Edit->setUpperCaseLetters(true);
        QStringList seen;
        connect(w.Edit, &QLineEdit::textChanged, w.Edit, [&](const QString &t) { seen << t; });
        w.enter();
        QTest::keyClicks(w.Edit, QStringLiteral("xy"));
        QCOMPARE(w.Edit->text(), QStringLiteral("XY"));
        // Nobody ever sees the lower-case letter, not even for a moment.
        QCOMPARE(seen, QStringList({QStringLiteral("X"), QStringLiteral("XY")}));

        w.Edit->clear();
        QApplication::clipboard()->setText(QStringLiteral("cdé"));
        w.Edit->paste();
        QCOMPARE(w.Edit->text(), QStringLiteral("CDé"));
    }
};

QTEST_MAIN(TestPromptEdit)
#include "TestPromptEdit.moc"
