#include "store/index/IndexFile.h"

#include "platform/AnsiCodec.h"
#include "store/files/AtomicFile.h"
#include "store/files/FilePaths.h"
#include "store/issue/NoticeTable.h"
#include "store/record/TextForms.h"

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
    const TSplitView parts = splitAtFirstView(u",", name);
    QString result;
    result.reserve(parts.Head.size() + 2 + parts.Rest.size());
    result += parts.Head;
    result += QLatin1String(", ");
    result += parts.Rest;
    return result;
}

QString ExportFullName(const TNoticeTable &table, int row)
{
    return ExportName(table.rowAsString(row, L::FullName));
}

QString ExportPrevName1(const TNoticeTable &table, int row)
{
    return ExportName(table.rowAsString(row, L::PrevName1));
}

QString ExportPrevName2(const TNoticeTable &table, int row)
{
    return ExportName(table.rowAsString(row, L::PrevName2));
}

QString ExportPrevName3(const TNoticeTable &table, int row)
{
    return ExportName(table.rowAsString(row, L::PrevName3));
}

QString ExportDate(const TNoticeTable &table, int row, const TRegionalSettings &regional)
{
    // The one-letter codes are compared as their stored bytes: the export asks for them
    // at every record, and decoding each to a text of its own would cost as much as the
    // rest of the line.
    if (table.rowAsAnsi(row, L::NoticeType) == "O") {
        const QString obitRange = table.rowAsString(row, L::ObitRange);
        if (!obitRange.isEmpty())
            return obitRange;
    }
    QDate date = table.rowAsDate(row, L::EventDate);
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
    asciiUpperInPlace(result);
    const QByteArray dateType = table.rowAsAnsi(row, L::DateType);
    if (dateType != "D")
        result += Trim(AnsiCodec::decode(dateType));
    return result;
}

