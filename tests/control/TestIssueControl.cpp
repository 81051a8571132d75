// The issue's work as the indexer meets it, without a window: an issue opened, records
// keyed and posted, the issue changed, finished with Ctrl+S and on closing, a record
// deleted and brought back. The editors are a stand-in that shows the current record as
// the record pane would, and every message goes through the scripted asker.

#include "control/IssueControl.h"
#include "store/MainData.h"
#include "store/files/Abort.h"
#include "store/issue/IssueSession.h"
#include "store/issue/NoticeTable.h"
#include "store/record/NoticeCodes.h"
#include "support/PostedRows.h"
#include "support/ScriptedAsker.h"
#include "support/TestServices.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

const QDate IssueDate(2021, 3, 5);
const QDate NextIssueDate(2021, 3, 6);

// The editors as the record pane shows the current record: a text field left empty shows
// its prompt, the selectors their descriptions. Besides, what the controller asked of
// the window: the focus, the status lines, the issue editors put back.
class TStandInEditors : public IRecordView, public IIssueView
{
public:
    explicit TStandInEditors(TNoticeTable &table) : FTable(table) {}

    TIssueShown IssueEditors;
    QList<Layout3::Field> Focused;
    QStringList Statuses;
    // What a focus move to the editor at fault does besides: the issue editor it leaves
    // announces an issue change again.
    std::function<void()> OnFocus;

    TRecordSnapshot shownRecord() const override
    {
        using namespace NoticeCodes;
        const auto shown = [this](int field, const char *prompt) {
            const QString text = FTable.asString(field);
            return text.isEmpty() ? QString::fromLatin1(prompt) : text;
        };
        TRecordSnapshot r;
        r.FullName = shown(Layout3::FullName, NamePrompt);
        r.EventDate = FTable.asDate(Layout3::EventDate);
        r.DateType = DateType.position(FTable.asString(Layout3::DateType));
        r.DateTypeText = DateType.description(r.DateType);
        r.AtLocn = shown(Layout3::AtLocn, LocationPrompt);
        r.LateOfLocn = shown(Layout3::LateOfLocn, LocationPrompt);
        r.FormerlyOfLocn = shown(Layout3::FormerlyOfLocn, LocationPrompt);
        r.BirthDate = shown(Layout3::BirthDate, BirthDatePrompt);
        r.BirthLocn = shown(Layout3::BirthLocn, LocationPrompt);
        r.Age = FTable.asString(Layout3::Age);
        r.AgeType = AgeType.position(FTable.asString(Layout3::AgeType));
        r.AgeTypeText = AgeType.description(r.AgeType);
        r.NoticeType = NoticeType.position(FTable.asString(Layout3::NoticeType));
        r.ObitRangeVisible = r.NoticeType == NoticeObituary;
        r.ObitRange = shown(Layout3::ObitRange, YearRangePrompt);
        r.PrevName1 = shown(Layout3::PrevName1, NamePrompt);
        r.PrevName2 = shown(Layout3::PrevName2, NamePrompt);
        r.PrevName3 = shown(Layout3::PrevName3, NamePrompt);
        r.IssueDate = IssueEditors.Date;
        return r;
    }
    void focusField(Layout3::Field field) override
    {
        Focused << field;
        if (OnFocus)
            OnFocus();
    }
    void showStatus(const QString &message) override { Statuses << message; }
    TIssueShown showIssue(const QString &code, const QDate &date) override
    {
        IssueEditors = {code, date.toString(QStringLiteral("dd/MM/yyyy")), date};
        return IssueEditors;
    }
    void newRecordStarting() override {}
    void currentRecordChanged() override {}

private:
    TNoticeTable &FTable;
};

// The indexer's desk: settings that name the indexer and an unsent folder, the issue
// controller on a data module rooted in a temporary folder.
struct TDesk
{
    TTestServices Services;
    TMainData Data{Services.Services, [] { return QStringLiteral("Brenlow Indexer"); }};
    TScriptedAsker Asker;
    std::unique_ptr<TStandInEditors> Editors;
    std::unique_ptr<TIssueControl> Control;

