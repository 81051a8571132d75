/*
 * Screens the text of record fields: it finds and removes control characters, turning line breaks
 * and tabs into spaces, and finds the first character the ANSI code page cannot encode, reading a
 * surrogate pair as one code point.
 */
#include "store/record/FieldCharacters.h"

#include "platform/AnsiCodec.h"

#include <algorithm>

bool IsControlCharacter(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

bool hasControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), IsControlCharacter);
}

QString WithoutControlCharacters(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!IsControlCharacter(c)) {
            result += c;
        } else if (c == u'\r' || c == u'\n' || c == u'\t') {
            result += u' ';
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        }
    }
    return result;
}

QString FirstUnwritableCharacter(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone surrogate is checked as its own unit.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : char32_t(text[i].unicode());
        if (!AnsiCodec::canEncode(c))
            return text.mid(i, pair ? 2 : 1).toString();
        if (pair)
            ++i;
    }
    return {};
}
