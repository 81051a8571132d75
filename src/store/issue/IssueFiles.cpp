// The issue session's part that names the files of the open issue (its working files
// in the data folder, its index file in the unsent folder) and converts an older
// working file into the current layout. IssueSession.cpp opens and finishes issues
// with these.
#include "store/issue/IssueSession.h"

#include "store/files/FilePaths.h"
#include "store/MainData.h"
#include "store/record/NoticeRecord.h"

#include <algorithm>

namespace {

// The fields an older row hands to the current layout, in the order they are copied.
const char *const kCopiedFields[] = {
    "FullName", "EventDate", "DateType", "ObitRange", "AtLocn", "LateOfLocn", "FormerlyOfLocn",
    "Age", "AgeType", "NoticeType", "PrevName1", "PrevName2", "PrevName3", "NewNotice", "CheckNotice",
};

// Closes the older table when the conversion ends, whichever way it ends.
struct TCloseOnExit
{
    TNoticeTable &Table;
    ~TCloseOnExit() { Table.Close(); }
};

} // namespace

void TIssueSession::rememberIssue(const QString &code, const QDate &date, const QString &dataDir)
{
    FOpened = TIssueKey{code, date, dataDir};
}

void TIssueSession::forgetIssue()
{
    FOpened.reset();
}

QString TIssueSession::openedNewspaperCode() const
{
    return FOpened ? FOpened->Code : FData.NewspaperCode();
}

QDate TIssueSession::openedIssueDate() const
{
    return FOpened ? FOpened->Date : FData.IssueDate();
}

QString TIssueSession::issueKey() const
{
    return openedNewspaperCode() + openedIssueDate().toString(QStringLiteral("yyMMdd"));
}

QString TIssueSession::DataFileName3() const
{
    return FilePaths::join(FOpened ? FOpened->DataDir : FData.DataDir(), issueKey() + QStringLiteral(".cds3"));
}

QString TIssueSession::DataFileName2() const
{
    QString name = DataFileName3();
    name.chop(1);
    return name + QLatin1Char('2');
}

QString TIssueSession::DataFileName1() const
{
    QString name = DataFileName3();
    name.chop(1);
    return name;
}

QString TIssueSession::UnsentFileName() const
{
    return FilePaths::join(FData.UnsentDir(), issueKey() + QStringLiteral(".txt"));
}

void TIssueSession::ImportNewspaperFile2()
{
    importOlder(FData.DataSet2(), DataFileName2());
}

void TIssueSession::ImportNewspaperFile1()
{
    importOlder(FData.DataSet1(), DataFileName1());
}

void TIssueSession::importOlder(TNoticeTable &older, const QString &fileName)
{
    TNoticeTable &current = FData.DataSet3();
    older.loadFromFile(fileName);
    const TCloseOnExit closeOlder{older};

    struct TPair { int From; int To; TNoticeFieldType FromType; };
    QList<TPair> pairs;
    for (const char *name : kCopiedFields) {
        const QString field = QString::fromLatin1(name);
        const int from = older.FieldIndex(field);
        pairs.append({from, current.FieldIndex(field), older.Layout().Fields[from].Type});
    }

    // What a field of the older row becomes in the current layout.
    const auto converted = [](const TPair &pair, const QVariant &value) -> QVariant {
        switch (pair.FromType) {
        case TNoticeFieldType::Boolean:
            // An empty flag is a false one.
            return value.toBool();
        case TNoticeFieldType::Integer:
            // The oldest layout keeps the age as a number; an empty one stays empty.
            return value.isNull() ? QVariant() : QVariant(QByteArray::number(value.toInt()));
        default:
            // Texts go over as their bytes, dates as dates; an empty date stays empty.
            return value;
        }
    };

    if (!current.hasEventHandlers()) {
        // Nothing runs at an append or a post of a table without handlers (the usual
        // case: they are detached for a conversion), so the rows are built here and
        // handed over in one step.
        // The older rows are taken apart: their values move into the new rows, and
        // only the fields an older row lacks start with their new-row values.
        const TNoticeRow newRow = current.NewRow();
        QList<int> notCopied;
        for (int field = 0; field < newRow.size(); ++field)
            if (std::none_of(pairs.cbegin(), pairs.cend(), [field](const TPair &pair) { return pair.To == field; }))
                notCopied.append(field);
        QList<TNoticeRow> olderRows = older.takeRows();
        QList<TNoticeRow> rows;
        rows.reserve(olderRows.size());
        for (TNoticeRow &olderRow : olderRows) {
            TNoticeRow row(newRow.size());
            for (const int field : std::as_const(notCopied))
                row[field] = newRow[field];
            for (const TPair &pair : std::as_const(pairs)) {
                QVariant &value = olderRow[pair.From];
                if (pair.FromType == TNoticeFieldType::Text || pair.FromType == TNoticeFieldType::Date)
                    row[pair.To].swap(value);
                else
                    row[pair.To] = converted(pair, value);
            }
            rows.append(std::move(row));
        }
        olderRows.clear();
        current.appendPosted(std::move(rows));
        return;
    }

    for (older.First(); !older.Eof(); older.Next()) {
        current.Append();
        for (const TPair &pair : std::as_const(pairs))
            current.setValue(pair.To, converted(pair, older.Value(pair.From)));
        current.Post();
    }
}
