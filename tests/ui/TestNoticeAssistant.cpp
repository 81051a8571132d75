#include "ui/notice/NoticeAssistant.h"

#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/editors/PromptEdit.h"
#include "ui/notice/NoticePane.h"
#include "support/SampleNotices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// A pasted notice offered through a record pane of the window's editors, driven as the
// indexer drives it: the proposal tinted, the words of the field in focus highlighted,
// the persons of a notice in turn after each post, and a clipboard that holds no notice
// changing nothing. The window's own part, putting the proposal into a new record and
// posting it, is played here by showProposal().
namespace {

using namespace SampleNotices;

struct TRecordPane
{
    QWidget Window;
    TPromptEdit *FullName = new TPromptEdit(&Window);
    TDateEdit *EventDate = new TDateEdit(&Window);
    TCodeCombo *DateType = new TCodeCombo(&Window);
    TPromptEdit *AtLocn = new TPromptEdit(&Window);
    TPromptEdit *LateOfLocn = new TPromptEdit(&Window);
    TPromptEdit *Age = new TPromptEdit(&Window);
    TPromptEdit *PrevName1 = new TPromptEdit(&Window);
    QPushButton *Post = new QPushButton(QStringLiteral("Post"), &Window);
    TNoticePane *Pane = new TNoticePane(&Window);
    TNoticeAssistant Assistant{*Pane,
                               {{Layout3::FullName, FullName},
                                {Layout3::EventDate, EventDate},
                                {Layout3::DateType, DateType},
                                {Layout3::AtLocn, AtLocn},
                                {Layout3::LateOfLocn, LateOfLocn},
                                {Layout3::Age, Age},
                                {Layout3::PrevName1, PrevName1}}};

    TRecordPane()
    {
        DateType->setTable(NoticeCodes::DateType);
        auto *editors = new QVBoxLayout;
        for (QWidget *editor : std::initializer_list<QWidget *>{FullName, EventDate, DateType, AtLocn, LateOfLocn, Age,
                                                                 PrevName1, Post})
            editors->addWidget(editor);
        auto *layout = new QHBoxLayout(&Window);
        layout->addLayout(editors);
        layout->addWidget(Pane);
        Window.resize(700, 320);
        Window.show();
        Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&Window));
    }

    // What the window does with a person read: a new record holding the proposal, shown in
    // the editors, the focus in the name.
    void showProposal()
    {
        const TProposedRecord &record = Assistant.sequence().current();
        FullName->setText(record.value(Layout3::FullName));
        EventDate->setDate(record.eventDate());
        DateType->setCode(record.value(Layout3::DateType));
        AtLocn->setText(record.value(Layout3::AtLocn));
        LateOfLocn->setText(record.value(Layout3::LateOfLocn));
        Age->setText(record.value(Layout3::Age));
        PrevName1->setText(record.value(Layout3::PrevName1));
        FullName->setFocus(Qt::OtherFocusReason);
        Assistant.proposalShown();
    }

    QList<Layout3::Field> tinted() const
    {
        QList<Layout3::Field> fields;
        for (const Layout3::Field field : {Layout3::FullName, Layout3::DateType, Layout3::EventDate, Layout3::Age,
                                           Layout3::AtLocn, Layout3::LateOfLocn, Layout3::PrevName1}) {
            if (Assistant.isTinted(field))
                fields.append(field);
        }
        return fields;
    }
    void tab(QWidget *from) { QTest::keyClick(from, Qt::Key_Tab); }
};

} // namespace

class TestNoticeAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proposalIsTintedAndTheHighlightFollowsTheFocus()
    {
        TRecordPane w;
        QCOMPARE(w.Assistant.read(Halloran, HalloranIssue), TNoticeSequence::TOutcome::Read);
        QVERIFY(w.Pane->isVisible());
        QCOMPARE(w.Pane->notice(), Halloran);
        w.showProposal();
        QCOMPARE(w.tinted(), (QList<Layout3::Field>{Layout3::FullName, Layout3::DateType, Layout3::EventDate,
                                                    Layout3::Age, Layout3::AtLocn, Layout3::LateOfLocn}));
        QCOMPARE(w.Pane->highlightedText(), QStringLiteral("Patrick Joseph"));

        // Tab to the date: its words are highlighted, and the name, looked at, loses its tint.
        w.tab(w.FullName);
        QVERIFY(w.EventDate->hasFocus());
        QCOMPARE(w.Pane->highlightedText(), QStringLiteral("3rd March, 1931"));
        QVERIFY(!w.Assistant.isTinted(Layout3::FullName));
        QCOMPARE(w.Assistant.sequence().state(Layout3::FullName), TNoticeSequence::TFieldState::Seen);
        QVERIFY(w.Assistant.isTinted(Layout3::EventDate));

        // A click into the place further down: its own words; the date, passed through, is seen.
        QTest::mouseClick(w.LateOfLocn, Qt::LeftButton);
        QVERIFY(w.LateOfLocn->hasFocus());
        QCOMPARE(w.Pane->highlightedText(), QStringLiteral("Dunnstown"));
        QVERIFY(!w.Assistant.isTinted(Layout3::EventDate));
        QVERIFY(w.Assistant.isTinted(Layout3::AtLocn));

        // Typing over a proposal ends its tint at once.
        w.AtLocn->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(w.Pane->highlightedText(), QStringLiteral("Ballarat"));
        QTest::keyClicks(w.AtLocn, QStringLiteral("Ballarat East"));
        QVERIFY(!w.Assistant.isTinted(Layout3::AtLocn));

        // A field the notice did not give has no words; a button edits no field.
        w.PrevName1->setFocus(Qt::TabFocusReason);
        QVERIFY(w.Pane->highlightedText().isEmpty());
        w.Post->setFocus(Qt::TabFocusReason);
        QVERIFY(w.Pane->highlightedText().isEmpty());
        QVERIFY(w.Assistant.isTinted(Layout3::Age));
    }

    void twoPersonNoticeGivesTwoRecordsInTurn()
    {
        TRecordPane w;
        QCOMPARE(w.Assistant.read(Kowalski, KowalskiIssue), TNoticeSequence::TOutcome::Read);
        w.showProposal();
        QCOMPARE(w.FullName->text(), QStringLiteral("KOWALSKI, Jan"));
        QVERIFY(w.Pane->caption().startsWith(QLatin1String("Notice, person 1 of 2")));
        w.tab(w.FullName);
        w.tab(w.EventDate);
        QVERIFY(!w.Assistant.isTinted(Layout3::EventDate));

        // The post of the first person brings the second, every proposal tinted again.
        QVERIFY(w.Assistant.posted());
        QVERIFY(w.tinted().isEmpty());
        w.showProposal();
        QCOMPARE(w.FullName->text(), QStringLiteral("KOWALSKI, Halina"));
        QVERIFY(w.Assistant.isTinted(Layout3::EventDate));
        QVERIFY(w.Assistant.isTinted(Layout3::AtLocn));
        QVERIFY(w.Pane->caption().startsWith(QLatin1String("Notice, person 2 of 2")));
        QVERIFY(w.Pane->isVisible());

        // The last post ends the notice: the pane closes, no tint is left.
        QVERIFY(!w.Assistant.posted());
        QVERIFY(w.Pane->isHidden());
        QVERIFY(!w.Pane->holdsNotice());
        QVERIFY(w.tinted().isEmpty());
        QVERIFY(!w.Assistant.sequence().isActive());
        // The focus moving on afterwards highlights nothing and breaks nothing.
        w.tab(w.FullName);
        QVERIFY(w.Pane->highlightedText().isEmpty());
    }

    void clipboardWithoutANoticeChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<TNoticeSequence::TOutcome>("outcome");
        QTest::newRow("empty") << QString() << TNoticeSequence::TOutcome::NoText;
        QTest::newRow("foreign") << QStringLiteral("Fresh eggs for sale, ring after 6 p.m. on Tuesday.")
                                 << TNoticeSequence::TOutcome::NoPerson;
    }
    void clipboardWithoutANoticeChangesNothing()
    {
        QFETCH(QString, text);
        QFETCH(TNoticeSequence::TOutcome, outcome);
        TRecordPane w;
        // Nothing yet: the pane stays hidden.
        QCOMPARE(w.Assistant.read(text, HalloranIssue), outcome);
        QVERIFY(w.Pane->isHidden());

        // During a notice: its pane, its tints and its highlight stay.
        QCOMPARE(w.Assistant.read(Halloran, HalloranIssue), TNoticeSequence::TOutcome::Read);
        w.showProposal();
        w.tab(w.FullName);
        const QList<Layout3::Field> tinted = w.tinted();
        QCOMPARE(w.Assistant.read(text, HalloranIssue), outcome);
        QCOMPARE(w.Pane->notice(), Halloran);
        QVERIFY(w.Pane->isVisible());
        QCOMPARE(w.tinted(), tinted);
        QCOMPARE(w.Pane->highlightedText(), QStringLiteral("3rd March, 1931"));
        QCOMPARE(w.Assistant.sequence().current().value(Layout3::FullName), QStringLiteral("HALLORAN, Patrick Joseph"));
    }

    void droppedNoticeLeavesNoTrace()
    {
        TRecordPane w;
        QCOMPARE(w.Assistant.read(Kowalski, KowalskiIssue), TNoticeSequence::TOutcome::Read);
        w.showProposal();
        w.Assistant.drop();
        QVERIFY(w.Pane->isHidden());
        QVERIFY(w.tinted().isEmpty());
        QVERIFY(!w.Assistant.sequence().isActive());
        QVERIFY(!w.Assistant.posted());
    }
};

QTEST_MAIN(TestNoticeAssistant)
#include "TestNoticeAssistant.moc"
