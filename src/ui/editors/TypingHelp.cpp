#include "ui/editors/TypingHelp.h"

#include "platform/AnsiCodec.h"
#include "platform/ProcessMemory.h"
#include "store/issue/IssueSession.h"
#include "store/MainData.h"
#include "store/record/NoticeCodes.h"
#include "store/issue/PersonLookup.h"
#include "ui/editors/PromptEdit.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

namespace {

// Records posted while the program runs are later than any record of the data folder.
constexpr quint64 FirstPostStamp = quint64(1) << 40;

// How long the status bar says that the earlier issues' places and names are in.
constexpr int ReadyNoteMilliseconds = 6000;

// The fields Ctrl+D fills when they are empty, with the names the status line gives them.
struct TCopiedField
{
    int Field;
    const char *Caption;
};
constexpr TCopiedField CopiedFields[] = {
    {Layout3::AtLocn, "At"},           {Layout3::LateOfLocn, "Late of"},   {Layout3::FormerlyOfLocn, "Formerly of"},
    {Layout3::BirthDate, "Birth date"}, {Layout3::BirthLocn, "Birth place"}, {Layout3::Age, "Age"},
    {Layout3::PrevName1, "Prev name 1"}, {Layout3::PrevName2, "Prev name 2"}, {Layout3::PrevName3, "Prev name 3"},
};

} // namespace

TTypingHelp::TTypingHelp(TMainData &dataModule, const TIssueSession &issue, TEditors editors, QLabel *statusNote,
                         TShowStatus showStatus, QObject *parent)
    : QObject(parent), FData(dataModule), FIssue(issue), FEditors(std::move(editors)), FStatusNote(statusNote),
      FShowStatus(std::move(showStatus)), FStamp(FirstPostStamp)
{
    setObjectName(QStringLiteral("TypingHelp"));
    readSettings();
    for (TPromptEdit *edit : FEditors.Places) {
        edit->setCompletionSource([this](const QString &typed) {
            return FCompletionOn ? FHistory.Places.Best(typed) : QString();
        });
    }
    for (TPromptEdit *edit : FEditors.Names) {
        edit->setCompletionSource([this](const QString &typed) {
            return FCompletionOn ? FHistory.Names.Best(typed) : QString();
        });
    }
    TNoticeTable &table = FData.DataSet3();
    connect(&table, &TNoticeTable::rowPosted, this, &TTypingHelp::rowPosted);
    connect(&table, &TNoticeTable::rowDeleted, this, &TTypingHelp::rowRemoved);
    connect(&table, &TNoticeTable::rowsReset, this, &TTypingHelp::issueMayHaveChanged);
    connect(FEditors.Name, &QLineEdit::textChanged, this, &TTypingHelp::nameChanged);
    connect(FEditors.Name, &TPromptEdit::entered, this, &TTypingHelp::readPeopleIfOwed);
    // Once the window is up: the reads never hold up its first showing.
    QMetaObject::invokeMethod(this, [this] {
        startHistoryRead();
        issueMayHaveChanged();
    }, Qt::QueuedConnection);
}

TTypingHelp::~TTypingHelp()
{
    // Reads of years of working files, or of a large issue, need not finish for nobody.
    FStop = true;
    if (FPeopleReadStop)
        *FPeopleReadStop = true;
    // The editors outlive the help by a moment as the window goes: they complete nothing.
    for (TPromptEdit *edit : FEditors.Places + FEditors.Names)
        edit->setCompletionSource({});
}

void TTypingHelp::readSettings()
{
    if (!FData.IniFile())
        return;
    FCompletionOn = FData.Completion();
    FCopyDetailsOn = FData.CopyDetails();
}

void TTypingHelp::startHistoryRead()
{
    if (!FData.IniFile()) {
        FFolderReadPending = false;
        FSinceReadBegan = TTypingHistory();
        return;
    }
    const QString dataDir = FData.DataDir();
    // The folder's history comes as it is read, each time all that has been read so far,
    // so that a completion asked for meanwhile offers it. It takes the place of what was
    // there: only what was posted or converted since the read began is merged into it,
    // a few values, so that the window is never held by a merge of years.
    auto takeOver = [this](TTypingHistory &&read) {
        read.Merge(FSinceReadBegan);
        FHistory = std::move(read);
    };
    FHistoryRead.Start(
        [dataDir, stop = &FStop](const TBackgroundRead<TTypingHistory>::THandOver &handOver) {
            return TTypingHistory::readFolder(dataDir, stop, handOver);
        },
        this, [takeOver](std::shared_ptr<TTypingHistory> soFar) { takeOver(std::move(*soFar)); },
        [this, takeOver](std::shared_ptr<TTypingHistory> read, std::exception_ptr) {
            // A folder that cannot be read leaves the history to what is posted.
            if (read)
                takeOver(std::move(*read));
            FFolderReadPending = false;
            FSinceReadBegan = TTypingHistory();
            // The histories handed over as the read went, each larger than the last, are
            // gone: their pages go back to the system rather than stay with the program
            // (at ten years of files about 9 MiB, 58 MiB resident then 49 MiB).
            TProcessMemory::giveBackFreed();
            FHistoryLoaded = true;
            tellHistoryReady();
            Q_EMIT historyReady();
        });
}

