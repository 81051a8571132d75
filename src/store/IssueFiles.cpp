// The data module's part that names an issue's working files and converts the older
// ones into the current layout.
#include "store/MainData.h"

#include "store/NoticeRecord.h"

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

    for (older.First(); !older.Eof(); older.Next()) {
        FDataSet3.Append();
        for (const TPair &pair : pairs) {
            const QVariant value = older.Value(pair.From);
            switch (pair.FromType) {
            case TNoticeFieldType::Boolean:
                // An empty flag is a false one.
                FDataSet3.SetAsBoolean(pair.To, value.toBool());
                break;
            case TNoticeFieldType::Integer:
                // The oldest layout keeps the age as a number; an empty one stays empty.
                FDataSet3.SetValue(pair.To, value.isNull() ? QVariant() : QVariant(QByteArray::number(value.toInt())));
                break;
            default:
                // Texts go over as their bytes, dates as dates; an empty date stays empty.
                FDataSet3.SetValue(pair.To, value);
                break;
            }
        }
        FDataSet3.Post();
    }
}
