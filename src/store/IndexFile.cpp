#include "store/IndexFile.h"

#include "platform/AnsiCodec.h"
#include "store/MainData.h"
#include "store/NoticeTable.h"
#include "store/StoreError.h"
#include "store/TextForms.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using L = Layout3::Field;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The date an empty event date is written as: day zero of the platform's calendar.
const QDate kEmptyDate(1899, 12, 30);

} // namespace

namespace IndexFile {

QString ExportName(const QString &name)
{
    QString givenNames = name;
    QString surname;
    if (Trim(givenNames).isEmpty())
        return {};
    SplitAtFirst(QStringLiteral(","), givenNames, surname);
    return surname + QStringLiteral(", ") + givenNames;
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
    const QString obitRange = table.AsString(L::ObitRange);
    if (table.AsString(L::NoticeType) == QLatin1String("O") && !obitRange.isEmpty())
        return obitRange;
    QDate date = table.AsDate(L::EventDate);
    if (!date.isValid())
        date = kEmptyDate;
    QString result = AsciiUpper(TwoDigits(date.day()) + regional.monthName(date.month())
                                + QString::number(date.year()).rightJustified(4, QLatin1Char('0')));
    const QString dateType = table.AsString(L::DateType);
    if (dateType != QLatin1String("D"))
        result += Trim(dateType);
    return result;
}

QString ExportAge(const TNoticeTable &table)
{
    const QString age = table.AsString(L::Age);
    QString result = AgeCircaMark(age) + AgeNumber(age);
    const QString ageType = table.AsString(L::AgeType);
    if (ageType != QLatin1String("y"))
        result += Trim(ageType);
    if (result.isEmpty())
        return {};
    return QLatin1Char('(') + result + QLatin1Char(')');
}

QString ExportNoticeType(const TNoticeTable &table)
{
    return Trim(table.AsString(L::NoticeType));
}

QString ExportDescription(const TNoticeTable &table, const TRegionalSettings &regional, int currentYear)
{
    QString result;
    const auto add = [&result](const char *separator, const QString &piece) {
        if (!result.isEmpty())
            result += QLatin1String(separator);
        result += piece;
    };
    const QString at = Trim(table.AsString(L::AtLocn));
    const QString lateOf = Trim(table.AsString(L::LateOfLocn));
    const QString formerlyOf = Trim(table.AsString(L::FormerlyOfLocn));
    const QString birthDate = BirthDateText(Trim(table.AsString(L::BirthDate)), regional, currentYear);
    const QString birthPlace = Trim(table.AsString(L::BirthLocn));
    if (!at.isEmpty())
        add(", ", QStringLiteral("at ") + at);
    if (!lateOf.isEmpty())
        add(", ", QStringLiteral("late of ") + lateOf);
    if (!formerlyOf.isEmpty())
        add(", ", QStringLiteral("formerly of ") + formerlyOf);
    if (!birthDate.isEmpty() || !birthPlace.isEmpty()) {
        QString born = QStringLiteral("(born");
        if (!birthDate.isEmpty())
            born += QLatin1Char(' ') + birthDate;
        if (!birthPlace.isEmpty())
            born += QLatin1Char(' ') + birthPlace;
        add(" ", born + QLatin1Char(')'));
    }
    if (table.AsBoolean(L::CheckNotice))
        add(", ", QStringLiteral("to be checked"));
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

QStringList Lines(TNoticeTable &table, const QString &headerLine, const TRegionalSettings &regional,
                  int currentYear)
{
    QStringList lines{headerLine + kCrLf};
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
    for (table.First(); !table.Eof(); table.Next()) {
        const QString fullName = ExportFullName(table);
        const QString noticeType = ExportNoticeType(table);
        QString line;
        line.reserve(160);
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
        line += kCrLf;
        lines << line;
        for (const QString &previous : {ExportPrevName1(table), ExportPrevName2(table), ExportPrevName3(table)}) {
            if (previous.isEmpty())
                continue;
            QString reference = previous;
            reference += QLatin1String(";;;");
            reference += noticeType;
            reference += QLatin1String(";see ");
            reference += fullName;
            reference += semicolon;
            reference += kCrLf;
            lines << reference;
        }
    }
    if (lines.size() == 1)
        lines << QStringLiteral("No listings");
    return lines;
}

QByteArray Encode(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        bytes += AnsiCodec::encode(line);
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
    const QByteArray bytes = IndexFile::Encode(
        IndexFile::Lines(FDataSet3, header, FServices.Regional, FServices.Today().year()));

    const QString fileName = UnsentFileName();
    const QString dir = QFileInfo(fileName).absolutePath();
    if (!QDir().mkpath(dir))
        throw EStoreError(QStringLiteral("Unable to create the folder %1").arg(QDir::toNativeSeparators(dir)));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EStoreError(QStringLiteral("Unable to write to %1: %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}