void TTypingHelp::tellHistoryReady()
{
    const qsizetype issues = FHistory.Issues;
    const QString ready = QStringLiteral("Places and names from %1 ready")
                              .arg(issues == 1 ? QStringLiteral("1 issue") : QStringLiteral("%L1 issues").arg(issues));
    if (FHistory.Unreadable.isEmpty()) {
        // A passing note: the status bar shows it for a few seconds over the line, which
        // keeps what opening the issue told and shows it again after.
        if (auto *bar = FStatusNote ? qobject_cast<QStatusBar *>(FStatusNote->parentWidget()) : nullptr)
            bar->showMessage(ready, ReadyNoteMilliseconds);
        return;
    }
    // What was left out stays in the line until something else is said there, when the
    // line is free: what opening the issue told stays.
    if (FStatusNote && !FStatusNote->text().isEmpty())
        return;
    const qsizetype count = FHistory.Unreadable.size();
    const QString files = count == 1 ? QStringLiteral("a working file") : QStringLiteral("%1 working files").arg(count);
    showOwnStatus(QStringLiteral("Completion leaves out %1 that could not be read: %2. %3")
                      .arg(files, FHistory.Unreadable.join(QStringLiteral("; ")), ready));
}

void TTypingHelp::issueMayHaveChanged()
{
    const TNoticeTable &table = FData.DataSet3();
    const QString file = table.Active() ? FIssue.DataFileName3() : QString();
    if (file == FPeopleFile)
        return;
    FPeopleFile = file;
    FPeopleOwed = false;
    FPeople.Clear();
    FPeopleChanges.clear();
    // A read of the issue left behind stops on its own; nothing waits for it.
    FPeopleRead.Drop();
    if (FPeopleReadStop)
        *FPeopleReadStop = true;
    FPeopleReadStop.reset();
    if (file.isEmpty())
        return;
    // Rows taken over from an older working file stand only in the table, decoded
    // already; the data folder's history has not seen them either.
    if (table.ChangeCount() > 0 || !QFileInfo(file).isFile()) {
        const QList<TNoticeRow> &rows = table.Rows();
        FPeople = TIssuePeople::fromRows(rows);
        // Taken in as if each had been posted in turn, in one pass.
        FHistory.AddRecords(rows, FStamp + 1);
        if (FFolderReadPending)
            FSinceReadBegan.AddRecords(rows, FStamp + 1);
        FStamp += quint64(rows.size());
        return;
    }
    // Read when the indexer first comes to the name: switching through issues reads none.
    FPeopleOwed = true;
    if (FEditors.Name->hasFocus())
        readPeopleIfOwed();
}

void TTypingHelp::readPeopleIfOwed()
{
    if (!FPeopleOwed || !FCopyDetailsOn)
        return;
    FPeopleOwed = false;
    const QString file = FPeopleFile;
    FPeopleReadStop = std::make_shared<std::atomic<bool>>(false);
    FPeopleRead.Start([file, stop = FPeopleReadStop] { return TIssuePeople::ReadFile(file, stop.get()); }, this,
                      [this](std::shared_ptr<TIssuePeople> read, std::exception_ptr) {
                          // A file that cannot be read was told of when the issue opened;
                          // the people posted since are known all the same.
                          TIssuePeople people = read ? std::move(*read) : TIssuePeople();
                          for (const auto &change : std::as_const(FPeopleChanges))
                              change(people);
                          FPeopleChanges.clear();
                          FPeople = std::move(people);
                          nameChanged();
                      });
}

void TTypingHelp::rowPosted(int row, const TNoticeRow &before)
{
    const TNoticeTable &table = FData.DataSet3();
    const TNoticeRow values = table.postedRow(row);
    FHistory.AddRecord(values, ++FStamp, before);
    if (FFolderReadPending)
        FSinceReadBegan.AddRecord(values, FStamp, before);
    FPeople.Posted(values, before);
    if (FPeopleOwed || FPeopleRead.Running()) // the read to come does not see it
        FPeopleChanges << [values, before](TIssuePeople &people) { people.Posted(values, before); };
}

void TTypingHelp::rowRemoved(int, const TNoticeRow &values)
{
    FPeople.Removed(values);
    if (FPeopleOwed || FPeopleRead.Running()) // the read to come does not see it
        FPeopleChanges << [values](TIssuePeople &people) { people.Removed(values); };
}

TNoticeRow TTypingHelp::currentAsPosted() const
{
    const TNoticeTable &table = FData.DataSet3();
    if (!table.Active() || table.CurrentRow() < 0 || table.State() == TNoticeTable::TState::Insert)
        return {};
    return table.postedRow(table.CurrentRow());
}

