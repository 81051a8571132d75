#include "ui/editors/ProposalTint.h"

#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/editors/PromptEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The tint of a proposed value on each kind of editor of the record pane: it shows over
// the editor, stays while the window sets values and while the indexer merely passes
// through other programs, and goes once the indexer has been in the editor or changed it.
namespace {

enum class TKind { Text, Date, Selector, Box };

// A window with another editor first in the tab order (it has the focus at the start)
// and the editor under test, holding a value as a proposed record would.
struct TTintWindow
{
    QWidget Window;
    TPromptEdit *Other = new TPromptEdit(&Window);
    QWidget *Editor = nullptr;
    TProposalTint Tint;

    explicit TTintWindow(TKind kind)
    {
        switch (kind) {
        case TKind::Text: {
            auto *edit = new TPromptEdit(&Window);
            edit->setPrompt(QStringLiteral("Location name"));
            edit->setText(QStringLiteral("Ballarat"));
            Editor = edit;
            break;
        }
        case TKind::Date: {
            auto *date = new TDateEdit(&Window);
            date->setDate(QDate(1931, 3, 3));
            Editor = date;
            break;
        }
        case TKind::Selector: {
            auto *combo = new TCodeCombo(&Window);
            combo->setTable(NoticeCodes::AgeType);
            combo->setCode(QStringLiteral("y"));
            Editor = combo;
            break;
        }
        case TKind::Box: {
            auto *box = new QCheckBox(QStringLiteral("To be checked"), &Window);
            box->setChecked(true);
            Editor = box;
            break;
        }
        }
        auto *layout = new QVBoxLayout(&Window);
        layout->addWidget(Other);
        layout->addWidget(Editor);
        Window.resize(300, 120);
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
        QVERIFY(Other->hasFocus());
    }
    void enter() { Editor->setFocus(Qt::TabFocusReason); }
    void leave() { Other->setFocus(Qt::TabFocusReason); }
    // The colour the editor shows near its right end, where no text or mark is drawn.
    QColor shownColour() const
    {
        const QImage picture = Editor->grab().toImage();
        return picture.pixelColor(picture.width() - 8, picture.height() / 2);
    }
};

void addKinds()
{
    QTest::addColumn<TKind>("kind");
    QTest::newRow("text editor") << TKind::Text;
    QTest::newRow("date editor") << TKind::Date;
    QTest::newRow("selector") << TKind::Selector;
    QTest::newRow("check box") << TKind::Box;
}

int washes(const QWidget *editor)
{
    return int(editor->findChildren<QWidget *>(QStringLiteral("ProposalTintWash")).size());
}

} // namespace

Q_DECLARE_METATYPE(TKind)

