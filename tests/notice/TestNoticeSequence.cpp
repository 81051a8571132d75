#include "notice/NoticeSequence.h"

#include "support/SampleNotices.h"

#include <QFile>
#include <QTest>

// One pasted notice as the indexer works through it: the persons proposed in turn, the
// marks on the values not yet looked at, the words each value was read from, and texts
// that are no notice, which change nothing.
namespace {

using namespace SampleNotices;

QString spanned(const TNoticeSequence &sequence, Layout3::Field field)
{
    const TTextSpan span = sequence.span(field);
    return span.isEmpty() ? QStringLiteral("<none>") : sequence.text().mid(span.Start, span.Length);
}

} // namespace

using TState = TNoticeSequence::TFieldState;
using TOutcome = TNoticeSequence::TOutcome;

class TestNoticeSequence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoPersonNoticeOffersThePersonsInTurn()
    {
        TNoticeSequence notice;
        QVERIFY(!notice.isActive());
        QCOMPARE(notice.read(Kowalski, KowalskiIssue), TOutcome::Read);
        QCOMPARE(notice.personCount(), 2);
        QCOMPARE(notice.personIndex(), 0);
        QCOMPARE(notice.remaining(), 1);
        QCOMPARE(notice.current().value(Layout3::FullName), QStringLiteral("KOWALSKI, Jan"));

        // The indexer looks at the name and corrects the place, then posts.
        notice.entered(Layout3::FullName);
        notice.edited(Layout3::AtLocn, QStringLiteral("Yarrawonga, Vic."));
        QCOMPARE(notice.state(Layout3::FullName), TState::Seen);
        QCOMPARE(notice.state(Layout3::AtLocn), TState::Changed);

        // The second person comes with every proposed value marked again, and the shared
        // date and place repeated.
        QVERIFY(notice.advance());
        QCOMPARE(notice.personIndex(), 1);
        QCOMPARE(notice.remaining(), 0);
        QCOMPARE(notice.current().value(Layout3::FullName), QStringLiteral("KOWALSKI, Halina"));
        QCOMPARE(notice.current().value(Layout3::EventDate), QStringLiteral("2013-12-14"));
        QCOMPARE(notice.state(Layout3::FullName), TState::Marked);
        QCOMPARE(notice.state(Layout3::AtLocn), TState::Marked);
        QCOMPARE(spanned(notice, Layout3::AtLocn), QStringLiteral("Yarrawonga"));

        // Posting the last person finishes the notice: nothing more is offered.
        QVERIFY(!notice.advance());
        QVERIFY(!notice.isActive());
        QCOMPARE(notice.personIndex(), -1);
        QCOMPARE(notice.remaining(), 0);
        QVERIFY(notice.markedFields().isEmpty());
        QVERIFY(notice.span(Layout3::FullName).isEmpty());
        QVERIFY(!notice.advance());
    }

    void onlyTheValuesTheNoticeGaveAreMarked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("issue");
        QTest::addColumn<QList<Layout3::Field>>("marked");
        QTest::newRow("death notice with places and age")
            << Halloran << HalloranIssue
            << QList<Layout3::Field>{Layout3::FullName, Layout3::DateType, Layout3::EventDate, Layout3::AgeType,
                                     Layout3::Age, Layout3::AtLocn, Layout3::LateOfLocn};
        // No date: the issue's date as the publication date, read from no words, is a
        // proposal the indexer must see all the same.
        QTest::newRow("death notice without a date")
            << QStringLiteral("WHITTAKER.—Thomas Henry, of Nhill, dearly loved husband of Ada Whittaker, and loving father "
                              "of Jack, Len and Doris. Peacefully at rest.")
            << QDate(1925, 8, 14)
            << QList<Layout3::Field>{Layout3::FullName, Layout3::DateType, Layout3::EventDate, Layout3::LateOfLocn};
    }
    void onlyTheValuesTheNoticeGaveAreMarked()
    {
        QFETCH(QString, text);
        QFETCH(QDate, issue);
        QFETCH(QList<Layout3::Field>, marked);
        TNoticeSequence notice;
        QCOMPARE(notice.read(text, issue), TOutcome::Read);
        QCOMPARE(notice.markedFields(), marked);
        for (int field = 0; field < Layout3::FieldCount; ++field) {
            if (!marked.contains(Layout3::Field(field)))
                QCOMPARE(notice.state(Layout3::Field(field)), TState::NotProposed);
        }
    }

    void marksFollowWhatTheIndexerDoes()
    {
        TNoticeSequence notice;
        QCOMPARE(notice.read(Halloran, HalloranIssue), TOutcome::Read);

        // Setting the proposal into its editor is no change: the value stays marked.
        notice.edited(Layout3::LateOfLocn, QStringLiteral("Dunnstown"));
        QCOMPARE(notice.state(Layout3::LateOfLocn), TState::Marked);
        // Having been in the editor, the indexer has seen the value.
        notice.entered(Layout3::LateOfLocn);
        QCOMPARE(notice.state(Layout3::LateOfLocn), TState::Seen);
        // Another value is the indexer's own; typing the proposal back makes it seen again,
        // not marked: the indexer has looked at it.
        notice.edited(Layout3::LateOfLocn, QStringLiteral("Dunnstown, Vic."));
        QCOMPARE(notice.state(Layout3::LateOfLocn), TState::Changed);
        notice.entered(Layout3::LateOfLocn);
        QCOMPARE(notice.state(Layout3::LateOfLocn), TState::Changed);
        notice.edited(Layout3::LateOfLocn, QStringLiteral("Dunnstown"));
        QCOMPARE(notice.state(Layout3::LateOfLocn), TState::Seen);
        // A change straight away, without the focus having been seen there first.
        notice.edited(Layout3::Age, QString());
        QCOMPARE(notice.state(Layout3::Age), TState::Changed);
        // A field the notice gave nothing for is the indexer's from the start.
        notice.entered(Layout3::PrevName1);
        notice.edited(Layout3::PrevName1, QStringLiteral("DOYLE, Patrick Joseph"));
        QCOMPARE(notice.state(Layout3::PrevName1), TState::NotProposed);

        QCOMPARE(notice.markedFields(),
                 (QList<Layout3::Field>{Layout3::FullName, Layout3::DateType, Layout3::EventDate, Layout3::AgeType,
                                        Layout3::AtLocn}));
        // An out-of-range field is never proposed and never crashes.
        QCOMPARE(notice.state(Layout3::FieldCount), TState::NotProposed);
        notice.entered(Layout3::Field(-1));
        QVERIFY(notice.span(Layout3::FieldCount).isEmpty());
    }

    void everyProposedValueNamesItsWords()
    {
        TNoticeSequence notice;
        QCOMPARE(notice.read(Halloran, HalloranIssue), TOutcome::Read);
        QCOMPARE(notice.text(), Halloran);
        QCOMPARE(spanned(notice, Layout3::EventDate), QStringLiteral("3rd March, 1931"));
        QCOMPARE(spanned(notice, Layout3::AtLocn), QStringLiteral("Ballarat"));
        QCOMPARE(spanned(notice, Layout3::LateOfLocn), QStringLiteral("Dunnstown"));
        QCOMPARE(spanned(notice, Layout3::Age), QStringLiteral("aged 72 years"));
        QVERIFY(spanned(notice, Layout3::FullName).contains(QLatin1String("Patrick Joseph")));
        QCOMPARE(spanned(notice, Layout3::PrevName1), QStringLiteral("<none>"));
        // The span stays the proposal's while the indexer changes the value: it still says
        // where the notice gave it.
        notice.edited(Layout3::AtLocn, QStringLiteral("Ballarat East"));
        QCOMPARE(spanned(notice, Layout3::AtLocn), QStringLiteral("Ballarat"));
    }

    void knownPlacesOfTheHistoryReachTheReader()
    {
        const QString text = QStringLiteral("ASHBY.—On the 1st July, at Brornley, Kent, Henry George, aged 66 years.");
        TNoticeSequence notice;
        TKnownWords known;
        known.Places = {QStringLiteral("Bromley, Kent")};
        QCOMPARE(notice.read(text, QDate(1927, 7, 4), known), TOutcome::Read);
        QCOMPARE(notice.current().value(Layout3::AtLocn), QStringLiteral("Bromley, Kent"));
    }

    void textThatIsNoNoticeChangesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("issue");
        QTest::addColumn<TOutcome>("outcome");
        QTest::newRow("empty clipboard") << QString() << KowalskiIssue << TOutcome::NoText;
        QTest::newRow("blanks and line breaks") << QStringLiteral(" \r\n\t \u00a0") << KowalskiIssue << TOutcome::NoText;
        QTest::newRow("foreign text") << QStringLiteral("Fresh eggs for sale, ring after 6 p.m. on Tuesday.") << KowalskiIssue
                                      << TOutcome::NoPerson;
        QTest::newRow("a program's text") << QStringLiteral("int main() { return 0; }") << KowalskiIssue << TOutcome::NoPerson;
        QTest::newRow("a meeting, not a death") << QStringLiteral("Meeting of the Ballarat Hospital committee on the 3rd March, 1931.")
                                                << KowalskiIssue << TOutcome::NoPerson;
        // A page of notices, or a file copied by mistake, would hold the window for
        // seconds: it is refused before it is read, even when it names persons.
        QString page;
        while (page.size() <= TNoticeSequence::MaxNoticeLength)
            page += Halloran + QLatin1Char('\n');
        QTest::newRow("a whole page") << page << KowalskiIssue << TOutcome::TooLong;
        QTest::newRow("no issue open") << Halloran << QDate() << TOutcome::NoIssue;
    }
    void textThatIsNoNoticeChangesNothing()
    {
        QFETCH(QString, text);
        QFETCH(QDate, issue);
        QFETCH(TOutcome, outcome);
        // The indexer is at the second person of a notice, and has looked at its name.
        TNoticeSequence notice;
        QCOMPARE(notice.read(Kowalski, KowalskiIssue), TOutcome::Read);
        QVERIFY(notice.advance());
        notice.entered(Layout3::FullName);
        const QList<Layout3::Field> marked = notice.markedFields();

        QCOMPARE(notice.read(text, issue), outcome);
        const QString message = TNoticeSequence::message(outcome);
        QVERIFY2(message.endsWith(QLatin1String("Nothing was changed.")), qPrintable(message));
        QCOMPARE(notice.text(), Kowalski);
        QCOMPARE(notice.personIndex(), 1);
        QCOMPARE(notice.current().value(Layout3::FullName), QStringLiteral("KOWALSKI, Halina"));
        QCOMPARE(notice.state(Layout3::FullName), TState::Seen);
        QCOMPARE(notice.markedFields(), marked);
    }

    // The help page's worked example, as the page tells it: the values of both persons,
    // the words each was read from, and the messages for a text that is no notice.
    void helpPageWorkedExample()
    {
        const QString text = QStringLiteral("KOWALSKI, Jan and Halina. Tragically taken together on Sunday at Yarrawonga. "
                                            "Late of Mulwala, formerly of Gdynia, Poland. Loved parents of Marek and Ewa.");
        TNoticeSequence notice;
        QCOMPARE(notice.read(text, QDate(2013, 12, 18)), TOutcome::Read);
        QCOMPARE(notice.personCount(), 2);
        const QList<QPair<Layout3::Field, QString>> shown{
            {Layout3::FullName, QStringLiteral("KOWALSKI, Jan")},      {Layout3::EventDate, QStringLiteral("2013-12-15")},
            {Layout3::DateType, QStringLiteral("D")},                  {Layout3::AtLocn, QStringLiteral("Yarrawonga")},
            {Layout3::LateOfLocn, QStringLiteral("Mulwala")},          {Layout3::FormerlyOfLocn, QStringLiteral("Gdynia, Poland")},
            {Layout3::NoticeType, QStringLiteral("D")},                {Layout3::Age, QString()}};
        for (const auto &[field, value] : shown)
            QCOMPARE(notice.current().value(field), value);
        QCOMPARE(spanned(notice, Layout3::FullName), QStringLiteral("KOWALSKI, Jan"));
        QCOMPARE(spanned(notice, Layout3::EventDate), QStringLiteral("Sunday"));
        QCOMPARE(spanned(notice, Layout3::AtLocn), QStringLiteral("Yarrawonga"));
        QCOMPARE(spanned(notice, Layout3::LateOfLocn), QStringLiteral("Mulwala"));
        QCOMPARE(spanned(notice, Layout3::FormerlyOfLocn), QStringLiteral("Gdynia, Poland"));
        QVERIFY(notice.advance());
        QCOMPARE(notice.current().value(Layout3::FullName), QStringLiteral("KOWALSKI, Halina"));
        QCOMPARE(notice.current().value(Layout3::EventDate), QStringLiteral("2013-12-15"));
        QCOMPARE(notice.current().value(Layout3::LateOfLocn), QStringLiteral("Mulwala"));

        QCOMPARE(notice.read(QStringLiteral("Thank you to everyone who came to the fete."), QDate(2013, 12, 18)),
                 TOutcome::NoPerson);
        QFile page(QStringLiteral(BRENLOW_FIXTURES_DIR "/../../docs/Brenlow.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(page.readAll()).simplified();
        QVERIFY(help.contains(QStringLiteral("\"%1\"").arg(TNoticeSequence::message(TOutcome::NoPerson))));
        QVERIFY(help.contains(QStringLiteral("\"%1\"").arg(TNoticeSequence::message(TOutcome::NoText))));
    }

    void aNewNoticeReplacesTheOneBeingKeyed()
    {
        TNoticeSequence notice;
        QCOMPARE(notice.read(Kowalski, KowalskiIssue), TOutcome::Read);
        notice.entered(Layout3::FullName);
        QCOMPARE(notice.read(Halloran, HalloranIssue), TOutcome::Read);
        QCOMPARE(notice.personCount(), 1);
        QCOMPARE(notice.current().value(Layout3::FullName), QStringLiteral("HALLORAN, Patrick Joseph"));
        QCOMPARE(notice.state(Layout3::FullName), TState::Marked);
        notice.clear();
        QVERIFY(!notice.isActive());
        QVERIFY(notice.text().isEmpty());
        QVERIFY(notice.markedFields().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNoticeSequence)
#include "TestNoticeSequence.moc"