    TDesk()
    {
        QDir().mkpath(Data.AppDataDir());
        QFile settings(Data.IniFileName());
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[User]\nName=Sample Indexer\nUnsentDir=" + unsentDir().toUtf8() + "\n");
        settings.close();
        Data.DataModuleCreate();
        Editors = std::make_unique<TStandInEditors>(Data.DataSet3());
        Control = std::make_unique<TIssueControl>(Data, Asker, *Editors);
        Control->setRecordView(Editors.get());
        Control->attachTable();
    }
    ~TDesk()
    {
        Control.reset();
        Data.DataSet3().Close();
    }

    QString unsentDir() const { return Services.path(QStringLiteral("unsent")); }
    TNoticeTable &table() { return Data.DataSet3(); }

    // The indexer types the code and the date into the issue editors.
    void chooseIssue(const QString &code, const QDate &date)
    {
        Editors->IssueEditors = {code, date.toString(QStringLiteral("dd/MM/yyyy")), date};
        Control->changeIssue(Editors->IssueEditors);
    }
    // A new record with this name, a death two days before the issue, typed and not
    // yet posted.
    void keyRecord(const QString &name)
    {
        Control->appendRecord();
        table().setAsString(Layout3::FullName, name);
        table().setAsDate(Layout3::EventDate, table().asDate(Layout3::EventDate).addDays(-2));
    }
    // Given an issue with these records posted.
    void openIssueWith(const QStringList &names)
    {
        chooseIssue(QStringLiteral("XY"), IssueDate);
        for (const QString &name : names) {
            keyRecord(name);
            table().Post();
        }
    }
    bool indexFileWritten(const QString &key) const
    {
        return QFile::exists(QDir(unsentDir()).filePath(key + QStringLiteral(".txt")));
    }
    QString workingFile(const QString &key) const { return QDir(Data.DataDir()).filePath(key + QStringLiteral(".cds3")); }
};

} // namespace

class TestIssueControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Given an issue with a record typed and not yet posted, when the indexer chooses
    // another issue, then the record is posted and saved with its issue, the index file
    // is written, and the new issue opens empty.
    void issueChangeSavesTheRecordsOfTheIssueLeft()
    {
        TDesk desk;
        desk.openIssueWith({QStringLiteral("SMITH, John")});
        desk.keyRecord(QStringLiteral("BROWN, Mary"));

        desk.chooseIssue(QStringLiteral("XY"), NextIssueDate);

        QVERIFY(desk.Asker.Shown.isEmpty());
        QVERIFY(QFile::exists(desk.workingFile(QStringLiteral("XY210305"))));
        QVERIFY(desk.indexFileWritten(QStringLiteral("XY210305")));
        QCOMPARE(desk.Editors->Statuses.last(), QStringLiteral("XY210305: 2 records saved, index file XY210305.txt written"));
        QVERIFY(desk.table().Active());
        QCOMPARE(desk.table().RecordCount(), 0);
        QCOMPARE(desk.Control->session().issueKey(), QStringLiteral("XY210306"));

        // Back to the first issue: both records are there.
        desk.chooseIssue(QStringLiteral("XY"), IssueDate);
        QCOMPARE(fullNames(desk.table()), (QStringList{QStringLiteral("SMITH, John"), QStringLiteral("BROWN, Mary")}));
    }

    // Given an issue with a record typed that the checks refuse, when the indexer
    // chooses another issue, then the change is refused: one message, the focus on the
    // name, the issue editors naming the issue still open, the record still being typed.
    // The focus move makes the issue editor announce a change again while the first is
    // being refused; that announcement changes nothing.
    void refusedRecordKeepsTheIssueOpen()
    {
        TDesk desk;
        desk.openIssueWith({});
        desk.keyRecord(QStringLiteral("SMITH John"));
        int reentries = 0;
        desk.Editors->OnFocus = [&] {
            ++reentries;
            desk.Control->changeIssue({QStringLiteral("XY"), QStringLiteral("06/03/2021"), NextIssueDate});
        };

        QVERIFY_THROWS_EXCEPTION(EAbort, desk.chooseIssue(QStringLiteral("XY"), NextIssueDate));

        QCOMPARE(reentries, 1);
        QCOMPARE(desk.Asker.Shown.size(), 1);
        QVERIFY(desk.Asker.Shown.at(0).Message.startsWith(QStringLiteral("The Name must have a comma")));
        QCOMPARE(desk.Editors->Focused, QList<Layout3::Field>{Layout3::FullName});
        QCOMPARE(desk.Editors->IssueEditors.Date, IssueDate);
        QCOMPARE(desk.Editors->Statuses.last(), QStringLiteral("XY210305 is still open"));
        QCOMPARE(desk.Control->session().issueKey(), QStringLiteral("XY210305"));
        QVERIFY(desk.table().isEditing());
        QVERIFY(!QFile::exists(desk.workingFile(QStringLiteral("XY210305"))));

        // The editors announcing what the controller put back is no issue change.
        desk.Control->issueEdited(desk.Editors->IssueEditors);
        QCOMPARE(desk.Asker.Shown.size(), 1);
    }

    // Given an issue with records, when the indexer presses Ctrl+S, then the issue is
    // saved, its index file written, the status bar says where, and the unsent folder is
    // shown. A record the checks refuse stops it all: nothing written, no folder shown.
    void ctrlSWritesTheIndexFile()
    {
        TDesk desk;
        desk.openIssueWith({QStringLiteral("SMITH, John")});

        desk.Control->send();

        QVERIFY(desk.Control->lastSendWritten());
        QVERIFY(desk.indexFileWritten(QStringLiteral("XY210305")));
        QCOMPARE(desk.Editors->Statuses.last(),
                 QStringLiteral("XY210305: 1 record saved, index file XY210305.txt written to ")
                     + QDir::toNativeSeparators(desk.unsentDir()));
        QCOMPARE(desk.Services.Opened, QStringList{desk.unsentDir()});

        QFile::remove(QDir(desk.unsentDir()).filePath(QStringLiteral("XY210305.txt")));
        desk.keyRecord(QStringLiteral("SMITH John"));
        QVERIFY_THROWS_EXCEPTION(EAbort, desk.Control->send());
        QVERIFY(!desk.Control->lastSendWritten());
        QVERIFY(!desk.indexFileWritten(QStringLiteral("XY210305")));
        QCOMPARE(desk.Services.Opened.size(), 1);
        QCOMPARE(desk.Editors->Focused, QList<Layout3::Field>{Layout3::FullName});
    }

    // Given a record typed with one fault, when it is posted, then the checks refuse it
    // naming the field at fault, whose editor gets the focus; the record stays as typed.
    void postRefusedNamesTheField_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("fault");
        QTest::newRow("name without a comma") << int(Layout3::FullName) << "SMITH John" << int(Layout3::FullName);
        QTest::newRow("place with a semicolon") << int(Layout3::LateOfLocn) << "Perth; WA" << int(Layout3::LateOfLocn);
        QTest::newRow("age not a number") << int(Layout3::Age) << "ten" << int(Layout3::Age);
        QTest::newRow("birth after the death") << int(Layout3::BirthDate) << "2022" << int(Layout3::BirthDate);
        QTest::newRow("previous name without surname") << int(Layout3::PrevName2) << ", Mary" << int(Layout3::PrevName2);
    }
    void postRefusedNamesTheField()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        QFETCH(int, fault);
        TDesk desk;
        desk.openIssueWith({});
        desk.keyRecord(QStringLiteral("SMITH, John"));
        desk.table().setAsString(field, value);

        QVERIFY_THROWS_EXCEPTION(EAbort, desk.table().Post());

        QCOMPARE(desk.Asker.Shown.size(), 1);
        QCOMPARE(desk.Editors->Focused, QList<Layout3::Field>{Layout3::Field(fault)});
        QVERIFY(desk.table().isEditing());
        QCOMPARE(desk.table().asString(field), value);
    }

    // Given an issue with three records, when the indexer deletes the middle one and
    // presses Ctrl+Z, then it comes back where it was; a new record dropped unposted
    // leaves nothing to bring back, and Ctrl+S ends what can be brought back.
    void undoBringsBackTheRecordDeletedLast()
    {
        TDesk desk;
        desk.openIssueWith({QStringLiteral("ADAMS, Ann"), QStringLiteral("BROWN, Bob"), QStringLiteral("CLARK, Cy")});
        desk.table().setRecNo(2);

        desk.Control->rememberDelete();
        desk.table().Delete();
        QCOMPARE(desk.Editors->Statuses.last(), QStringLiteral("Deleted BROWN, Bob — Ctrl+Z brings it back"));
        QVERIFY(desk.Control->canUndoDelete());

        desk.keyRecord(QStringLiteral("DAVIS, Di"));
        desk.Control->rememberDelete();
        desk.table().Delete();

        desk.Control->undoDelete();
        QCOMPARE(fullNames(desk.table()),
                 (QStringList{QStringLiteral("ADAMS, Ann"), QStringLiteral("BROWN, Bob"), QStringLiteral("CLARK, Cy")}));
        QCOMPARE(desk.Editors->Statuses.last(), QStringLiteral("BROWN, Bob is back"));
        QVERIFY(!desk.Control->canUndoDelete());

        desk.Control->rememberDelete();
        desk.table().Delete();
        desk.Control->send();
        QVERIFY(!desk.Control->canUndoDelete());
    }

    // Given an issue with records, when the window closes, then the issue is saved and
    // closed. When its working file cannot be saved, the indexer decides: No keeps the
    // window open with the records, Yes closes it.
    void closingFinishesTheIssue()
    {
        TDesk desk;
        desk.openIssueWith({QStringLiteral("SMITH, John")});
        QVERIFY(desk.Control->finishForClose());
        QVERIFY(!desk.table().Active());
        QVERIFY(desk.indexFileWritten(QStringLiteral("XY210305")));
        QVERIFY(desk.Asker.Shown.isEmpty());

        desk.chooseIssue(QStringLiteral("XY"), NextIssueDate);
        desk.keyRecord(QStringLiteral("BROWN, Mary"));
        // A folder where the working file would go: it cannot be saved.
        QVERIFY(QDir().mkpath(desk.workingFile(QStringLiteral("XY210306"))));
        desk.Asker.answer(false);
        QVERIFY(!desk.Control->finishForClose());
        QVERIFY(desk.table().Active());
        QCOMPARE(desk.Asker.Shown.size(), 1);
        QCOMPARE(int(desk.Asker.Shown.at(0).Kind), int(TScriptedAsker::Question));
        QVERIFY(desk.Asker.Shown.at(0).Message.startsWith(QStringLiteral("Could not save XY210306")));
        QVERIFY(desk.Asker.Shown.at(0).Message.endsWith(QStringLiteral("Close anyway? The changes not saved will be lost.")));

        desk.Asker.answer(true);
        QVERIFY(desk.Control->finishForClose());
        QVERIFY(!desk.table().Active());
    }

    // Given an issue with records, the paging moves say whether another record became
    // the current one, so that a key at the end is passed on.
    void movesSayWhetherTheyMoved()
    {
        TDesk desk;
        desk.openIssueWith({QStringLiteral("ADAMS, Ann"), QStringLiteral("BROWN, Bob")});
        QVERIFY(!desk.Control->moveRecord(TIssueControl::TMove::Next));
        QVERIFY(desk.Control->moveRecord(TIssueControl::TMove::Prior));
        QVERIFY(!desk.Control->moveRecord(TIssueControl::TMove::Prior));
        QVERIFY(desk.Control->moveRecord(TIssueControl::TMove::Last));
    }
};

QTEST_GUILESS_MAIN(TestIssueControl)
#include "TestIssueControl.moc"
