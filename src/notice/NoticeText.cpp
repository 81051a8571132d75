#include "notice/NoticeText.h"

#include "notice/NoticeWords.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// The words of the known places and of the known names, case-folded, gathered once for a
// notice and only when a word needs them. A history of years holds tens of thousands of
// each; going through all of them for every word with "rn" held the reader for about a
// second a notice with such a history.
class TKnownParts
{
public:
    explicit TKnownParts(const TKnownWords &known)
        : FKnown(known)
    {
    }

    bool contains(const QString &word)
    {
        if (!FGathered) {
            for (const QString &place : FKnown.Places)
                addParts(FPlaceParts, place, u" ,");
            for (const QString &name : FKnown.Names)
                addParts(FNameParts, name, u" ,()");
            FGathered = true;
        }
        const QString folded = word.toCaseFolded();
        return FPlaceParts.contains(folded) || FNameParts.contains(folded);
    }

private:
    // The parts of `value` between runs of `separators`, as a split on them would give.
    static void addParts(QSet<QString> &parts, const QString &value, QStringView separators)
    {
        qsizetype from = 0;
        for (qsizetype i = 0; i <= value.size(); ++i) {
            if (i < value.size() && !separators.contains(value.at(i)))
                continue;
            if (i > from)
                parts.insert(value.mid(from, i - from).toCaseFolded());
            from = i + 1;
        }
    }

    const TKnownWords &FKnown;
    bool FGathered = false;
    QSet<QString> FPlaceParts;
    QSet<QString> FNameParts;
};

QChar plainCharacter(QChar c)
{
    switch (c.unicode()) {
    case 0x2018: case 0x2019: case 0x201B: case 0x2032: return QLatin1Char('\'');
    case 0x201C: case 0x201D: case 0x201E: case 0x2033: return QLatin1Char('"');
    case 0x2013: case 0x2014: case 0x2015: return QChar(0x2014);
    case 0x00A0: case '\t': case '\r': case '\f': case '\v': return QLatin1Char(' ');
    default: return c;
    }
}

// A heading is a short first line of capitalised words without a comma or a dash: a
// name over a US obituary ("CLARENCE E. ROEBUCK"), "THANKS", "FUNERAL NOTICE.", a news
// headline. The first line of a classic notice ("HALLORAN.—On the 3rd March, ...") is
// not one.
bool isHeadingLine(const QString &line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.endsWith(QLatin1Char('-')) || trimmed.contains(QLatin1Char(','))
        || trimmed.contains(QChar(0x2014)) || trimmed.contains(QChar(0x2013)))
        return false;
    const QStringList words = trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() > 6)
        return false;
    for (const QString &word : words) {
        const QChar first = word.at(0);
        if (!first.isUpper() && first != QLatin1Char('"') && first != QLatin1Char('('))
            return false;
    }
    return true;
}

bool isLetter(const QString &text, int i)
{
    return i >= 0 && i < text.size() && text.at(i).isLetter();
}

} // namespace

TNoticeText::TNoticeText(const QString &original, const TKnownWords &known)
{
    const QString &s = original;
    const int firstBreak = int(s.indexOf(QLatin1Char('\n')));
    const bool heading = firstBreak > 0 && isHeadingLine(s.left(firstBreak))
                         && !s.mid(firstBreak).trimmed().isEmpty();
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = plainCharacter(s.at(i));
        if (c == QLatin1Char('-') && isLetter(s, i - 1)) {
            // A hyphen at a line end: look past the blanks and the break.
            int j = i + 1;
            while (j < s.size() && (s.at(j) == QLatin1Char(' ') || s.at(j) == QLatin1Char('\r')))
                ++j;
            if (j < s.size() && s.at(j) == QLatin1Char('\n')) {
                int k = j + 1;
                while (k < s.size() && s.at(k) == QLatin1Char(' '))
                    ++k;
                if (isLetter(s, k)) {
                    int w = i;
                    while (w > 0 && s.at(w - 1).isLetter())
                        --w;
                    const QString before = s.mid(w, i - w);
                    const bool prefix = before == QLatin1String("Mc") || before == QLatin1String("Mac");
                    if (!(s.at(k).isLower() || prefix))
                        append(QLatin1Char('-'), i);
                    i = k - 1;
                    continue;
                }
            }
        }
        // A hyphen between blanks is a dash: "PARKINSON - On 2nd December".
        if (c == QLatin1Char('-') && i > 0 && i + 1 < s.size() && s.at(i - 1) == QLatin1Char(' ')
            && s.at(i + 1) == QLatin1Char(' ')) {
            append(QChar(0x2014), i);
            continue;
        }
        if (c == QLatin1Char('\n')) {
            if (heading && i == firstBreak) {
                while (!FText.isEmpty() && FText.back() == QLatin1Char(' ')) {
                    FText.chop(1);
                    FOrigin.removeLast();
                }
                FHeadingEnd = int(FText.size());
                append(QLatin1Char('\n'), i);
            } else {
                append(QLatin1Char(' '), i);
            }
            continue;
        }
        append(c, i);
    }
    // Runs of blanks become one blank; blanks at either end go.
    QString text;
    QList<int> origin;
    for (int i = 0; i < FText.size(); ++i) {
        const QChar c = FText.at(i);
        if (c == QLatin1Char(' ')) {
            if (text.isEmpty() || text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\n'))
                continue;
            if (i + 1 < FText.size() && FText.at(i + 1) == QLatin1Char('\n'))
                continue;
        }
        if (c == QLatin1Char('\n'))
            FHeadingEnd = int(text.size());
        text.append(c);
        origin.append(FOrigin.at(i));
    }
    while (!text.isEmpty() && text.back() == QLatin1Char(' ')) {
        text.chop(1);
        origin.removeLast();
    }
    FText = text;
    FOrigin = origin;
    repairNumbers();
    repairRnWords(known);
}

