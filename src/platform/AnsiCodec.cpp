#include "platform/AnsiCodec.h"

#include <QList>

#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes that have no character
// (0x81, 0x8D, 0x8F, 0x90, 0x9D).
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte that stands for a character the code page lacks.
constexpr char kMissing = '?';

#ifndef Q_OS_WIN
// Off Windows the table converts; Windows converts with its own code page.

// The Windows-1252 byte of `c`; false when the code page lacks it.
bool encodeOne(char32_t c, char &byte)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<char>(c);
        return true;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        const char32_t slot = kHighControls[i] != 0 ? kHighControls[i] : char32_t(0x80 + i);
        if (slot == c) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

char encodeOne(char32_t c)
{
    char byte = kMissing;
    encodeOne(c, byte);
    return byte;
}

char16_t decodeOne(unsigned char b)
{
    if (b < 0x80 || b > 0x9F)
        return b;
    // The five unassigned bytes map to the C1 control of the same value, as Windows does.
    const char16_t c = kHighControls[b - 0x80];
    return c != 0 ? c : char16_t(b);
}
#endif

} // namespace

namespace AnsiCodec {

QByteArray encode(const QString &text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

void appendEncoded(QByteArray &out, QStringView text)
{
    if (text.isEmpty())
        return;
#ifdef Q_OS_WIN
    // A UTF-8 code page holds every character, and takes neither flags nor a default
    // character.
    const bool utf8 = GetACP() == CP_UTF8;
    // A surrogate pair is one character the code page lacks, so one "?", as elsewhere;
    // the conversion would give one for each half.
    QString paired;
    if (!utf8) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
                paired = text.toString();
                break;
            }
        }
        for (qsizetype i = 0; i + 1 < paired.size(); ++i) {
            if (paired.at(i).isHighSurrogate() && paired.at(i + 1).isLowSurrogate())
                paired.replace(i, 2, QLatin1Char(kMissing));
        }
        if (!paired.isNull())
            text = paired;
    }
    // Without best-fit mapping: "Ł" is a "?", not an "L" that reads as another name,
    // and the bytes are the same as on any other system.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const char *missing = utf8 ? nullptr : "?";
    const auto *wide = reinterpret_cast<const wchar_t *>(text.utf16());
    const int size = WideCharToMultiByte(CP_ACP, flags, wide, int(text.size()), nullptr, 0, missing, nullptr);
    const qsizetype start = out.size();
    out.resize(start + size);
    WideCharToMultiByte(CP_ACP, flags, wide, int(text.size()), out.data() + start, size, missing, nullptr);
#else
    // One byte per UTF-16 unit at most: the bytes are written in place, and the few
    // surrogate pairs (one "?" for two units) are taken off at the end. Index files of
    // thousands of lines pass through here.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    const char16_t *from = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = from[i];
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *to++ = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(from[i + 1])) {
            *to++ = kMissing;
            ++i;
        } else {
            *to++ = encodeOne(c);
        }
    }
    out.resize(to - out.constData());
#endif
}

void appendDecoded(QString &out, QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
#ifdef Q_OS_WIN
    out += decode(bytes.toByteArray());
#else
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    char16_t *to = reinterpret_cast<char16_t *>(out.data()) + start;
    for (const char byte : bytes)
        *to++ = decodeOne(static_cast<unsigned char>(byte));
#endif
}

QString decode(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    if (bytes.isEmpty())
        return {};
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString out(size, Qt::Uninitialized);
    MultiByteToWideChar(CP_ACP, 0, bytes.constData(), int(bytes.size()),
                        reinterpret_cast<wchar_t *>(out.data()), size);
    return out;
#else
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t *to = reinterpret_cast<char16_t *>(out.data());
    for (const char byte : bytes)
        *to++ = decodeOne(static_cast<unsigned char>(byte));
    return out;
#endif
}

bool canEncode(char32_t c)
{
#ifdef Q_OS_WIN
    // A UTF-8 code page holds every character (and is no 8-bit code page; the
    // conversion below would not report a missing one for it).
    if (GetACP() == CP_UTF8)
        return true;
    // Without best-fit mapping, so that "Ā" is not quietly written as "A".
    wchar_t wide[2];
    int units = 1;
    if (c > 0xFFFF) {
        wide[0] = wchar_t(QChar::highSurrogate(c));
        wide[1] = wchar_t(QChar::lowSurrogate(c));
        units = 2;
    } else {
        wide[0] = wchar_t(c);
    }
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, units, bytes, int(sizeof bytes), nullptr,
                                         &usedDefault);
    return size > 0 && !usedDefault;
#else
    char byte;
    return encodeOne(c, byte);
#endif
}

int encodedLength(const QString &text)
{
    int length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        ++length;
    }
    return length;
}

} // namespace AnsiCodec