class TestProposalTint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tintShowsUntilTheIndexerHasBeenInTheEditor_data() { addKinds(); }
    void tintShowsUntilTheIndexerHasBeenInTheEditor()
    {
        QFETCH(TKind, kind);
        TTintWindow w(kind);
        QSignalSpy seen(&w.Tint, &TProposalTint::seen);
        const QColor plain = w.shownColour();

        w.Tint.mark(w.Editor);
        w.Tint.mark(w.Editor); // marking twice is one mark
        QVERIFY(w.Tint.isMarked(w.Editor));
        QCOMPARE(washes(w.Editor), 1);
        const QColor tinted = w.shownColour();
        QVERIFY2(tinted != plain, qPrintable(tinted.name() + QLatin1String(" over ") + plain.name()));

        // In the editor the tint stays: the indexer is looking at the value.
        w.enter();
        QVERIFY(w.Editor->hasFocus());
        QVERIFY(w.Tint.isMarked(w.Editor));
        QCOMPARE(seen.count(), 0);
        // Gone on to another editor, the value has been seen.
        w.leave();
        QVERIFY(!w.Tint.isMarked(w.Editor));
        QCOMPARE(seen.count(), 1);
        QCOMPARE(seen.at(0).at(0).value<QWidget *>(), w.Editor);
        QCOMPARE(washes(w.Editor), 0);
        QCOMPARE(w.shownColour(), plain);
    }

    void washCoversTheEditorAndLetsTheMouseThrough()
    {
        TTintWindow w(TKind::Box);
        w.Tint.mark(w.Editor);
        auto *wash = w.Editor->findChild<QWidget *>(QStringLiteral("ProposalTintWash"));
        QVERIFY(wash);
        QCOMPARE(wash->geometry(), w.Editor->rect());
        w.Editor->resize(w.Editor->width() + 40, w.Editor->height() + 6);
        QCOMPARE(wash->geometry(), w.Editor->rect());
        QVERIFY(wash->testAttribute(Qt::WA_TransparentForMouseEvents));
        // A click reaches the box beneath: the indexer's change, which ends the tint.
        auto *box = static_cast<QCheckBox *>(w.Editor);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QVERIFY(!box->isChecked());
        QVERIFY(!w.Tint.isMarked(w.Editor));
    }

    void indexersChangeEndsTheTintAtOnce_data()
    {
        QTest::addColumn<TKind>("kind");
        QTest::addColumn<int>("key");
        QTest::newRow("typing in a text editor") << TKind::Text << int(Qt::Key_E);
        QTest::newRow("emptying a text editor") << TKind::Text << int(Qt::Key_Delete);
        QTest::newRow("typing a date") << TKind::Date << int(Qt::Key_4);
        QTest::newRow("a letter in a selector") << TKind::Selector << int(Qt::Key_M);
        QTest::newRow("space on a box") << TKind::Box << int(Qt::Key_Space);
    }
    void indexersChangeEndsTheTintAtOnce()
    {
        QFETCH(TKind, kind);
        QFETCH(int, key);
        TTintWindow w(kind);
        QSignalSpy seen(&w.Tint, &TProposalTint::seen);
        w.enter();
        // Marked while the focus is in it, as the first editor of a proposed record is.
        w.Tint.mark(w.Editor);
        QTest::keyClick(w.Editor, Qt::Key(key));
        QVERIFY(!w.Tint.isMarked(w.Editor));
        QCOMPARE(seen.count(), 1);
        QVERIFY(w.Editor->hasFocus());
    }

    void valuesTheWindowSetsKeepTheTint_data() { addKinds(); }
    void valuesTheWindowSetsKeepTheTint()
    {
        QFETCH(TKind, kind);
        TTintWindow w(kind);
        w.Tint.mark(w.Editor);
        if (auto *date = qobject_cast<TDateEdit *>(w.Editor))
            date->setDate(QDate(1931, 3, 4));
        else if (auto *edit = qobject_cast<QLineEdit *>(w.Editor))
            edit->setText(QStringLiteral("Dunnstown"));
        else if (auto *combo = qobject_cast<TCodeCombo *>(w.Editor))
            combo->setCode(QStringLiteral("m"));
        else
            static_cast<QCheckBox *>(w.Editor)->setChecked(false);
        QVERIFY(w.Tint.isMarked(w.Editor));
    }

    void anotherProgramOrAPopupIsNoLeave_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("another program") << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("a popup") << int(Qt::PopupFocusReason);
    }
    void anotherProgramOrAPopupIsNoLeave()
    {
        QFETCH(int, reason);
        TTintWindow w(TKind::Text);
        w.enter();
        w.Tint.mark(w.Editor);
        QFocusEvent away(QEvent::FocusOut, Qt::FocusReason(reason));
        QApplication::sendEvent(w.Editor, &away);
        QVERIFY(w.Tint.isMarked(w.Editor));
    }

    void untouchedEditorKeepsTheTintWhileOthersAreVisited()
    {
        TTintWindow w(TKind::Text);
        w.Tint.mark(w.Editor);
        w.Tint.mark(w.Other);
        // The focus starts in Other: leaving it is the end of its tint; the editor never
        // had the focus and keeps its own.
        w.leave();
        w.enter();
        QVERIFY(!w.Tint.isMarked(w.Other));
        QVERIFY(w.Tint.isMarked(w.Editor));
        QCOMPARE(w.Tint.marked(), QList<QWidget *>{w.Editor});
    }

    void clearingIsNotSeeing()
    {
        TTintWindow w(TKind::Text);
        QSignalSpy seen(&w.Tint, &TProposalTint::seen);
        w.Tint.mark(w.Editor);
        w.Tint.mark(w.Other);
        w.Tint.clear(w.Editor);
        QVERIFY(!w.Tint.isMarked(w.Editor));
        QCOMPARE(washes(w.Editor), 0);
        w.Tint.clearAll();
        QVERIFY(w.Tint.marked().isEmpty());
        QCOMPARE(washes(w.Other), 0);
        QCOMPARE(seen.count(), 0);
        // Once cleared, the focus moving through no longer signals anything.
        w.enter();
        w.leave();
        QCOMPARE(seen.count(), 0);
        w.Tint.clear(nullptr);
        w.Tint.mark(nullptr);
        QVERIFY(w.Tint.marked().isEmpty());
    }

    void editorGoneWhileMarked()
    {
        TTintWindow w(TKind::Text);
        w.Tint.mark(w.Editor);
        delete w.Editor;
        w.Editor = nullptr;
        QVERIFY(w.Tint.marked().isEmpty());
        w.Tint.clearAll();
    }
};

QTEST_MAIN(TestProposalTint)
#include "TestProposalTint.moc"
