#include "store/settings/IniFile.h"

#include "platform/AnsiCodec.h"
#include "store/files/AtomicFile.h"
#include "store/files/StoreError.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <limits>

namespace {

#ifdef Q_OS_WIN
const QString kNewFileLineEnd = QStringLiteral("\r\n");
#else
const QString kNewFileLineEnd = QStringLiteral("\n");
#endif

// The file as lines without their line ends, and the line end it uses.
struct TIniText
{
    QStringList Lines;
    QString LineEnd = kNewFileLineEnd;
};

QString decodeText(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(body);
    if (!utf8.hasError())
        return text;
    return AnsiCodec::decode(bytes);
}

TIniText splitLines(const QString &text)
{
    TIniText ini;
    if (text.isEmpty())
        return ini;
    const int firstBreak = text.indexOf(QLatin1Char('\n'));
    if (firstBreak >= 0)
        ini.LineEnd = (firstBreak > 0 && text.at(firstBreak - 1) == QLatin1Char('\r')) ? QStringLiteral("\r\n")
                                                                                     : QStringLiteral("\n");
    ini.Lines = text.split(QLatin1Char('\n'));
    if (ini.Lines.last().isEmpty())
        ini.Lines.removeLast(); // the break that ends the last line starts no line of its own
    for (QString &line : ini.Lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return ini;
}

// The name of a "[Section]" line, or a null text when the line is no section header.
QString sectionName(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return {};
    const int close = trimmed.indexOf(QLatin1Char(']'));
    const QString name = (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
    return name.isEmpty() ? QStringLiteral("") : name; // "[]" is a section too, with an empty name
}

// Splits a "Key=Value" line; false for blank lines, comments and lines without "=".
bool splitKeyLine(const QString &line, QString &key, QString &value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    const int equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    key = line.left(equals).trimmed();
    value = line.mid(equals + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Where a key stands in the file: the line of the key (or -1) and, when the key is
// missing, the line after which it would be added (or -1 when its section is missing).
struct TKeyPlace
{
    int KeyLine = -1;
    QString Value;
    int InsertAfter = -1;
};

TKeyPlace findKey(const QStringList &lines, const QString &section, const QString &key)
{
    TKeyPlace place;
    bool inSection = false;
    int sectionsSeen = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        const QString name = sectionName(line);
        if (!name.isNull()) {
            inSection = sameName(name, section);
            if (inSection && ++sectionsSeen == 1)
                place.InsertAfter = i;
            continue;
        }
        if (!inSection)
            continue;
        QString lineKey, value;
        if (splitKeyLine(line, lineKey, value) && sameName(lineKey, key)) {
            place.KeyLine = i;
            place.Value = value;
            return place;
        }
        // A new key joins the first section of its name, after its last non-blank line.
        if (sectionsSeen == 1 && !line.trimmed().isEmpty())
            place.InsertAfter = i;
    }
    return place;
}

enum class TReadResult { Read, Missing, Failed };

TReadResult readFile(const QString &fileName, QByteArray &bytes)
{
    QFileInfo info(fileName);
    if (!info.exists())
        return TReadResult::Missing;
    QFile file(fileName);
    if (info.isDir() || !file.open(QIODevice::ReadOnly))
        return TReadResult::Failed;
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TReadResult::Failed;
    return TReadResult::Read;
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
    : FFileName(fileName)
{
}

bool TIniFile::valueExists(const QString &section, const QString &key) const
{
    QByteArray bytes;
    if (readFile(FFileName, bytes) != TReadResult::Read)
        return false;
    return findKey(splitLines(decodeText(bytes)).Lines, section, key).KeyLine >= 0;
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    QByteArray bytes;
    if (readFile(FFileName, bytes) != TReadResult::Read)
        return defaultValue;
    const TKeyPlace place = findKey(splitLines(decodeText(bytes)).Lines, section, key);
    if (place.KeyLine < 0)
        return defaultValue;
    return place.Value.left(MaxValueLength);
}

bool TIniFile::parseInteger(const QString &text, int &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    int pos = 0;
    bool negative = false;
    if (t.at(0) == QLatin1Char('-') || t.at(0) == QLatin1Char('+')) {
        negative = t.at(0) == QLatin1Char('-');
        ++pos;
    }
    int base = 10;
    if (t.mid(pos, 2).compare(QLatin1String("0x"), Qt::CaseInsensitive) == 0) {
        base = 16;
        pos += 2;
    } else if (t.mid(pos, 1) == QLatin1String("$")) {
        base = 16;
        pos += 1;
    }
    const QString digits = t.mid(pos);
    if (digits.isEmpty())
        return false;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const bool decimal = u >= u'0' && u <= u'9';
        const bool hex = decimal || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
        if (!(base == 10 ? decimal : hex))
            return false;
    }
    bool ok = false;
    const qint64 magnitude = digits.toLongLong(&ok, base);
    if (!ok)
        return false;
    if (base == 16) {
        // Up to 32 bits; the top bit makes the number negative, which is how a 32-bit
        // colour value such as 0xFF000008 is stored.
        if (magnitude > 0xFFFFFFFFLL)
            return false;
        const auto bits = static_cast<quint32>(magnitude);
        const auto signedBits = static_cast<qint32>(bits);
        if (negative && signedBits == std::numeric_limits<qint32>::min())
            return false;
        value = negative ? -signedBits : signedBits;
        return true;
    }
    const qint64 result = negative ? -magnitude : magnitude;
    if (result < std::numeric_limits<qint32>::min() || result > std::numeric_limits<qint32>::max())
        return false;
    value = static_cast<int>(result);
    return true;
}

int TIniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    return parseInteger(readString(section, key, QString()), value) ? value : defaultValue;
}

bool TIniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QDate TIniFile::readDate(const QString &section, const QString &key, const QDate &defaultValue,
                         const TRegionalSettings &regional) const
{
    const QString text = readString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    const QDate date = regional.parseDate(text);
    return date.isValid() ? date : defaultValue;
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const auto fail = [this] {
        throw EStoreError(writeFault(FFileName), TFaultShape::Paragraph);
    };

    QByteArray bytes;
    const TReadResult read = readFile(FFileName, bytes);
    // A file that exists but cannot be read must not be replaced by one holding this key alone.
    if (read == TReadResult::Failed)
        fail();
    TIniText ini = read == TReadResult::Read ? splitLines(decodeText(bytes)) : TIniText();

    QString cleanValue = value;
    cleanValue.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));

    const TKeyPlace place = findKey(ini.Lines, section, key);
    if (place.KeyLine >= 0) {
        QString oldKey, oldValue;
        splitKeyLine(ini.Lines.at(place.KeyLine), oldKey, oldValue);
        ini.Lines[place.KeyLine] = oldKey + QLatin1Char('=') + cleanValue;
    } else if (place.InsertAfter >= 0) {
        ini.Lines.insert(place.InsertAfter + 1, key + QLatin1Char('=') + cleanValue);
    } else {
        if (!ini.Lines.isEmpty() && !ini.Lines.last().trimmed().isEmpty())
            ini.Lines.append(QString());
        ini.Lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        ini.Lines.append(key + QLatin1Char('=') + cleanValue);
    }

    const QByteArray out = (ini.Lines.join(ini.LineEnd) + ini.LineEnd).toUtf8();
    // A file that already holds exactly these bytes is left alone: rewriting it would
    // change nothing but cost a sync to disk, and every issue change writes two keys
    // that often stay the same.
    if (read == TReadResult::Read && out == bytes)
        return;
    try {
        AtomicFile::write(FFileName, out);
    } catch (const AtomicFile::EWriteError &error) {
        // The settings file's message names the file alone; the indexer is told why.
        throw error.withoutSystemText();
    }
}

void TIniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void TIniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::writeDate(const QString &section, const QString &key, const QDate &value,
                         const TRegionalSettings &regional)
{
    writeString(section, key, regional.formatDate(value));
}
