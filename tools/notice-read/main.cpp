// notice-read [--places FILE] [--names FILE] [--spans] [NOTICES.json]: reads notices and
// prints the records the notice reader proposes for them.
//
// In: a JSON list of notices, each an object with "issue_date" (yyyy-mm-dd) and "text"
// (other members, such as the records an indexer keyed, are ignored), from the file named
// or from standard input. --places and --names name text files of known places and names,
// one a line, as the indexer's own history would give them.
// Out: a JSON list with, per notice in the same order, the list of proposed records, each
// an object with the record's 17 field names: text fields as strings, EventDate as
// "yyyy-mm-dd", NewNotice and CheckNotice as true or false. With --spans every record
// also has "Spans": per field with a value read from the text, [start, length] in the
// notice's text.
#include "notice/NoticeReader.h"
#include "store/record/NoticeRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

namespace {

bool readAll(const QString &path, QByteArray &bytes)
{
    QFile file;
    if (path.isEmpty()) {
        if (!file.open(stdin, QIODevice::ReadOnly))
            return false;
    } else {
        file.setFileName(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
    }
    bytes = file.readAll();
    return true;
}

QStringList readLines(const QString &path, bool &ok)
{
    QByteArray bytes;
    ok = readAll(path, bytes);
    QStringList lines;
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

QJsonObject recordObject(const TProposedRecord &record, bool spans)
{
    const TNoticeLayout &layout = NoticeRecord::layout3();
    QJsonObject object;
    QJsonObject spanObject;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const TNoticeField &field = layout.Fields.at(i);
        const TProposedValue &value = record.Fields[size_t(i)];
        if (field.Type == TNoticeFieldType::Boolean)
            object.insert(field.Name, value.Value == QLatin1String("true"));
        else
            object.insert(field.Name, value.Value);
        if (!value.Span.isEmpty())
            spanObject.insert(field.Name, QJsonArray{value.Span.Start, value.Span.Length});
    }
    if (spans)
        object.insert(QStringLiteral("Spans"), spanObject);
    return object;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    TKnownWords known;
    bool spans = false;
    QString input;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if ((arg == QLatin1String("--places") || arg == QLatin1String("--names")) && i + 1 < args.size()) {
            bool ok = false;
            const QStringList lines = readLines(args.at(++i), ok);
            if (!ok) {
                std::fprintf(stderr, "notice-read: cannot read %s\n", args.at(i).toLocal8Bit().constData());
                return 1;
            }
            (arg == QLatin1String("--places") ? known.Places : known.Names) = lines;
        } else if (arg == QLatin1String("--spans")) {
            spans = true;
        } else if (!arg.startsWith(QLatin1String("--")) && input.isEmpty()) {
            input = arg;
        } else {
            std::fputs("usage: notice-read [--places FILE] [--names FILE] [--spans] [NOTICES.json]\n", stderr);
            return 2;
        }
    }
    QByteArray bytes;
    if (!readAll(input, bytes)) {
        std::fprintf(stderr, "notice-read: cannot read %s\n", input.isEmpty() ? "standard input" : input.toLocal8Bit().constData());
        return 1;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        std::fprintf(stderr, "notice-read: the input is not a JSON list of notices (%s at byte %d)\n",
                     error.error != QJsonParseError::NoError ? error.errorString().toUtf8().constData() : "not a list",
                     int(error.offset));
        return 1;
    }
    QJsonArray out;
    int index = 0;
    for (const QJsonValue &value : document.array()) {
        const QJsonObject notice = value.toObject();
        TNoticeInput in;
        in.Text = notice.value(QStringLiteral("text")).toString();
        in.IssueDate = QDate::fromString(notice.value(QStringLiteral("issue_date")).toString(), Qt::ISODate);
        if (!in.IssueDate.isValid())
            std::fprintf(stderr, "notice-read: notice %d has no valid issue_date (yyyy-mm-dd); it gives no records\n", index + 1);
        QJsonArray records;
        for (const TProposedRecord &record : NoticeReader::read(in, known))
            records.append(recordObject(record, spans));
        out.append(records);
        ++index;
    }
    const QByteArray text = QJsonDocument(out).toJson(QJsonDocument::Indented);
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    if (std::fflush(stdout) != 0) {
        std::fputs("notice-read: cannot write the records\n", stderr);
        return 1;
    }
    return 0;
}