QString ExportAge(const TNoticeTable &table, int row)
{
    const QString age = table.rowAsString(row, L::Age);
    const QByteArray ageType = table.rowAsAnsi(row, L::AgeType);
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

QString ExportNoticeType(const TNoticeTable &table, int row)
{
    return Trim(table.rowAsString(row, L::NoticeType));
}

QString ExportDescription(const TNoticeTable &table, int row, const TRegionalSettings &regional, int currentYear)
{
    // The places are trimmed as their stored bytes (a blank or control is a byte of 32 or
    // less in every ANSI code page) and decoded straight into the description, so that
    // a record costs one text here, not one per place.
    const QByteArray atBytes = table.rowAsAnsi(row, L::AtLocn);
    const QByteArray lateOfBytes = table.rowAsAnsi(row, L::LateOfLocn);
    const QByteArray formerlyOfBytes = table.rowAsAnsi(row, L::FormerlyOfLocn);
    const QByteArray birthPlaceBytes = table.rowAsAnsi(row, L::BirthLocn);
    const QByteArrayView at = trimmedBytes(atBytes);
    const QByteArrayView lateOf = trimmedBytes(lateOfBytes);
    const QByteArrayView formerlyOf = trimmedBytes(formerlyOfBytes);
    const QByteArrayView birthPlace = trimmedBytes(birthPlaceBytes);
    const QString birthDate = table.rowIsNull(row, L::BirthDate)
        ? QString() : BirthDateText(Trim(table.rowAsString(row, L::BirthDate)), regional, currentYear);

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
    if (table.rowAsBoolean(row, L::CheckNotice))
        add(", ", "to be checked", {});
    return result;
}

QString ExportNewNotice(const TNoticeTable &table, int row)
{
    return table.rowAsBoolean(row, L::NewNotice) ? QStringLiteral("Y") : QString();
}

QString HeaderLine(const QString &newspaperCode, const QDate &issueDate, const QString &userName)
{
    return QStringLiteral("!QVv7.0 ") + newspaperCode + QLatin1Char(' ')
           + issueDate.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + userName;
}

namespace {

// The record and cross-reference lines are written straight into the file's bytes from
// the row's stored bytes. The text fields already hold the file's code page, and every
// character of it is one byte, so trimming (bytes of 32 or less) and splitting at a
// comma work on the bytes as they do on the decoded text, and a field goes into the
// file as it is stored. Only the month names and the birth date come from texts of
// their own; the month names are encoded once per file.
class TLineWriter
{
public:
    TLineWriter(QByteArray &out, const TRegionalSettings &regional, int currentYear)
        : FOut(out), FRegional(regional), FCurrentYear(currentYear)
    {
        for (int month = 1; month <= 12; ++month)
            FMonths[month - 1] = AnsiCodec::encode(asciiUpper(regional.monthName(month)));
    }

    // The record line of the row and its cross-reference lines, each followed
    // by CR LF CR LF.
    void addRecord(const TNoticeTable &table, int row)
    {
        const QByteArray noticeTypeBytes = table.rowAsAnsi(row, L::NoticeType);
        const QByteArrayView noticeType = trimmedBytes(noticeTypeBytes);

        const qsizetype nameStart = FOut.size();
        addName(table.rowAsAnsi(row, L::FullName));
        const qsizetype nameSize = FOut.size() - nameStart;
        // The name is kept aside for the cross-reference lines: a view into the file
        // would not survive the file's growing.
        FFullName.resize(0);
        FFullName.append(FOut.constData() + nameStart, nameSize);

        FOut += ';';
        addDate(table, row, noticeTypeBytes);
        FOut += ';';
        addAge(table, row);
        FOut += ';';
        FOut += noticeType;
        FOut += ';';
        addDescription(table, row);
        FOut += ';';
        if (table.rowAsBoolean(row, L::NewNotice))
            FOut += 'Y';
        FOut += "\r\n\r\n";

        for (const int field : {int(L::PrevName1), int(L::PrevName2), int(L::PrevName3)}) {
            const qsizetype lineStart = FOut.size();
            addName(table.rowAsAnsi(row, field));
            if (FOut.size() == lineStart)
                continue;
            FOut += ";;;";
            FOut += noticeType;
            FOut += ";see ";
            FOut += FFullName;
            FOut += ";\r\n\r\n";
        }
    }

private:
    // The index form of a name: surname part, ", ", given-names part; nothing for a
    // blank name.
    void addName(const QByteArray &stored)
    {
        const QByteArrayView name = trimmedBytes(stored);
        if (name.isEmpty())
            return;
        const qsizetype comma = name.indexOf(',');
        if (comma < 0) {
            FOut += name;
            FOut += ", ";
            return;
        }
        FOut += trimmedBytes(name.first(comma));
        FOut += ", ";
        FOut += trimmedBytes(name.sliced(comma + 1));
    }

    void addDigit(int value) { FOut += char('0' + value % 10); }

    void addDate(const TNoticeTable &table, int row, const QByteArray &noticeType)
    {
        if (noticeType == "O") {
            const QByteArray obitRange = table.rowAsAnsi(row, L::ObitRange);
            if (!obitRange.isEmpty()) {
                FOut += obitRange;
                return;
            }
        }
        QDate date = table.rowAsDate(row, L::EventDate);
        if (!date.isValid())
            date = kEmptyDate;
        addDigit(date.day() / 10);
        addDigit(date.day());
        FOut += FMonths[date.month() - 1];
        if (const int year = date.year(); year >= 1000 && year <= 9999) {
            for (const int unit : {1000, 100, 10, 1})
                addDigit(year / unit);
        } else {
            FOut += QByteArray::number(year).rightJustified(4, '0');
        }
        const QByteArray dateType = table.rowAsAnsi(row, L::DateType);
        if (dateType != "D")
            FOut += trimmedBytes(dateType);
    }

    void addAge(const TNoticeTable &table, int row)
    {
        const QByteArray age = table.rowAsAnsi(row, L::Age);
        const QByteArray ageType = table.rowAsAnsi(row, L::AgeType);
        const QByteArrayView type = ageType != "y" ? trimmedBytes(ageType) : QByteArrayView();
        if (age.isEmpty() && type.isEmpty())
            return;
        FOut += '(';
        // A leading "C" or "c" is the circa mark, always written as "c".
        if (!age.isEmpty() && (age.front() == 'C' || age.front() == 'c')) {
            FOut += 'c';
            FOut += QByteArrayView(age).sliced(1);
        } else {
            FOut += age;
        }
        FOut += type;
        FOut += ')';
    }

    void addDescription(const TNoticeTable &table, int row)
    {
        const qsizetype start = FOut.size();
        const auto add = [this, start](const char *separator, const char *label, QByteArrayView piece) {
            if (FOut.size() != start)
                FOut += separator;
            FOut += label;
            FOut += piece;
        };
        const QByteArray atBytes = table.rowAsAnsi(row, L::AtLocn);
        const QByteArray lateOfBytes = table.rowAsAnsi(row, L::LateOfLocn);
        const QByteArray formerlyOfBytes = table.rowAsAnsi(row, L::FormerlyOfLocn);
        const QByteArray birthPlaceBytes = table.rowAsAnsi(row, L::BirthLocn);
        if (const QByteArrayView at = trimmedBytes(atBytes); !at.isEmpty())
            add(", ", "at ", at);
        if (const QByteArrayView lateOf = trimmedBytes(lateOfBytes); !lateOf.isEmpty())
            add(", ", "late of ", lateOf);
        if (const QByteArrayView formerlyOf = trimmedBytes(formerlyOfBytes); !formerlyOf.isEmpty())
            add(", ", "formerly of ", formerlyOf);
        const QByteArrayView birthPlace = trimmedBytes(birthPlaceBytes);
        // Most records have no birth date: the text form is only built for those that do.
        const QString birthDate = table.rowIsNull(row, L::BirthDate)
            ? QString() : BirthDateText(Trim(table.rowAsString(row, L::BirthDate)), FRegional, FCurrentYear);
        if (!birthDate.isEmpty() || !birthPlace.isEmpty()) {
            add(" ", "(born", {});
            if (!birthDate.isEmpty()) {
                FOut += ' ';
                AnsiCodec::appendEncoded(FOut, birthDate);
            }
            if (!birthPlace.isEmpty()) {
                FOut += ' ';
                FOut += birthPlace;
            }
            FOut += ')';
        }
        if (table.rowAsBoolean(row, L::CheckNotice))
            add(", ", "to be checked", {});
    }

    QByteArray &FOut;
    const TRegionalSettings &FRegional;
    const int FCurrentYear;
    QByteArray FMonths[12];
    QByteArray FFullName; // one buffer for every record: emptied, not freed
};

} // namespace

QByteArray Bytes(const TNoticeTable &table, const QString &headerLine, const TRegionalSettings &regional,
                 int currentYear)
{
    // One buffer sized for about 160 bytes a record, so that an issue of thousands of
    // records is built without copying the file as it grows.
    QByteArray bytes;
    bytes.reserve(qsizetype(table.RecordCount()) * 160 + 256);
    AnsiCodec::appendEncoded(bytes, headerLine);
    bytes += "\r\n\r\n";

    // The rows are read where they stand: the current row stays, so nothing that
    // follows the table (the window's editors, its scroll handler) hears of the export.
    TLineWriter writer(bytes, regional, currentYear);
    for (int row = 0; row < table.RecordCount(); ++row)
        writer.addRecord(table, row);
    if (table.RecordCount() == 0)
        bytes += "No listings\r\n";
    return bytes;
}

void ExportNewspaperFile(const TNoticeTable &table, const QString &fileName, const QString &headerLine,
                         const TRegionalSettings &regional, int currentYear)
{
    // A row still in edit is not part of the issue yet: the earlier file stays.
    if (!table.Active() || table.isEditing())
        return;
    // The lines are all built before anything is written: a failure on the way leaves
    // the earlier file as it was rather than a partial one that could be passed on as
    // whole.
    const QByteArray bytes = Bytes(table, headerLine, regional, currentYear);
    FilePaths::makeFolder(QFileInfo(fileName).absolutePath());
    AtomicFile::write(fileName, bytes);
}

} // namespace IndexFile
