#include "ControlRoom.h"
#include "IssueWindow.h"

#include "notice/NoticeSequence.h"
#include "ui/editors/TypingHelp.h"
#include "ui/notice/NoticePane.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

using L = Layout3::Field;

namespace {

// Notices of the issue of Friday 1 February 2019: one person, and a couple.
const QString Halloran = QStringLiteral("HALLORAN.\u2014On the 28th January, 2019, at Ballarat Base Hospital, Patrick "
                                        "Joseph, dearly beloved husband of Mary, aged 72 years. Late of Dunnstown.");
const QString Kowalski =
    QStringLiteral("KOWALSKI, Jan and Halina. Tragically taken together on 27 January 2019 at Yarrawonga. Late of Mulwala.");

TNoticePane *pane(TIssueWindow &w)
{
    return w.child<TNoticePane>(QStringLiteral("NoticePane"));
}

QString status(TIssueWindow &w)
{
    return w.child<QLabel>(QStringLiteral("StatusNote"))->text();
}

// Whether the editor shows the tint of a proposed value not yet looked at.
bool tinted(TIssueWindow &w, const char *editor)
{
    return w.child(QString::fromLatin1(editor))
        ->findChild<QWidget *>(QStringLiteral("ProposalTintWash"), Qt::FindDirectChildrenOnly);
}

QStringList tintedEditors(TIssueWindow &w)
{
    QStringList found;
    for (const char *editor : {"FullNameEdit", "DatePicker", "DateCombo", "AtLocnEdit", "LateOfLocnEdit",
                               "FormerlyLocnEdit", "BirthDateEdit", "BirthLocnEdit", "AgeEdit", "AgeCombo",
                               "NoticeTypeCombo", "ObitRangeEdit", "PrevName1Edit", "PrevName2Edit", "PrevName3Edit",
                               "NewNoticeBox", "ToBeCheckedBox"})
        if (tinted(w, editor))
            found << QString::fromLatin1(editor);
    return found;
}

// The clipboard holds `text`, and the indexer presses Ctrl+Shift+V.
void paste(TIssueWindow &w, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    w.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
}

// The window on the issue CD 01/02/2019 holding one posted record, the checks' questions
// answered Yes (a death some days before the issue is no fault).
void showWithOneRecord(TIssueWindow &w)
{
    w.writeIssue(QStringLiteral("CD190201.cds3"), {QStringLiteral("BROWN, Ann")});
    w.Asker.DefaultAnswer = true;
    w.show();
    w.focus(w.edit(QStringLiteral("FullNameEdit")));
}

} // namespace