QString TTypingHelp::describe(const QByteArray &noticeType) const
{
    const QString code = AnsiCodec::decode(noticeType);
    const QString description = NoticeCodes::NoticeType.description(NoticeCodes::NoticeType.position(code));
    return description.isEmpty() ? code : description;
}

void TTypingHelp::showOwnStatus(const QString &message)
{
    FOwnStatus = message;
    FShowStatus(message);
}

void TTypingHelp::nameChanged()
{
    // Only what the indexer types: a record shown or set by the window says nothing.
    if (!FCopyDetailsOn || !FEditors.Name->hasFocus() || FEditors.Name->isReadOnly())
        return;
    readPeopleIfOwed();
    const QString name = FEditors.Name->text();
    const TIssuePeople::TPerson person = FPeople.Find(name);
    // The record being keyed, when it was posted with this name, is no other person.
    const TNoticeRow current = currentAsPosted();
    const bool currentIsOne = !current.isEmpty()
        && TIssuePeople::Key(AnsiCodec::decode(current.value(Layout3::FullName).toByteArray())) == TIssuePeople::Key(name);
    if (person.Count - (currentIsOne ? 1 : 0) > 0) {
        showOwnStatus(QStringLiteral("%1 is already in this issue (%2): Ctrl+D copies the details")
                          .arg(name.trimmed(), describe(person.NoticeType)));
    } else if (!FOwnStatus.isEmpty() && FStatusNote && FStatusNote->text() == FOwnStatus) {
        // The line said so of a name no longer there.
        showOwnStatus(QString());
    }
}

bool TTypingHelp::copyDetails()
{
    if (!FCopyDetailsOn)
        return false;
    TNoticeTable &table = FData.DataSet3();
    const QString name = FEditors.Name->text().trimmed();
    if (!table.Active() || table.CurrentRow() < 0 || name.isEmpty()) {
        showOwnStatus(QStringLiteral("Type a name first: Ctrl+D copies the details of a person already in this issue"));
        return true;
    }
    // The latest other record of that name: the last in the issue's order. Read from the
    // end, so that only the rows after it are read from the file.
    const QString key = TIssuePeople::Key(name);
    TNoticeRow latest;
    for (int row = table.RecordCount() - 1; row >= 0 && latest.isEmpty(); --row) {
        if (row != table.CurrentRow() && TIssuePeople::Key(table.rowAsString(row, Layout3::FullName)) == key)
            latest = table.postedRow(row);
    }
    // Else the other working files of the data folder, the newest issue first. A name
    // the history of the folder has never seen is in none of them: no file is read.
    QString source;
    if (latest.isEmpty() && (!FHistoryLoaded || TIssuePeople::Key(FHistory.Names.Best(name)) == key)) {
        const TSystemServices &services = FData.Services();
        const QDate today = services.Today ? services.Today() : QDate::currentDate();
        const QStringList files = PersonLookup::WorkingFilesNewestFirst(FData.DataDir(), FIssue.DataFileName3(), today);
        if (std::optional<PersonLookup::TFound> found = PersonLookup::LatestRecord(files, name)) {
            latest = found->Row;
            source = found->FileName;
        }
    }
    if (latest.isEmpty()) {
        showOwnStatus(QStringLiteral("No other record of %1 in this issue or another working file: there are no details to copy")
                          .arg(name));
        return true;
    }
    // "SMITH, Mary in XY210304" when the record is in another issue.
    const QString from = source.isEmpty() ? name : QStringLiteral("%1 in %2").arg(name, source);
    QStringList copied;
    for (const TCopiedField &copy : CopiedFields) {
        const QVariant value = latest.value(copy.Field);
        if (value.isNull() || !table.IsNull(copy.Field))
            continue;
        if (copy.Field == Layout3::Age)
            table.setValue(Layout3::AgeType, latest.value(Layout3::AgeType));
        table.setValue(copy.Field, value);
        copied << QString::fromLatin1(copy.Caption);
    }
    // An infant or a stillborn child has a unit and no number.
    const QVariant unit = latest.value(Layout3::AgeType);
    if (table.IsNull(Layout3::Age) && latest.value(Layout3::Age).isNull() && !unit.isNull()
        && table.Value(Layout3::AgeType) != unit) {
        const int position = NoticeCodes::AgeType.position(AnsiCodec::decode(unit.toByteArray()));
        if (position >= NoticeCodes::AgeInfant) {
            table.setValue(Layout3::AgeType, unit);
            copied << QStringLiteral("Age");
        }
    }
    if (copied.isEmpty())
        showOwnStatus(QStringLiteral("Nothing copied from %1 (%2): every field it has is filled already")
                          .arg(from, describe(latest.value(Layout3::NoticeType).toByteArray())));
    else
        showOwnStatus(QStringLiteral("Copied from %1 (%2): %3").arg(from, describe(latest.value(Layout3::NoticeType).toByteArray()), copied.join(QStringLiteral(", "))));
    return true;
}
