// The data module's part that names an issue's working files and converts the older
// ones into the current layout.
#include "store/MainData.h"

#include "store/NoticeRecord.h"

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

void TDataModule1::RememberIssue(const QString &code, const QDate &date, const QString &dataDir)
{
    FIssue = TIssueKey{code, date, dataDir};
}

QString TDataModule1::OpenedNewspaperCode() const
{
    return FIssue ? FIssue->Code : NewspaperCode();
}

QDate TDataModule1::OpenedIssueDate() const
{
    return FIssue ? FIssue->Date : IssueDate();
}

QString TDataModule1::FileName() const
{
    return OpenedNewspaperCode() + OpenedIssueDate().toString(QStringLiteral("yyMMdd"));
}

QString TDataModule1::DataFileName3() const
{
    QString dir = FIssue ? FIssue->DataDir : DataDir();
    if (!dir.endsWith(PathSeparator()) && !dir.endsWith(QLatin1Char('/')))
        dir += PathSeparator();
    return dir + FileName() + QStringLiteral(".cds3");
}

QString TDataModule1::DataFileName2() const
{
    QString name = DataFileName3();
    name.chop(1);
    return name + QLatin1Char('2');
}

QString TDataModule1::DataFileName1() const
{
    QString name = DataFileName3();
    name.chop(1);
    return name;
}

void TDataModule1::ImportNewspaperFile2()
{
    importOlder(FDataSet2, DataFileName2());
}

void TDataModule1::ImportNewspaperFile1()
{
    importOlder(FDataSet1, DataFileName1());
}

void TDataModule1::importOlder(TNoticeTable &older, const QString &fileName)
{
    older.LoadFromFile(fileName);
    const TCloseOnExit closeOlder{older};

    struct TPair { int From; int To; TNoticeFieldType FromType; };
    QList<TPair> pairs;
    for (const char *name : kCopiedFields) {
        const QString field = QString::fromLatin1(name);
        const int from = older.FieldIndex(field);
        pairs.append({from, FDataSet3.FieldIndex(field), older.Layout().Fields[from].Type});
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

    if (!FDataSet3.HasEventHandlers()) {
        // Nothing runs at an append or a post of a table without handlers (the usual
        // case: they are detached for a conversion), so the rows are built here and
        // handed over in one step.
        // The older rows are taken apart: their values move into the new rows, and
        // only the fields an older row lacks start with their new-row values.
        const TNoticeRow newRow = FDataSet3.NewRow();
        QList<int> notCopied;
        for (int field = 0; field < newRow.size(); ++field)
            if (std::none_of(pairs.cbegin(), pairs.cend(), [field](const TPair &pair) { return pair.To == field; }))
                notCopied.append(field);
        QList<TNoticeRow> olderRows = older.TakeRows();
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
        FDataSet3.AppendPosted(std::move(rows));
        return;
    }

    for (older.First(); !older.Eof(); older.Next()) {
        FDataSet3.Append();
        for (const TPair &pair : std::as_const(pairs))
            FDataSet3.SetValue(pair.To, converted(pair, older.Value(pair.From)));
        FDataSet3.Post();
    }
}