void TNoticeText::append(QChar c, int origin)
{
    FText.append(c);
    FOrigin.append(origin);
}

void TNoticeText::replace(int start, int length, const QString &with)
{
    QList<int> origins;
    for (int i = 0; i < with.size(); ++i)
        origins.append(FOrigin.at(start + qMin(i, length - 1)));
    FText.replace(start, length, with);
    FOrigin.remove(start, length);
    for (int i = 0; i < origins.size(); ++i)
        FOrigin.insert(start + i, origins.at(i));
    if (FHeadingEnd > start)
        FHeadingEnd += int(with.size()) - length;
}

TTextSpan TNoticeText::originalSpan(int start, int length) const
{
    if (start < 0 || length <= 0 || start + length > FText.size())
        return {};
    const int first = FOrigin.at(start);
    const int last = FOrigin.at(start + length - 1);
    return {first, last - first + 1};
}

bool TNoticeText::hasIllegible() const
{
    for (QChar c : FText)
        if (isIllegibleMark(c))
            return true;
    return false;
}

// "l" or "I" for 1 and "O" for 0 inside a number ("l938", "l0") or an ordinal ("l2th",
// "3lst", "lst"). A word needs a digit, or an ordinal ending after at most two
// characters, before it counts as a number: "I" and "lO" alone stay words.
void TNoticeText::repairNumbers()
{
    static const QRegularExpression number(QStringLiteral("(?<![\\w'])([0-9lIO]+)(st|nd|rd|th)?(?![\\w'])"));
    QRegularExpressionMatchIterator it = number.globalMatch(FText);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.append(it.next());
    for (int m = int(matches.size()) - 1; m >= 0; --m) {
        const QRegularExpressionMatch &match = matches.at(m);
        const QString core = match.captured(1);
        const bool hasDigit = core.contains(QRegularExpression(QStringLiteral("[0-9]")));
        const bool hasMisread = core.contains(QRegularExpression(QStringLiteral("[lIO]")));
        const bool ordinal = match.capturedLength(2) > 0;
        if (!hasMisread || !(hasDigit || (ordinal && core.size() <= 2)))
            continue;
        QString repaired = core;
        repaired.replace(QLatin1Char('l'), QLatin1Char('1')).replace(QLatin1Char('I'), QLatin1Char('1'))
            .replace(QLatin1Char('O'), QLatin1Char('0'));
        // An ordinal must agree with its number: "lst" is 1st, but "Ist" beside "2nd" stays.
        if (ordinal) {
            const int value = repaired.toInt();
            const QString suffix = match.captured(2);
            const int lastTwo = value % 100;
            const int last = value % 10;
            const QString expected = (lastTwo >= 11 && lastTwo <= 13) ? QStringLiteral("th")
                                     : last == 1 ? QStringLiteral("st")
                                     : last == 2 ? QStringLiteral("nd")
                                     : last == 3 ? QStringLiteral("rd")
                                                 : QStringLiteral("th");
            if (suffix != expected)
                continue;
        }
        replace(int(match.capturedStart(1)), int(core.size()), repaired);
    }
}

// OCR reads "m" as "rn". A word is repaired only when it is not known as it stands and one
// reading with "m" is a known word or place; a capitalised word ending in "harn" reads
// "ham", the commonest ending of English place names.
void TNoticeText::repairRnWords(const TKnownWords &known)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z']*rn[A-Za-z']*"));
    QRegularExpressionMatchIterator it = word.globalMatch(FText);
    QList<QRegularExpressionMatch> matches;
    while (it.hasNext())
        matches.append(it.next());
    TKnownParts knownParts(known);
    auto isKnown = [&knownParts](const QString &candidate) {
        return NoticeWords::isCommonWord(candidate.toLower()) || NoticeWords::isCommonGivenName(candidate)
               || knownParts.contains(candidate);
    };
    for (int m = int(matches.size()) - 1; m >= 0; --m) {
        const QRegularExpressionMatch &match = matches.at(m);
        const QString original = match.captured(0);
        if (isKnown(original))
            continue;
        QStringList candidates;
        int from = 0;
        while ((from = int(original.indexOf(QLatin1String("rn"), from))) >= 0) {
            QString one = original;
            one.replace(from, 2, QLatin1String("m"));
            candidates.append(one);
            from += 2;
        }
        QString all = original;
        all.replace(QLatin1String("rn"), QLatin1String("m"));
        candidates.append(all);
        QString chosen;
        for (const QString &candidate : candidates)
            if (isKnown(candidate)) {
                chosen = candidate;
                break;
            }
        if (chosen.isEmpty() && original.at(0).isUpper() && original.endsWith(QLatin1String("harn"))) {
            chosen = original;
            chosen.chop(2);
            chosen.append(QLatin1Char('m'));
        }
        if (!chosen.isEmpty())
            replace(int(match.capturedStart()), int(original.size()), chosen);
    }
}
