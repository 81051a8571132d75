#include "ui/notice/NoticePane.h"

#include "ui/editors/PromptEdit.h"
#include "support/SampleNotices.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// The notice pane on its own: the words of a span highlighted as they stand in the
// notice as pasted, the highlight brought into view, and its key hiding and showing the
// pane while it holds a notice.
namespace {

// A window with an editor, where the focus is while the indexer keys, and the pane.
struct TPaneWindow
{
    QWidget Window;
    TPromptEdit *Editor = new TPromptEdit(&Window);
    TNoticePane *Pane = new TNoticePane(&Window);

    TPaneWindow()
    {
        auto *layout = new QHBoxLayout(&Window);
        layout->addWidget(Editor);
        layout->addWidget(Pane);
        Window.addAction(Pane->showHideAction());
        Window.resize(500, 200);
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        Editor->setFocus();
    }
    void pressShowHideKey() { QTest::keyClick(Editor, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier); }
};

using namespace SampleNotices;

} // namespace

class TestNoticePane : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void highlightShowsTheWordsOfTheSpan_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("highlightedLength");
        const int ballarat = int(Halloran.indexOf(QLatin1String("Ballarat")));
        QTest::newRow("a place") << Halloran << ballarat << 8 << "Ballarat" << 8;
        const QString broken = QStringLiteral("PENROSE.—On the l2th July, at the Ballarat Hos-\npital, Elizabeth Ann.");
        QTest::newRow("across a line break") << broken << int(broken.indexOf(QLatin1String("Ballarat"))) << 19
                                             << "Ballarat Hos-\npital" << 19;
        // A notice copied from a Windows program ends its lines in CR LF: the words after
        // them are still the span's.
        const QString windowsLines = QStringLiteral("KOWALSKI, Jan.\r\nPassed away\r\nat Yarrawonga.");
        QTest::newRow("after CR LF lines") << windowsLines << int(windowsLines.indexOf(QLatin1String("Yarrawonga"))) << 10
                                           << "Yarrawonga" << 10;
        // A character beyond the 16-bit range counts two positions in the text, and in the
        // view alike.
        const QString wide = QStringLiteral("SMITH \U0001F339 John, of Nhill.");
        QTest::newRow("after a wide character") << wide << int(wide.indexOf(QLatin1String("Nhill"))) << 5 << "Nhill" << 5;
        QTest::newRow("running past the end is cut") << Halloran << int(Halloran.size()) - 10 << 50 << "Dunnstown." << 10;
        QTest::newRow("beyond the end") << Halloran << int(Halloran.size()) << 3 << "" << 0;
        QTest::newRow("no span") << Halloran << -1 << 0 << "" << 0;
        QTest::newRow("no length") << Halloran << 3 << 0 << "" << 0;
    }
    void highlightShowsTheWordsOfTheSpan()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, words);
        QFETCH(int, highlightedLength);
        TNoticePane pane;
        pane.setNotice(text);
        pane.highlight({0, 4}); // an earlier field's words go
        pane.highlight({start, length});
        QCOMPARE(pane.highlightedText(), words);
        QCOMPARE(pane.highlighted().Length, highlightedLength);
        QCOMPARE(pane.highlighted().isEmpty(), words.isEmpty());
        // The pane shows the notice as pasted; CR LF reads as one line break.
        QCOMPARE(pane.view()->document()->blockCount(), int(text.count(QLatin1Char('\n')) + 1));
    }

    void highlightIsBroughtIntoView()
    {
        QString text;
        for (int line = 1; line <= 60; ++line)
            text += QStringLiteral("Line %1 of a long obituary.\n").arg(line);
        text += QStringLiteral("Late of Dunnstown.");
        TPaneWindow w;
        w.Pane->setNotice(text);
        QTRY_VERIFY(w.Pane->view()->verticalScrollBar()->maximum() > 0);
        QCOMPARE(w.Pane->view()->verticalScrollBar()->value(), 0);

        const int at = int(text.indexOf(QLatin1String("Dunnstown")));
        w.Pane->highlight({at, 9});
        QTextCursor words(w.Pane->view()->document());
        words.setPosition(at);
        QVERIFY(w.Pane->view()->viewport()->rect().contains(w.Pane->view()->cursorRect(words)));
        // A new notice starts at its top, without the old highlight.
        w.Pane->setNotice(text);
        QCOMPARE(w.Pane->view()->verticalScrollBar()->value(), 0);
        QVERIFY(w.Pane->highlightedText().isEmpty());
        // The focus stays with the editors.
        QVERIFY(w.Editor->hasFocus());
    }

    void keyHidesAndShowsThePaneWhileItHoldsANotice()
    {
        TPaneWindow w;
        QSignalSpy shown(w.Pane, &TNoticePane::shownChanged);
        QVERIFY(w.Pane->isHidden());
        // Nothing to show: the key does nothing.
        w.pressShowHideKey();
        QVERIFY(w.Pane->isHidden());

        w.Pane->setNotice(Halloran);
        QVERIFY(w.Pane->isVisible());
        w.pressShowHideKey();
        QVERIFY(w.Pane->isHidden());
        QVERIFY(w.Pane->holdsNotice());
        // Hidden, the key still reaches it and shows it again, with the notice as it was.
        w.pressShowHideKey();
        QVERIFY(w.Pane->isVisible());
        QCOMPARE(w.Pane->view()->toPlainText(), Halloran);
        QCOMPARE(shown.count(), 2);
        QCOMPARE(shown.at(0).at(0).toBool(), false);
        QCOMPARE(shown.at(1).at(0).toBool(), true);

        // The notice done, the pane goes and the key has nothing to show.
        w.Pane->clearNotice();
        QVERIFY(w.Pane->isHidden());
        QVERIFY(w.Pane->view()->toPlainText().isEmpty());
        w.pressShowHideKey();
        QVERIFY(w.Pane->isHidden());
        QCOMPARE(shown.count(), 2);
        // A highlight without a notice highlights nothing.
        w.Pane->highlight({0, 5});
        QVERIFY(w.Pane->highlighted().isEmpty());
    }

    void captionNamesThePersonAndTheKey_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        const QString key = TNoticePane::showHideKey().toString(QKeySequence::NativeText);
        QTest::newRow("one person") << 0 << 1 << QStringLiteral("Notice (%1 hides)").arg(key);
        QTest::newRow("first of two") << 0 << 2 << QStringLiteral("Notice, person 1 of 2 (%1 hides)").arg(key);
        QTest::newRow("second of two") << 1 << 2 << QStringLiteral("Notice, person 2 of 2 (%1 hides)").arg(key);
        QTest::newRow("done") << -1 << 2 << QStringLiteral("Notice (%1 hides)").arg(key);
    }
    void captionNamesThePersonAndTheKey()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(QString, caption);
        TNoticePane pane;
        pane.setNotice(Halloran);
        pane.setPerson(index, count);
        QCOMPARE(pane.caption(), caption);
        QVERIFY(pane.caption().contains(QLatin1String("Ctrl+Shift+H")));
    }
};

QTEST_MAIN(TestNoticePane)
#include "TestNoticePane.moc"
