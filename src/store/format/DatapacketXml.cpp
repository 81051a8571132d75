// The XML form of a datapacket: <DATAPACKET> with the field definitions in
// <METADATA><FIELDS>, the packet properties as attributes of <PARAMS>, and one <ROW>
// per stored record whose attributes hold the values (a missing attribute is an empty
// value). Files written without an encoding carry 8-bit text in the ANSI code page,
// which is not valid UTF-8, so the text is decoded before the XML parser sees it.
#include "store/format/DatapacketInternal.h"

#include "platform/AnsiCodec.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace DatapacketDetail {
namespace {

// How a field's values are written as attribute text.
enum class TXmlType { Text, WideText, Int, UInt, Float, Bool, Date, Time, DateTime, Base64, PlainText, WidePlainText };

// Holds what the reader needs for one field while parsing rows. It sits at the same index as the
// matching entry in FRaw.Fields.
struct TXmlField
{
    QString AttrName;
    TXmlType Type = TXmlType::Text;
    bool HasWidth = false;
};

// Every element, attribute and property name is matched through this case-insensitive compare, so
// "datapacket" matches "DATAPACKET".
bool equal(QStringView a, QLatin1String b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A UTF-8 byte order mark is stripped and the rest is decoded as UTF-8. Otherwise a declaration
// naming utf-8 within the first 200 bytes selects strict UTF-8. If that decode hits an error, or
// there is no such declaration, the text is decoded with the ANSI code page.
QString decodeText(const QByteArray &data)
{
    if (data.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(data.mid(3));
    // The declaration sits in the first line, in ASCII either way.
    const QByteArray head = data.left(200).toLower();
    // Requiring declEnd > 0 keeps the encoding check confined to a declaration that actually
    // closes within the first 200 bytes.
    const qsizetype declEnd = head.indexOf("?>");
    if (head.trimmed().startsWith("<?xml") && declEnd > 0) {
        static const QRegularExpression utf8(QStringLiteral("encoding\\s*=\\s*[\"']utf-8[\"']"));
        if (utf8.match(QString::fromLatin1(head.left(declEnd))).hasMatch()) {
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            // Stateless decoding of the whole input at once sets hasError on any malformed
            // sequence, which sends the text to the ANSI fallback.
            QString text = decoder.decode(data);
            if (!decoder.hasError())
                return text;
        }
    }
    return AnsiCodec::decode(data);
}

// Reads one document once. readField fills FFields, FRaw.Fields and FByAttr, and readRows then
// uses them to place attribute values, which is why field definitions must come before the rows.
class TXmlReader
{
public:
    TXmlReader(const QString &fileName) : FFileName(fileName) {}

    // The root must be DATAPACKET. Among its children, only METADATA (holding FIELDS and PARAMS)
    // and ROWDATA are read, and every other element is skipped whole. Fields after rows, rows
    // before fields, and a packet with no fields are all refused.
    TRawPacket read(const QString &text)
    {
        FXml.addData(text);
        FXml.setNamespaceProcessing(false);
        if (!nextElement() || !equal(FXml.name(), QLatin1String("DATAPACKET")))
            fault(QStringLiteral("not a datapacket file"));
        bool sawFields = false;
        bool sawRows = false;
        while (nextChild()) {
            if (equal(FXml.name(), QLatin1String("METADATA"))) {
                while (nextChild()) {
                    if (equal(FXml.name(), QLatin1String("FIELDS"))) {
                        if (sawRows)
                            fault(QStringLiteral("field definitions after the rows"));
                        sawFields = true;
                        readFields();
                    } else if (equal(FXml.name(), QLatin1String("PARAMS"))) {
                        readParams();
                    } else {
                        FXml.skipCurrentElement();
                    }
                }
            } else if (equal(FXml.name(), QLatin1String("ROWDATA"))) {
                if (!sawFields)
                    fault(QStringLiteral("the rows come before the field definitions"));
                sawRows = true;
                readRows();
            } else {
                FXml.skipCurrentElement();
            }
        }
        // The loop ends at the root's end tag. Any parse error the reader recorded by then is
        // reported here.
        checkXml();
        if (!sawFields || FRaw.Fields.isEmpty())
            fault(QStringLiteral("the file has no fields"));
        // Moves the collected packet out. The reader is not reused.
        return std::move(FRaw);
    }

private:
    QXmlStreamReader FXml;
    QString FFileName;
    TRawPacket FRaw;
    QList<TXmlField> FFields;
    // Maps each field's attrname to its index. When two fields share an attrname, the later one
    // replaces the earlier, so row values go to the later field.
    QHash<QString, int> FByAttr;

    // Passes the message to fail with the file name. The function never returns.
    [[noreturn]] void fault(const QString &what) const { fail(FFileName, what); }

    void checkXml()
    {
        if (FXml.hasError())
            fault(QStringLiteral("line %1, column %2: %3")
                      .arg(FXml.lineNumber()).arg(FXml.columnNumber()).arg(FXml.errorString()));
    }

    // Moves to the next start element; false at the end of the document.
    bool nextElement()
    {
        while (!FXml.atEnd()) {
            const auto token = FXml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                fault(QStringLiteral("line %1: document type declarations are not allowed").arg(FXml.lineNumber()));
        }
        checkXml();
        return false;
    }

    // Moves to the next child element of the current element; false when that
    // element ends.
    bool nextChild()
    {
        while (!FXml.atEnd()) {
            const auto token = FXml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                fault(QStringLiteral("line %1: document type declarations are not allowed").arg(FXml.lineNumber()));
        }
        checkXml();
        fault(QStringLiteral("the file ends before the datapacket does"));
    }

    // After readField, skipCurrentElement consumes the FIELD's own content up to its end tag, so
    // anything nested inside a FIELD is never read.
    void readFields()
    {
        while (nextChild()) {
            if (!equal(FXml.name(), QLatin1String("FIELD"))) {
                FXml.skipCurrentElement();
                continue;
            }
            readField();
            FXml.skipCurrentElement();
        }
    }

    // Returns the first attribute whose name matches, ignoring case. A missing attribute and an
    // empty one both give an empty string.
    QString attribute(const QXmlStreamAttributes &attrs, QLatin1String name) const
    {
        for (const QXmlStreamAttribute &a : attrs)
            if (equal(a.name(), name))
                return a.value().toString();
        return QString();
    }

    // The display name comes from fieldname when present, otherwise from attrname. Row values are
    // looked up by attrname only. The field number in messages is 1-based.
    void readField()
    {
        const QXmlStreamAttributes attrs = FXml.attributes();
        TPacketField field;
        TXmlField xml;
        xml.AttrName = attribute(attrs, QLatin1String("attrname"));
        const QString original = attribute(attrs, QLatin1String("fieldname"));
        field.Name = original.isEmpty() ? xml.AttrName : original;
        const QString place = QStringLiteral("field %1").arg(FRaw.Fields.size() + 1);
        if (xml.AttrName.isEmpty())
            fault(QStringLiteral("%1: field without a name").arg(place));
        const QString type = attribute(attrs, QLatin1String("fieldtype"));
        const QString subtype = attribute(attrs, QLatin1String("SUBTYPE"));
        const QString widthText = attribute(attrs, QLatin1String("WIDTH"));
        bool ok = true;
        // A missing WIDTH reads as 0 with HasWidth false, so text values are then never cut.
        const qint64 width = widthText.isEmpty() ? 0 : widthText.toLongLong(&ok);
        if (!ok || width < 0 || width > 0x7FFFFFFF)
            fault(QStringLiteral("%1 (%2): WIDTH \"%3\" is not valid").arg(place, field.Name, widthText));
        xml.HasWidth = !widthText.isEmpty();

        // The integer and float type names carry their byte size. For example, "r4" becomes a
        // Float field of size 4.
        static const QHash<QString, std::pair<TXmlType, int>> sized{
            {QStringLiteral("i1"), {TXmlType::Int, 1}},   {QStringLiteral("i2"), {TXmlType::Int, 2}},
            {QStringLiteral("i4"), {TXmlType::Int, 4}},   {QStringLiteral("i8"), {TXmlType::Int, 8}},
            {QStringLiteral("ui1"), {TXmlType::UInt, 1}}, {QStringLiteral("ui2"), {TXmlType::UInt, 2}},
            {QStringLiteral("ui4"), {TXmlType::UInt, 4}}, {QStringLiteral("ui8"), {TXmlType::UInt, 8}},
            {QStringLiteral("r4"), {TXmlType::Float, 4}}, {QStringLiteral("r8"), {TXmlType::Float, 8}}};
        const QString lower = type.toLower();
        if (auto it = sized.constFind(lower); it != sized.constEnd()) {
            xml.Type = it->first;
            field.Size = it->second;
            field.Kind = xml.Type == TXmlType::Int ? TFieldKind::Int
                       : xml.Type == TXmlType::UInt ? TFieldKind::UInt
                                                    : TFieldKind::Float;
        } else if (lower == QLatin1String("string")) {
            xml.Type = TXmlType::Text;
            field.Kind = TFieldKind::Text;
            field.Size = int(width);
        } else if (lower == QLatin1String("string.uni")) {
            xml.Type = TXmlType::WideText;
            field.Kind = TFieldKind::WideText;
            field.Size = int(width / 2); // WIDTH counts bytes of UTF-16
        } else if (lower == QLatin1String("boolean")) {
            xml.Type = TXmlType::Bool;
            field.Kind = TFieldKind::Bool;
        } else if (lower == QLatin1String("date")) {
            xml.Type = TXmlType::Date;
            field.Kind = TFieldKind::Date;
        } else if (lower == QLatin1String("time")) {
            xml.Type = TXmlType::Time;
            field.Kind = TFieldKind::Time;
        } else if (lower == QLatin1String("datetime")) {
            xml.Type = TXmlType::DateTime;
            field.Kind = TFieldKind::DateTime;
        } else if (lower == QLatin1String("bin.hex")) {
            if (equal(subtype, QLatin1String("Text"))) {
                xml.Type = TXmlType::PlainText;
                field.Kind = TFieldKind::Memo;
            } else if (equal(subtype, QLatin1String("WideText"))) {
                xml.Type = TXmlType::WidePlainText;
                field.Kind = TFieldKind::WideMemo;
            } else {
                xml.Type = TXmlType::Base64;
                field.Kind = TFieldKind::Bytes;
            }
            field.Size = int(width);
        } else {
            // These names are used only in the message. Each of these types is refused.
            const QString name = lower == QLatin1String("fixed") || lower == QLatin1String("fixedfmt") ? QStringLiteral("BCD")
                               : lower == QLatin1String("nested") ? QStringLiteral("nested table")
                               : lower == QLatin1String("sqldatetime") ? QStringLiteral("SQL timestamp")
                               : type.isEmpty() ? QStringLiteral("no type") : QStringLiteral("unknown type");
            fault(QStringLiteral("%1 (%2): the field's type, %3 (\"%4\"), is not supported").arg(place, field.Name, name, type));
        }
        // All three appends happen together, which keeps the three collections index-aligned.
        FByAttr.insert(xml.AttrName, int(FFields.size()));
        FFields.append(xml);
        FRaw.Fields.append(field);
    }

    // Properties are accepted both as attributes on PARAMS and as PARAM children with Name and
    // Value, and both pass through take.
    void readParams()
    {
        const auto take = [&](const QString &name, const QString &value) {
            if (equal(name, QLatin1String("CHANGE_LOG"))) {
                FRaw.HasChangeLog = true;
                // For example, "1 0 4" gives the list 1, 0, 4. Any part that is not an unsigned
                // number is a fault.
                for (const QStringView part : QStringView(value).split(u' ', Qt::SkipEmptyParts)) {
                    bool ok = false;
                    const uint n = part.toUInt(&ok);
                    if (!ok)
                        fault(QStringLiteral("CHANGE_LOG holds \"%1\", which is not a record number").arg(part));
                    FRaw.ChangeLog.append(n);
                }
            } else if (equal(name, QLatin1String("DATASET_DELTA")) && value.trimmed() != QLatin1String("0")) {
                fault(QStringLiteral("this is a packet of changes, not a saved table"));
            }
        };
        for (const QXmlStreamAttribute &a : FXml.attributes())
            take(a.name().toString(), a.value().toString());
        while (nextChild()) {
            if (equal(FXml.name(), QLatin1String("PARAM"))) {
                const QXmlStreamAttributes attrs = FXml.attributes();
                take(attribute(attrs, QLatin1String("Name")), attribute(attrs, QLatin1String("Value")));
            }
            FXml.skipCurrentElement();
        }
    }

    // Each ROW becomes a record with one cell per field. Cells default to an invalid QVariant, the
    // empty value for attributes the row leaves out. Record numbers in messages are 1-based and
    // count only ROW elements.
    void readRows()
    {
        while (nextChild()) {
            if (!equal(FXml.name(), QLatin1String("ROW"))) {
                FXml.skipCurrentElement();
                continue;
            }
            TRawRecord record;
            record.Cells.reserve(FFields.size());
            record.Cells.resize(FFields.size());
            const qsizetype number = FRaw.Records.size() + 1;
            for (const QXmlStreamAttribute &a : FXml.attributes()) {
                const QString name = a.name().toString();
                // RowState must be an unsigned number from 0 to 255. It is kept as the record's
                // status.
                if (equal(name, QLatin1String("RowState"))) {
                    bool ok = false;
                    const uint status = a.value().toUInt(&ok);
                    if (!ok || status > 255)
                        fault(QStringLiteral("record %1: RowState \"%2\" is not valid").arg(number).arg(a.value()));
                    record.Status = quint8(status);
                    continue;
                }
                const auto it = FByAttr.constFind(name);
                if (it == FByAttr.constEnd())
                    continue; // a value of no field; the platform ignores it too
                record.Cells[*it] = value(number, *it, a.value().toString());
            }
            FRaw.Records.append(std::move(record));
            FXml.skipCurrentElement(); // rows of nested tables, which are refused anyway
        }
    }

    // Converts one attribute's text according to the field's XML type. Any text that cannot be
    // converted faults, quoting at most 40 characters of it.
    QVariant value(qsizetype number, int index, const QString &text)
    {
        const TPacketField &field = FRaw.Fields[index];
        const TXmlField &xml = FFields[index];
        const auto bad = [&]() -> QVariant {
            fault(QStringLiteral("record %1, field %2: \"%3\" is not a valid %4 value")
                      .arg(number).arg(field.Name, text.left(40), Datapacket::typeName(field)));
        };
        bool ok = false;
        switch (xml.Type) {
        case TXmlType::Text: {
            // The text is encoded to ANSI and cut at the first NUL. Then, if a WIDTH was given, it
            // is cut to the width with a warning. For example, width 5 with "abcdefg" keeps
            // "abcde".
            QByteArray bytes = AnsiCodec::encode(text);
            if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
                bytes.truncate(nul);
            if (xml.HasWidth && bytes.size() > field.Size) {
                FRaw.Warnings << QStringLiteral("record %1, field %2: %3 bytes cut to the field's width of %4")
                                     .arg(number).arg(field.Name).arg(bytes.size()).arg(field.Size);
                bytes.truncate(field.Size);
            }
            return QVariant(bytes);
        }
        case TXmlType::WideText:
            // The width here is in UTF-16 code units, since field.Size is already WIDTH divided by
            // 2.
            if (xml.HasWidth && text.size() > field.Size) {
                FRaw.Warnings << QStringLiteral("record %1, field %2: %3 characters cut to the field's width of %4")
                                     .arg(number).arg(field.Name).arg(text.size()).arg(field.Size);
                return QVariant(text.left(field.Size));
            }
            return QVariant(text);
        case TXmlType::Int: {
            const qint64 v = text.trimmed().toLongLong(&ok);
            // This is the same range check the writer applies. For example, i2 accepts -32768 to
            // 32767.
            const int bits = 8 * field.Size;
            if (!ok || (bits < 64 && (v < -(qint64(1) << (bits - 1)) || v >= (qint64(1) << (bits - 1)))))
                return bad();
            return QVariant::fromValue(v);
        }
        case TXmlType::UInt: {
            const QString trimmed = text.trimmed();
            const quint64 v = trimmed.toULongLong(&ok);
            const int bits = 8 * field.Size;
            // The leading minus is checked explicitly, so "-1" is refused rather than wrapped.
            if (!ok || trimmed.startsWith(u'-') || (bits < 64 && v >= (quint64(1) << bits)))
                return bad();
            return QVariant::fromValue(v);
        }
        case TXmlType::Float: {
            const double v = text.trimmed().toDouble(&ok);
            return ok ? QVariant(v) : bad();
        }
        case TXmlType::Bool: {
            // Only the first character counts, ignoring case. "true", "t" and "False" all work,
            // while empty text is invalid.
            const QChar first = text.isEmpty() ? QChar() : text[0].toUpper();
            if (first == u'T')
                return QVariant(true);
            if (first == u'F')
                return QVariant(false);
            return bad();
        }
        case TXmlType::Date: {
            const QDate date = parseDate(QStringView(text));
            return date.isValid() ? QVariant(date) : bad();
        }
        case TXmlType::Time: {
            const QTime time = parseTime(QStringView(text));
            return time.isValid() ? QVariant(time) : bad();
        }
        case TXmlType::DateTime: {
            // Splits at the first T. Without a T, the whole text is the date and the time is
            // midnight.
            const qsizetype t = text.indexOf(u'T', 0, Qt::CaseInsensitive);
            const QDate date = parseDate(QStringView(text).left(t < 0 ? text.size() : t));
            const QTime time = t < 0 ? QTime(0, 0) : parseTime(QStringView(text).mid(t + 1));
            if (!date.isValid() || !time.isValid())
                return bad();
            // Both parts are read as UTC, with no offset applied.
            return QVariant(QDateTime(date, time, Qt::UTC));
        }
        case TXmlType::Base64: {
            // Strict decoding: any invalid base64 character makes the value invalid instead of
            // being skipped.
            const auto decoded = QByteArray::fromBase64Encoding(
                text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
            return decoded ? QVariant(*decoded) : bad();
        }
        // Memo text is never cut, since no width check applies here.
        case TXmlType::PlainText:
            return QVariant(AnsiCodec::encode(text));
        case TXmlType::WidePlainText:
            return QVariant(text);
        }
        return QVariant();
    }

    // Accepts only ASCII digits and returns false for an empty view.
    static bool allDigits(QStringView s)
    {
        for (const QChar c : s)
            if (c < u'0' || c > u'9')
                return false;
        return !s.isEmpty();
    }

    // "yyyymmdd"
    static QDate parseDate(QStringView s)
    {
        if (s.size() != 8 || !allDigits(s))
            return QDate();
        const QDate date(s.left(4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
        // QDate rejects impossible months and days, and the year check also refuses year 0.
        return date.year() >= 1 ? date : QDate();
    }

    // "hh:mm:" and the milliseconds within the minute in five digits ("10:00:00000");
    // plain seconds in two digits are taken too.
    static QTime parseTime(QStringView s)
    {
        const auto parts = s.split(u':');
        if (parts.size() != 3 || !allDigits(parts[0]) || !allDigits(parts[1]) || !allDigits(parts[2])
            || parts[0].size() > 2 || parts[1].size() > 2 || (parts[2].size() != 5 && parts[2].size() != 2))
            return QTime();
        const int hours = parts[0].toInt();
        const int minutes = parts[1].toInt();
        // For example, "10:30:05000" and "10:30:05" both give 5000 ms, and the whole time becomes
        // (10 * 60 + 30) * 60000 + 5000 = 37,805,000.
        const int ms = parts[2].size() == 5 ? parts[2].toInt() : parts[2].toInt() * 1000;
        if (hours > 23 || minutes > 59 || ms >= 60000)
            return QTime();
        return QTime::fromMSecsSinceStartOfDay((hours * 60 + minutes) * 60000 + ms);
    }
};

} // namespace

// The bytes are decoded first. Leading whitespace and any U+FEFF left by the decoder are then
// skipped. The first remaining character must be '<', or the file is refused before the XML reader
// runs.
TRawPacket readXml(const QByteArray &data, const QString &fileName)
{
    const QString text = decodeText(data);
    const qsizetype start = [&] {
        qsizetype i = 0;
        while (i < text.size() && (text[i].isSpace() || text[i] == QChar(0xFEFF)))
            ++i;
        return i;
    }();
    if (start >= text.size() || text[start] != u'<')
        fail(fileName, QStringLiteral("not a datapacket file"));
    return TXmlReader(fileName).read(text.mid(start));
}

} // namespace DatapacketDetail
