#include "store/IndexFile.h"

#include "platform/AnsiCodec.h"
#include "store/AtomicFile.h"
#include "store/MainData.h"
#include "store/NoticeTable.h"
#include "store/StoreError.h"
#include "store/TextForms.h"

#include <QDir>
#include <QFileInfo>

using L = Layout3::Field;

namespace {

// The date an empty event date is written as: day zero of the platform's calendar.
const QDate kEmptyDate(1899, 12, 30);

} // namespace

namespace IndexFile {

QString ExportName(const QString &name)
{
    // Split on views of the name, so that only the result is allocated: the export
    // forms a name or two for every record of the issue.
    if (Trimmed(name).isEmpty())
        return {};
    const TSplitView parts = SplitAtFirstView(u",", name);
    QString result;
    result.reserve(parts.Head.size() + 2 + parts.Rest.size());
    result += parts.Head;
    result += QLatin1String(", ");
    result += parts.Rest;
    return result;
}

QString ExportFullName(const TNoticeTable &table)
{
    return ExportName(table.AsString(L::FullName));
}

QString ExportPrevName1(const TNoticeTable &table)
{
    return ExportName(table.AsString(L::PrevName1));
}

QString ExportPrevName2(const TNoticeTable &table)
{
    return ExportName(table.AsString(L::PrevName2));
}

QString ExportPrevName3(const TNoticeTable &table)
{
    return ExportName(table.AsString(L::PrevName3));
}

QString ExportDate(const TNoticeTable &table, const TRegionalSettings &regional)
{
    // The one-letter codes are compared as their stored bytes: the export asks for them
    // at every record, and decoding each to a text of its own would cost as much as the
    // rest of the line.
    if (table.AsAnsi(L::NoticeType) == "O") {
        const QString obitRange = table.AsString(L::ObitRange);
        if (!obitRange.isEmpty())
            return obitRange;
    }
    QDate date = table.AsDate(L::EventDate);
    if (!date.isValid())
        date = kEmptyDate;
    QString result;
    result.reserve(16);
    const auto digit = [](int value) { return QChar(u'0' + value % 10); };
    result += digit(date.day() / 10);
    result += digit(date.day());
    result += regional.monthName(date.month());
    if (const int year = date.year(); year >= 1000 && year <= 9999) {
        for (const int unit : {1000, 100, 10, 1})
            result += digit(year / unit);
    } else {
        result += QString::number(year).rightJustified(4, QLatin1Char('0'));
    }
    AsciiUpperInPlace(result);
    const QByteArray dateType = table.AsAnsi(L::DateType);
    if (dateType != "D")
        result += Trim(AnsiCodec::decode(dateType));
    return result;
}

QString ExportAge(const TNoticeTable &table)
{
    const QString age = table.AsString(L::Age);
    const QByteArray ageType = table.AsAnsi(L::AgeType);
    QString result;
    result.reserve(age.size() + ageType.size() + 3);
    result += QLatin1Char('(');
    result += AgeCircaMark(age);
    result += AgeNumber(age);
    if (ageType != "y")
        result += Trim(AnsiCodec::decode(ageType));
    if (result.size() == 1)
        return {};
    result += QLatin1Char(')');
    return result;
}

QString ExportNoticeType(const TNoticeTable &table)
{
    return Trim(table.AsString(L::NoticeType));
}

QString ExportDescription(const TNoticeTable &table, const TRegionalSettings &regional, int currentYear)
{
    // The places are trimmed as their stored bytes (a blank or control is a byte of 32 or
    // less in every ANSI code page) and decoded straight into the description, so that
    // a record costs one text here, not one per place.
    const QByteArray atBytes = table.AsAnsi(L::AtLocn);
    const QByteArray lateOfBytes = table.AsAnsi(L::LateOfLocn);
    const QByteArray formerlyOfBytes = table.AsAnsi(L::FormerlyOfLocn);
    const QByteArray birthPlaceBytes = table.AsAnsi(L::BirthLocn);
    const QByteArrayView at = TrimmedBytes(atBytes);
    const QByteArrayView lateOf = TrimmedBytes(lateOfBytes);
    const QByteArrayView formerlyOf = TrimmedBytes(formerlyOfBytes);
    const QByteArrayView birthPlace = TrimmedBytes(birthPlaceBytes);
    const QString birthDate = table.IsNull(L::BirthDate)
        ? QString() : BirthDateText(Trim(table.AsString(L::BirthDate)), regional, currentYear);

    QString result;
    result.reserve(at.size() + lateOf.size() + formerlyOf.size() + birthPlace.size() + birthDate.size() + 64);
    const auto add = [&result](const char *separator, const char *label, QByteArrayView piece) {
        if (!result.isEmpty())
            result += QLatin1String(separator);
        result += QLatin1String(label);
        AnsiCodec::appendDecoded(result, piece);
    };
    if (!at.isEmpty())
        add(", ", "at ", at);
    if (!lateOf.isEmpty())
        add(", ", "late of ", lateOf);
    if (!formerlyOf.isEmpty())
        add(", ", "formerly of ", formerlyOf);
    if (!birthDate.isEmpty() || !birthPlace.isEmpty()) {
        add(" ", "(born", {});
        if (!birthDate.isEmpty()) {
            result += QLatin1Char(' ');
            result += birthDate;
        }
        if (!birthPlace.isEmpty()) {
            result += QLatin1Char(' ');
            AnsiCodec::appendDecoded(result, birthPlace);
        }
        result += QLatin1Char(')');
    }
    if (table.AsBoolean(L::CheckNotice))
        add(", ", "to be checked", {});
    return result;
}

QString ExportNewNotice(const TNoticeTable &table)
{
    return table.AsBoolean(L::NewNotice) ? QStringLiteral("Y") : QString();
}

QString HeaderLine(const QString &newspaperCode, const QDate &issueDate, const QString &userName)
{
    return QStringLiteral("!QVv7.0 ") + newspaperCode + QLatin1Char(' ')
           + issueDate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + userName;
}

QByteArray Bytes(TNoticeTable &table, const QString &headerLine, const TRegionalSettings &regional,
                 int currentYear)
{
    // Each line is encoded into the file's bytes as soon as it is built, into one
    // buffer sized for about 160 bytes a record, so that an issue of thousands of
    // records is not held a second time as a list of lines.
    QByteArray bytes;
    bytes.reserve(qsizetype(table.RecordCount()) * 160 + 256);
    const auto addLine = [&bytes](QStringView line) {
        AnsiCodec::appendEncoded(bytes, line);
        bytes += "\r\n\r\n";
    };
    addLine(headerLine);

    const int recNo = table.RecNo();
    table.DisableControls();
    // The table goes back to its row and its controls follow it again however the
    // walk ends.
    struct TRestore
    {
        TNoticeTable &Table;
        int RecNo;
        ~TRestore()
        {
            try {
                Table.SetRecNo(RecNo);
            } catch (...) {
                // The walk's own failure, if any, is the one worth reporting.
            }
            Table.EnableControls();
        }
    } restore{table, recNo};

    const QChar semicolon = QLatin1Char(';');
    bool anyRecord = false;
    QString line; // one buffer for every line: emptied, not freed
    for (table.First(); !table.Eof(); table.Next()) {
        anyRecord = true;
        const QString fullName = ExportFullName(table);
        const QString noticeType = ExportNoticeType(table);
        line.resize(0);
        line += fullName;
        line += semicolon;
        line += ExportDate(table, regional);
        line += semicolon;
        line += ExportAge(table);
        line += semicolon;
        line += noticeType;
        line += semicolon;
        line += ExportDescription(table, regional, currentYear);
        line += semicolon;
        line += ExportNewNotice(table);
        addLine(line);
        for (const QString &previous : {ExportPrevName1(table), ExportPrevName2(table), ExportPrevName3(table)}) {
            if (previous.isEmpty())
                continue;
            line.resize(0);
            line += previous;
            line += QLatin1String(";;;");
            line += noticeType;
            line += QLatin1String(";see ");
            line += fullName;
            line += semicolon;
            addLine(line);
        }
    }
    if (!anyRecord) {
        AnsiCodec::appendEncoded(bytes, u"No listings");
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace IndexFile

QString TDataModule1::UnsentFileName() const
{
    QString dir = UnsentDir();
    if (!dir.endsWith(PathSeparator()) && !dir.endsWith(QLatin1Char('/')))
        dir += PathSeparator();
    return dir + FileName() + QStringLiteral(".txt");
}

void TDataModule1::ExportNewspaperFile()
{
    // A row still in edit is not part of the issue yet: the earlier file stays.
    if (!FDataSet3.Active() || FDataSet3.IsEditing())
        return;
    const QString header = IndexFile::HeaderLine(OpenedNewspaperCode(), OpenedIssueDate(), RawUserName());
    // The lines are all built before anything is written: a failure on the way leaves
    // the earlier file as it was rather than a partial one that could be passed on as
    // whole.
    const QByteArray bytes = IndexFile::Bytes(FDataSet3, header, FServices.Regional, FServices.Today().year());

    const QString fileName = UnsentFileName();
    const QString dir = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw EStoreError(QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(dir)));
    AtomicFile::write(fileName, bytes);
}