// A notice pasted into the real window with the indexer's keys: the reader's proposal
// as a new record, tinted, with the notice beside it; nothing posted but by the indexer.
class TestMainFormNotice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }

    void aNoticeIsProposedAsANewRecordAndNothingIsPosted_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("Ctrl+Shift+V") << false;
        QTest::newRow("Read notice button") << true;
    }
    void aNoticeIsProposedAsANewRecordAndNothingIsPosted()
    {
        QFETCH(bool, byButton);
        TIssueWindow w;
        showWithOneRecord(w);
        QSignalSpy posts(&w.table(), &TNoticeTable::rowPosted);
        QVERIFY(!pane(w)->isVisible());
        const int widthBefore = w.Fixture.Window->width();

        QGuiApplication::clipboard()->setText(Halloran);
        if (byButton)
            QTest::mouseClick(w.child(QStringLiteral("ReadButton")), Qt::LeftButton);
        else
            w.key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);

        // A new record in front of the one there, as Ctrl+N makes it, holding the proposal.
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QCOMPARE(w.names(), QStringList({QStringLiteral("HALLORAN, Patrick Joseph"), QStringLiteral("BROWN, Ann")}));
        QCOMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("HALLORAN, Patrick Joseph"));
        QCOMPARE(w.picker(QStringLiteral("DatePicker"))->date(), QDate(2019, 1, 28));
        QCOMPARE(w.table().asDate(L::EventDate), QDate(2019, 1, 28));
        QCOMPARE(w.table().asString(L::AtLocn), QStringLiteral("Ballarat Base Hospital"));
        QCOMPARE(w.table().asString(L::LateOfLocn), QStringLiteral("Dunnstown"));
        QCOMPARE(w.table().asString(L::Age), QStringLiteral("72"));
        QCOMPARE(w.edit(QStringLiteral("AgeEdit"))->text(), QStringLiteral("72"));
        QVERIFY(w.table().asString(L::FormerlyOfLocn).isEmpty());
        // Every proposed value tinted, the others not; the focus in the name.
        QCOMPARE(tintedEditors(w), QStringList({"FullNameEdit", "DatePicker", "DateCombo", "AtLocnEdit", "LateOfLocnEdit",
                                                "AgeEdit", "AgeCombo"}));
        QCOMPARE(w.focused(), w.edit(QStringLiteral("FullNameEdit")));
        // The notice beside the record, the window grown to hold it.
        QVERIFY(pane(w)->isVisible());
        QCOMPARE(pane(w)->notice(), Halloran);
        QCOMPARE(pane(w)->caption(), QStringLiteral("Notice (Ctrl+Shift+H hides)"));
        QTRY_VERIFY(w.Fixture.Window->width() > widthBefore);
        QVERIFY(pane(w)->width() >= pane(w)->minimumWidth());
        QVERIFY(pane(w)->geometry().left() > w.child(QStringLiteral("ItemScroll"))->geometry().right());
        // Nothing cut, nothing outside the window, the window on its screen.
        const QStringList faults = ControlRoom::faults(w.Fixture.Window.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QVERIFY(w.Fixture.Window->screen()->availableGeometry().contains(w.Fixture.Window->frameGeometry()));
        QCOMPARE(posts.count(), 0);
    }

    // The Read notice button stands above the name, flush with its right edge, and
    // leaves the record pane's lines where they were designed; the notice pane is hidden.
    void theReadButtonLeavesTheRecordPaneAsDesigned()
    {
        TIssueWindow w;
        w.show();
        QWidget *button = w.child(QStringLiteral("ReadButton"));
        QWidget *name = w.child(QStringLiteral("FullNameEdit"));
        QCOMPARE(button->parentWidget(), w.child(QStringLiteral("ItemPanel")));
        QCOMPARE(name->geometry(), QRect(104, 20, 314, 21));
        QCOMPARE(w.child(QStringLiteral("DatePicker"))->y(), 52);
        QVERIFY(button->y() >= 0);
        QVERIFY(button->geometry().bottom() < name->y());
        QCOMPARE(button->geometry().right(), name->geometry().right());
        QCOMPARE(button->toolTip(), QStringLiteral("Read the notice on the clipboard (Ctrl+Shift+V)"));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QTest::mouseMove(button);
        QTRY_COMPARE(w.child<QLabel>(QStringLiteral("StatusHint"))->text(), button->toolTip());
        QVERIFY(!pane(w)->isVisible());
        QCOMPARE(w.Fixture.Window->size(), QSize(604, 471));
    }

    // As the indexer moves through the editors, the words of each field are highlighted
    // and the editor left behind loses its tint.
    void theHighlightFollowsTheFocus()
    {
        TIssueWindow w;
        showWithOneRecord(w);
        paste(w, Halloran);
        QCOMPARE(pane(w)->highlightedText(), Halloran.left(Halloran.indexOf(QStringLiteral("Joseph")) + 6));

        struct TStep { Qt::Key Key; Qt::KeyboardModifiers Modifiers; const char *Editor; const char *Words; };
        const TStep steps[] = {
            {Qt::Key_Tab, Qt::NoModifier, "DatePicker", "28th January, 2019"},
            {Qt::Key_A, Qt::AltModifier, "AtLocnEdit", "Ballarat Base Hospital"},
            {Qt::Key_L, Qt::AltModifier, "LateOfLocnEdit", "Dunnstown"},
            {Qt::Key_F, Qt::AltModifier, "FormerlyLocnEdit", ""}, // the notice gives none
            {Qt::Key_G, Qt::AltModifier, "AgeEdit", "aged 72 years"},
        };
        const char *left = "FullNameEdit";
        for (const TStep &step : steps) {
            QVERIFY2(tinted(w, step.Editor) == (QByteArray(step.Editor) != "FormerlyLocnEdit"), step.Editor);
            w.key(step.Key, step.Modifiers);
            QCOMPARE(w.focused()->objectName(), QString::fromLatin1(step.Editor));
            QCOMPARE(pane(w)->highlightedText(), QString::fromLatin1(step.Words));
            QVERIFY2(!tinted(w, left), left);
            left = step.Editor;
        }
        // Not yet entered: still tinted. Nothing is posted by looking.
        QCOMPARE(tintedEditors(w), QStringList({"DateCombo", "AgeEdit", "AgeCombo"}));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        // Hidden and shown again with its key while the focus is in an editor.
        w.key(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!pane(w)->isVisible());
        QCOMPARE(w.focused(), w.edit(QStringLiteral("AgeEdit")));
        w.key(Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(pane(w)->isVisible());
    }

    // The second person of a notice comes as the next new record once the first is
    // posted, and the notice closes after the last.
    void aTwoPersonNoticeGivesItsPersonsInTurn_data()
    {
        QTest::addColumn<int>("postKey"); // the first person posted by this key; 0 for the Post button
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Post button") << 0 << 0;
        // Ctrl+N posts and starts a new record: the next person fills that one.
        QTest::newRow("Ctrl+N") << int(Qt::Key_N) << int(Qt::ControlModifier);
        QTest::newRow("PgDn") << int(Qt::Key_PageDown) << 0;
    }
    void aTwoPersonNoticeGivesItsPersonsInTurn()
    {
        QFETCH(int, postKey);
        QFETCH(int, modifiers);
        TIssueWindow w;
        showWithOneRecord(w);
        QSignalSpy posts(&w.table(), &TNoticeTable::rowPosted);
        const int widthBefore = w.Fixture.Window->width();
        paste(w, Kowalski);
        QCOMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("KOWALSKI, Jan"));
        QCOMPARE(pane(w)->caption(), QStringLiteral("Notice, person 1 of 2 (Ctrl+Shift+H hides)"));
        QCOMPARE(w.names().size(), 2);

        if (postKey)
            w.key(Qt::Key(postKey), Qt::KeyboardModifiers(modifiers));
        else
            w.click(QStringLiteral("PostButton"));
        QCOMPARE(posts.count(), 1);
        QTRY_COMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("KOWALSKI, Halina"));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QCOMPARE(w.table().asString(L::AtLocn), QStringLiteral("Yarrawonga"));
        QCOMPARE(pane(w)->caption(), QStringLiteral("Notice, person 2 of 2 (Ctrl+Shift+H hides)"));
        QVERIFY(tinted(w, "FullNameEdit") && tinted(w, "AtLocnEdit"));
        QCOMPARE(w.focused(), w.edit(QStringLiteral("FullNameEdit")));
        QCOMPARE(w.names().size(), 3);
        QCOMPARE(posts.count(), 1); // the second person waits for the indexer

        w.click(QStringLiteral("PostButton"));
        QCOMPARE(posts.count(), 2);
        QTRY_VERIFY(!pane(w)->isVisible());
        w.settle();
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
        // The window gives back the room it took for the notice.
        QTRY_COMPARE(w.Fixture.Window->width(), widthBefore);
        QCOMPARE(tintedEditors(w), QStringList());
        QStringList names = w.names();
        names.sort();
        QCOMPARE(names, QStringList({"BROWN, Ann", "KOWALSKI, Halina", "KOWALSKI, Jan"}));
    }

    // A post the checks refuse keeps the proposal: the record, the notice and the tints
    // of the values not yet looked at. Mended, the post goes through and the notice goes on.
    void aRefusedPostKeepsTheProposal()
    {
        TIssueWindow w;
        showWithOneRecord(w);
        QSignalSpy posts(&w.table(), &TNoticeTable::rowPosted);
        paste(w, Kowalski);
        w.key(Qt::Key_A, Qt::ControlModifier);
        w.key(Qt::Key_Delete);
        w.click(QStringLiteral("PostButton"));
        QVERIFY(w.Asker.messages().last().startsWith(QStringLiteral("The Name may not be blank.")));
        QCOMPARE(posts.count(), 0);
        w.settle();
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QVERIFY(pane(w)->isVisible());
        QCOMPARE(pane(w)->caption(), QStringLiteral("Notice, person 1 of 2 (Ctrl+Shift+H hides)"));
        QCOMPARE(tintedEditors(w), QStringList({"DatePicker", "DateCombo", "AtLocnEdit", "LateOfLocnEdit"}));
        QCOMPARE(w.focused(), w.edit(QStringLiteral("FullNameEdit")));

        w.type(QStringLiteral("KOWALSKI, Jan Piotr"));
        w.click(QStringLiteral("PostButton"));
        QCOMPARE(posts.count(), 1);
        QTRY_COMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("KOWALSKI, Halina"));
        QVERIFY(w.names().contains(QStringLiteral("KOWALSKI, Jan Piotr")));
    }

    // A notice pasted while the record being typed cannot be posted: the checks say why,
    // that record stays in the editors as typed, and the notice is not read in. A new
    // record not yet typed into takes the person instead of a second new one.
    void aNoticeWaitsForTheRecordBeingTyped()
    {
        TIssueWindow w;
        showWithOneRecord(w);
        w.key(Qt::Key_N, Qt::ControlModifier);
        paste(w, Halloran);
        QCOMPARE(w.names(), QStringList({QStringLiteral("HALLORAN, Patrick Joseph"), QStringLiteral("BROWN, Ann")}));
        w.click(QStringLiteral("CancelButton"));

        w.key(Qt::Key_N, Qt::ControlModifier);
        w.type(QStringLiteral("SMITH John"));
        const int asked = w.Asker.messages().size();
        paste(w, Halloran);
        QCOMPARE(w.Asker.messages().size(), asked + 1);
        QVERIFY(w.Asker.messages().last().startsWith(QStringLiteral("The Name must have a comma")));
        QCOMPARE(status(w), QStringLiteral("The notice was not read in: the record being typed must be posted or "
                                           "cancelled first. Nothing else was changed."));
        QCOMPARE(w.names(), QStringList({QStringLiteral("SMITH John"), QStringLiteral("BROWN, Ann")}));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
        QCOMPARE(w.focused(), w.edit(QStringLiteral("FullNameEdit")));
        QVERIFY(!pane(w)->isVisible());
        QCOMPARE(tintedEditors(w), QStringList());
    }

    // A clipboard that holds no notice, or no issue open: the status bar says so, and the
    // record being typed and a notice being keyed stay as they were.
    void aPasteWithoutANoticeChangesNothing_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("issueOpen");
        QTest::addColumn<bool>("keyingANotice"); // a notice pasted before
        QTest::addColumn<QString>("message");
        const QString noText = QStringLiteral(
            "The clipboard holds no text. Copy the text of a notice, then press Ctrl+Shift+V. Nothing was changed.");
        const QString noPerson =
            QStringLiteral("No deceased person was found in the text on the clipboard. Nothing was changed.");
        const QString foreign = QStringLiteral("Thank you to everyone who came to the fete.");
        QTest::newRow("empty") << QString() << true << false << noText;
        QTest::newRow("blank") << QStringLiteral(" \n\t ") << true << false << noText;
        QTest::newRow("foreign") << foreign << true << false << noPerson;
        QTest::newRow("foreign while keying a notice") << foreign << true << true << noPerson;
        QTest::newRow("empty while keying a notice") << QString() << true << true << noText;
        QTest::newRow("no issue open") << Halloran << false << false
                                       << QStringLiteral("Open an issue first: a notice's dates are read from its "
                                                         "issue's date. Nothing was changed.");
    }
    void aPasteWithoutANoticeChangesNothing()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, issueOpen);
        QFETCH(bool, keyingANotice);
        QFETCH(QString, message);
        TIssueWindow w(issueOpen ? QStringLiteral("CD") : QString(), issueOpen ? QStringLiteral("01/02/2019") : QString());
        if (issueOpen) {
            showWithOneRecord(w);
        } else {
            w.show();
            QVERIFY(!w.table().Active());
        }
        if (keyingANotice) {
            paste(w, Kowalski);
            w.key(Qt::Key_Tab); // the name looked at
        }
        QSignalSpy posts(&w.table(), &TNoticeTable::rowPosted);
        const QStringList names = w.names();
        const TNoticeTable::TState state = w.table().State();
        const QStringList tints = tintedEditors(w);
        QWidget *focus = w.focused();

        paste(w, clipboard);
        QCOMPARE(status(w), message);
        QCOMPARE(w.names(), names);
        QCOMPARE(w.table().State(), state);
        QCOMPARE(tintedEditors(w), tints);
        QCOMPARE(w.focused(), focus);
        QCOMPARE(posts.count(), 0);
        QCOMPARE(pane(w)->isVisible(), keyingANotice);
        if (keyingANotice) {
            QCOMPARE(pane(w)->notice(), Kowalski);
            QCOMPARE(pane(w)->highlightedText(), QStringLiteral("27 January 2019"));
        }
    }

    // Cancel drops the proposed record and the notice with it; so does another issue.
    void cancelOrAnotherIssueDropsTheNotice_data()
    {
        QTest::addColumn<bool>("anotherIssue");
        QTest::newRow("Cancel") << false;
        QTest::newRow("another issue") << true;
    }
    void cancelOrAnotherIssueDropsTheNotice()
    {
        QFETCH(bool, anotherIssue);
        TIssueWindow w;
        showWithOneRecord(w);
        paste(w, Kowalski);
        QVERIFY(pane(w)->isVisible());
        if (anotherIssue) {
            // The next day's issue, new and empty.
            w.focus(w.picker(QStringLiteral("IssuePicker")));
            w.key(Qt::Key_Right, Qt::AltModifier);
            QTRY_VERIFY(!pane(w)->isVisible());
            w.settle();
            QCOMPARE(w.picker(QStringLiteral("IssuePicker"))->date(), QDate(2019, 2, 2));
            // The first person was posted into the issue it was read for; the second
            // never comes into the other one.
            QCOMPARE(w.names(), QStringList());
        } else {
            w.click(QStringLiteral("CancelButton"));
            QVERIFY(!pane(w)->isVisible());
            QCOMPARE(w.names(), QStringList({QStringLiteral("BROWN, Ann")}));
        }
        QCOMPARE(tintedEditors(w), QStringList());
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
    }

    // Closing the window with a notice being keyed: the record on screen is posted as
    // closing posts any, the next person never comes, and the window's stored size is
    // its own, without the room it took for the notice.
    void closingTheWindowDropsTheNotice()
    {
        TIssueWindow w;
        showWithOneRecord(w);
        TBrenlowMainForm &window = *w.Fixture.Window;
        const int outerWidth = window.frameGeometry().width();
        paste(w, Kowalski);
        QTRY_VERIFY(window.frameGeometry().width() > outerWidth);
        QVERIFY(window.close());
        w.settle();
        QVERIFY(!w.table().Active());
        QVERIFY(w.Fixture.settingsText().contains(QStringLiteral("FormWidth=%1").arg(outerWidth)));
        TNoticeTable saved(NoticeRecord::layout3());
        saved.loadFromFile(w.dataFile(QStringLiteral("CD190201.cds3")));
        QCOMPARE(fullNames(saved), QStringList({QStringLiteral("KOWALSKI, Jan"), QStringLiteral("BROWN, Ann")}));
    }

    // Completion and Ctrl+D help on a proposed record as on a typed one.
    void theTypingHelpsWorkOnAProposedRecord()
    {
        TIssueWindow w;
        TNoticeTable earlier(NoticeRecord::layout3());
        earlier.createDataSet();
        earlier.Append();
        earlier.setAsString(L::FullName, QStringLiteral("HALLORAN, Patrick Joseph"));
        earlier.setAsDate(L::EventDate, QDate(2019, 1, 25));
        earlier.setAsString(L::BirthLocn, QStringLiteral("Dunnstown"));
        earlier.setAsString(L::FormerlyOfLocn, QStringLiteral("Westbury Hospital"));
        earlier.setAsString(L::AtLocn, QStringLiteral("Ballarat"));
        earlier.Post();
        earlier.saveToFile(w.dataFile(QStringLiteral("CD190125.cds3")));
        showWithOneRecord(w);
        auto *help = w.Fixture.Window->findChild<TTypingHelp *>(QStringLiteral("TypingHelp"));
        QTRY_VERIFY(help && help->historyLoaded());
        paste(w, Halloran);
        QTRY_VERIFY(help->peopleLoaded()); // the issue's names, counted once the name editor is entered

        // Ctrl+D fills the fields the notice left empty; the proposed ones stay.
        w.key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(w.table().asString(L::BirthLocn), QStringLiteral("Dunnstown"));
        QCOMPARE(w.table().asString(L::FormerlyOfLocn), QStringLiteral("Westbury Hospital"));
        QCOMPARE(w.table().asString(L::AtLocn), QStringLiteral("Ballarat Base Hospital"));
        QVERIFY2(status(w).contains(QStringLiteral("HALLORAN, Patrick Joseph")), qPrintable(status(w)));
        QCOMPARE(w.focused(), w.edit(QStringLiteral("FullNameEdit")));

        // Typing over a proposed place completes it; the tint goes with the first key.
        w.key(Qt::Key_L, Qt::AltModifier);
        w.key(Qt::Key_A, Qt::ControlModifier);
        w.type(QStringLiteral("Wes"));
        TPromptEdit *lateOf = w.edit(QStringLiteral("LateOfLocnEdit"));
        QCOMPARE(lateOf->text(), QStringLiteral("Westbury Hospital"));
        QCOMPARE(lateOf->selectedText(), QStringLiteral("tbury Hospital"));
        QVERIFY(!tinted(w, "LateOfLocnEdit"));
        w.key(Qt::Key_Tab);
        QCOMPARE(w.table().asString(L::LateOfLocn), QStringLiteral("Westbury Hospital"));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert);
    }

    // The help page's worked example, keyed as the page tells it, and the page's words
    // for the button, the keys and the messages are the window's.
    void theHelpPagesWorkedExample()
    {
        QFile page(QStringLiteral(BRENLOW_FIXTURES_DIR "/../../docs/Brenlow.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString help = QString::fromUtf8(page.readAll()).simplified();
        const QString notice = QStringLiteral("KOWALSKI, Jan and Halina. Tragically taken together on Sunday at Yarrawonga. "
                                              "Late of Mulwala, formerly of Gdynia, Poland. Loved parents of Marek and Ewa.");
        QVERIFY(help.contains(QStringLiteral("<i>KOWALSKI, Jan and Halina. Tragically taken together on Sunday at "
                                             "Yarrawonga. Late of Mulwala, formerly of Gdynia, Poland. Loved parents of "
                                             "Marek and Ewa.</i>")));
        QVERIFY(help.contains(QStringLiteral("Issue <i>BC 18/12/2013</i> is open")));

        TIssueWindow w(QStringLiteral("BC"), QStringLiteral("18/12/2013"));
        w.Asker.DefaultAnswer = true;
        w.show();
        auto *button = w.child<QToolButton>(QStringLiteral("ReadButton"));
        QVERIFY(help.contains(QStringLiteral("click <b>%1</b>").arg(button->text())));
        QVERIFY(button->toolTip().endsWith(QStringLiteral("(Ctrl+Shift+V)")));
        QVERIFY(help.contains(QStringLiteral("<kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>H</kbd> hides it")));
        for (const TNoticeSequence::TOutcome outcome :
             {TNoticeSequence::TOutcome::NoIssue, TNoticeSequence::TOutcome::NoText, TNoticeSequence::TOutcome::NoPerson})
            QVERIFY(help.contains(QStringLiteral("\"%1\"").arg(TNoticeSequence::message(outcome))));

        // 1. Ctrl+Shift+V: the first person, tinted, the cursor in the name.
        w.focus(w.edit(QStringLiteral("FullNameEdit")));
        paste(w, notice);
        QVERIFY(pane(w)->caption().startsWith(QStringLiteral("Notice, person 1 of 2")));
        QCOMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("KOWALSKI, Jan"));
        QCOMPARE(w.picker(QStringLiteral("DatePicker"))->date(), QDate(2013, 12, 15));
        QCOMPARE(w.combo(QStringLiteral("DateCombo"))->currentText(), QStringLiteral("Death"));
        QCOMPARE(w.edit(QStringLiteral("AtLocnEdit"))->text(), QStringLiteral("Yarrawonga"));
        QCOMPARE(w.edit(QStringLiteral("LateOfLocnEdit"))->text(), QStringLiteral("Mulwala"));
        QCOMPARE(w.edit(QStringLiteral("FormerlyLocnEdit"))->text(), QStringLiteral("Gdynia, Poland"));
        QVERIFY(tinted(w, "FullNameEdit") && tinted(w, "DatePicker") && tinted(w, "FormerlyLocnEdit"));
        QCOMPARE(w.focused(), w.edit(QStringLiteral("FullNameEdit")));
        QCOMPARE(pane(w)->highlightedText(), QStringLiteral("KOWALSKI, Jan"));
        // 2. Tab: the date, "Sunday" highlighted, the name seen; no age.
        w.key(Qt::Key_Tab);
        QCOMPARE(w.focused()->objectName(), QStringLiteral("DatePicker"));
        QCOMPARE(pane(w)->highlightedText(), QStringLiteral("Sunday"));
        QVERIFY(!tinted(w, "FullNameEdit"));
        QVERIFY(w.edit(QStringLiteral("AgeEdit"))->text().isEmpty());
        // 3. Post: the second person with the same date and places, tinted again.
        w.click(QStringLiteral("PostButton"));
        QTRY_COMPARE(w.edit(QStringLiteral("FullNameEdit"))->text(), QStringLiteral("KOWALSKI, Halina"));
        QCOMPARE(w.picker(QStringLiteral("DatePicker"))->date(), QDate(2013, 12, 15));
        QCOMPARE(w.edit(QStringLiteral("FormerlyLocnEdit"))->text(), QStringLiteral("Gdynia, Poland"));
        QVERIFY(tinted(w, "FullNameEdit") && tinted(w, "AtLocnEdit"));
        QVERIFY(pane(w)->caption().startsWith(QStringLiteral("Notice, person 2 of 2")));
        // 4. Post: the notice is done and the pane closes.
        w.click(QStringLiteral("PostButton"));
        QTRY_VERIFY(!pane(w)->isVisible());
        QCOMPARE(w.table().RecordCount(), 2);
        QCOMPARE(w.table().State(), TNoticeTable::TState::Browse);
    }
};

QTEST_MAIN(TestMainFormNotice)
#include "TestMainFormNotice.moc"
