/*
 * Reads a place from notice text, starting at a given position, and decides whether a full stop
 * ends a sentence. read works through the text one part at a time, with commas between parts. For
 * each part it first looks for a legal area or an unnamed residence at the start. It then scans
 * ahead to see where the part ends and why. Each part is then skipped (illegible, unnamed
 * residence, house number or street), taken into the value, or it ends the reading. The last
 * street seen is kept and becomes the value only when no other part was taken. The helpers in the
 * anonymous namespace hold the word lists and patterns that both entry points use.
 */
#include "notice/NoticePlaces.h"

#include "notice/NoticeText.h"
#include "notice/NoticeWords.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Tells whether the word before a full stop is a short form rather than the last word of a
// sentence. It is one if it is a single capital (an initial), holds a dot, is in the list
// (compared in lower case), or is a month that NoticeWords::monthNumber knows. For example, "Mr"
// in "Mr. Smith" returns true, so that dot does not end the sentence.
bool isAbbreviation(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("mr"), QStringLiteral("mrs"), QStringLiteral("ms"), QStringLiteral("dr"),
        QStringLiteral("st"), QStringLiteral("co"), QStringLiteral("mt"), QStringLiteral("ft"),
        QStringLiteral("rev"), QStringLiteral("ky"), QStringLiteral("ill"), QStringLiteral("no"),
        QStringLiteral("jr"), QStringLiteral("sr"), QStringLiteral("capt"), QStringLiteral("col"),
        QStringLiteral("lt"), QStringLiteral("sgt"), QStringLiteral("messrs"), QStringLiteral("bros"),
        QStringLiteral("rd"), QStringLiteral("ave"), QStringLiteral("tce"), QStringLiteral("inst"),
        QStringLiteral("ult"), QStringLiteral("nr"), QStringLiteral("fr"), QStringLiteral("pte"),
        QStringLiteral("ss"), QStringLiteral("sts"), QStringLiteral("m"), QStringLiteral("dec"),
        QStringLiteral("hon"), QStringLiteral("prof"), QStringLiteral("revd")};
    if (word.size() == 1 && word.at(0).isUpper())
        return true; // an initial
    if (word.contains(QLatin1Char('.')))
        return true; // "p.m", "R.I.P", "U.S"
    return words.contains(word.toLower()) || NoticeWords::monthNumber(word) > 0;
}

bool startsWithUpper(const QString &part)
{
    return !part.isEmpty() && part.at(0).isUpper();
}

// Returns the text before the first space, or the whole part when it has no space.
QString firstWord(const QString &part)
{
    return part.section(QLatin1Char(' '), 0, 0);
}

// This is a looser test than the inline pattern in read: it needs no comma, " in " or end after
// the residence word. Owner and qualifier words are optional, so "residence", "her home" and "the
// family home" all match.
bool isUnnamedResidence(const QString &part)
{
    static const QRegularExpression unnamed(QStringLiteral(
        "^(?:(?:his|her|their|the|our|a|an)\\s+)?(?:(?:late|own|family|parents'?|daughter's|son's)\\s+)?"
        "(?:residence|home|house|hospital|private hospital|nursing home|hospital)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Any part that begins with a lower-case "a " or "an " counts as unnamed, whatever follows, as
    // in "a private hospital".
    if (part.startsWith(QLatin1String("a ")) || part.startsWith(QLatin1String("an ")))
        return true;
    return unnamed.match(part).hasMatch();
}

// True for a part that starts with a relative day word, a weekday, or a month followed by a number
// ("July 28", "Jan. 5"). A month word with no number after it, such as "May Street", is not a date
// here.
bool isDateWords(const QString &part)
{
    static const QRegularExpression date(QStringLiteral(
        "^(?:this|to-?day|to-?morrow|yesterday|next|last)\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString first = firstWord(part);
    if (date.match(part).hasMatch() || NoticeWords::weekdayNumber(first) > 0)
        return true;
    static const QRegularExpression monthThenNumber(QStringLiteral("^\\S+\\.? \\d"));
    return NoticeWords::monthNumber(first) > 0 && monthThenNumber.match(part).hasMatch();
}

// A lower-case word that may stand inside a place name.
bool isPlaceConnector(const QString &word)
{
    // Lower-case words that do not end a part during the scan in read, so "Stratford upon Avon"
    // stays one part. The comparison is case-sensitive.
    static const QSet<QString> words = {
        QStringLiteral("of"), QStringLiteral("upon"), QStringLiteral("de"), QStringLiteral("la"),
        QStringLiteral("le"), QStringLiteral("du"), QStringLiteral("van"), QStringLiteral("der"),
        QStringLiteral("private"), QStringLiteral("hospital"), QStringLiteral("y"), QStringLiteral("sur"),
        QStringLiteral("en"), QStringLiteral("am")};
    return words.contains(word);
}

} // namespace

namespace NoticePlaces {

// A dot at the end of the text, or one before a newline, always ends the sentence. Otherwise it
// needs a space after it, then a capital, a quote or a digit, and the word before the dot must not
// be a short form. "Ballarat. He" ends a sentence; "Mr. Smith" and "St. Kilda" do not.
bool isSentenceEnd(const QString &text, int dot)
{
    if (dot + 1 >= text.size())
        return true;
    const QChar next = text.at(dot + 1);
    if (next == QLatin1Char('\n'))
        return true;
    if (next != QLatin1Char(' '))
        return false;
    // When the text ends right after ". ", this check is skipped and only the short-form test
    // decides.
    if (dot + 2 < text.size() && !(text.at(dot + 2).isUpper() || text.at(dot + 2) == QLatin1Char('"')
                                   || text.at(dot + 2).isDigit()))
        return false;
    // Walks back over letters and dots, so "R.I.P." yields "R.I.P". That holds a dot and counts as
    // a short form.
    int w = dot;
    while (w > 0 && (text.at(w - 1).isLetter() || text.at(w - 1) == QLatin1Char('.')))
        --w;
    return !isAbbreviation(text.mid(w, dot - w));
}

TPlaceReading read(const QString &text, int from, const TPlaceRules &rules)
{
    TPlaceReading reading;
    // Clamps the limit to the text length; a negative Limit means read to the end of the text.
    const int limit = rules.Limit < 0 ? int(text.size()) : qMin(rules.Limit, int(text.size()));
    QStringList parts;
    QString streetOnly;
    int streetStart = -1, streetEnd = -1;
    int pos = from;
    bool lastWasInstitution = false;
    while (pos < limit) {
        while (pos < limit && text.at(pos) == QLatin1Char(' '))
            ++pos;
        // "Holmebridge, in the County of York": the legal area as a part of its own.
        static const QRegularExpression areaPart(QStringLiteral(
            "^in the ((?:State|County|Shire|District|Province|Parish|Borough|Territory) of (?:[A-Z][\\w'-]*)(?: [A-Z][\\w'-]*)*)"));
        // Only the next 60 characters are tried. A legal area counts as its own part only after a
        // place was taken, so a bare "in the County of York" adds nothing.
        const auto areaAtStart = areaPart.match(text.mid(pos, qMin(60, limit - pos)));
        if (areaAtStart.hasMatch() && !parts.isEmpty()) {
            parts.append(areaAtStart.captured(1));
            // End moves to the end of the area name, so the reading's span covers it.
            reading.End = pos + int(areaAtStart.capturedEnd(1));
            pos = reading.End;
            if (pos < limit && text.at(pos) == QLatin1Char(','))
                ++pos;
            continue;
        }
        // An unnamed residence names no place: "his residence", "the residence of his
        // parents", "a private hospital", "home in Thornbury" (the town follows "in").
        static const QRegularExpression unnamed(QStringLiteral(
            "^(?:(?:his|her|their|the|our|a|an)\\s+)?(?:(?:late|own|family|parents'?|[a-z-]+'s)\\s+)?"
            "(?:residence|home|house|private hospital|hospital|nursing home)"
            "(?:\\s+of\\s+(?:his|her|their)\\s+[\\w'-]+)?(?=(,)|\\s+in\\s+(?=[A-Z])|\\s*$|[.;])"),
            QRegularExpression::CaseInsensitiveOption);
        // The lookahead needs a comma, " in " before a capital, the end of the text, or "." or ";"
        // after the residence words. None of these are consumed.
        const auto unnamedMatch = unnamed.match(text.mid(pos, limit - pos));
        if (unnamedMatch.hasMatch()) {
            pos += int(unnamedMatch.capturedLength());
            // Group 1 caught a comma, so the residence is followed by the real place. The scan
            // steps past the comma and reads on, as in "his residence, Wattle-street, Golden
            // Square".
            if (unnamedMatch.capturedLength(1) > 0) {
                ++pos;
                // "the residence of her son-in-law, Mr. R. Polkinghorne, Humffray-street,
                // Ballarat East": the relative's name is passed over too.
                static const QRegularExpression titled(QStringLiteral("^\\s*(?:Mr|Mrs|Miss|Ms|Dr)\\.?\\s+[^,;.]*(?:\\.[^,;.]*)*,"));
                const auto titledMatch = titled.match(text.mid(pos, limit - pos));
                if (titledMatch.hasMatch())
                    pos += int(titledMatch.capturedLength());
                continue;
            }
            static const QRegularExpression inTown(QStringLiteral("^\\s+in\\s+"));
            const auto in = inTown.match(text.mid(pos, limit - pos));
            if (in.hasMatch()) {
                pos += int(in.capturedLength());
                continue;
            }
            // A residence followed by the end, "." or ";" names no town, so the reading stops here
            // with whatever parts were already taken.
            break;
        }
        // Find where this part ends, and how.
        int end = pos;
        enum { Comma, Stop, InTown, LegalArea } how = Stop;
        QString legalArea;
        int legalEnd = -1;
        // Scans one character at a time. Only at a space does it look at the next word to decide
        // whether the part goes on.
        while (end < limit) {
            const QChar c = text.at(end);
            if (c == QLatin1Char(',')) { how = Comma; break; }
            // These characters end the part, and how stays Stop, so no further part is read.
            if (c == QLatin1Char(';') || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QChar(0x2014)
                || c == QLatin1Char('\n') || c == QLatin1Char(':') || c == QLatin1Char('"'))
                break;
            // A dot ends the part only at a sentence end, so "St. Kilda" stays together.
            if (c == QLatin1Char('.') && isSentenceEnd(text, end))
                break;
            if (c == QLatin1Char(' ')) {
                const QString rest = text.mid(end + 1, qMin(60, limit - end - 1));
                static const QRegularExpression area(QStringLiteral(
                    "^in the ((?:State|County|Shire|District|Province|Parish|Borough|Territory) of (?:[A-Z][\\w'-]*)(?: [A-Z][\\w'-]*)*)"));
                const auto areaMatch = area.match(rest);
                // A legal area in the middle of a part ends the part before it. legalEnd marks the
                // end of the area name, for example in "Holmebridge in the County of York".
                if (areaMatch.hasMatch()) {
                    how = LegalArea;
                    legalArea = areaMatch.captured(1);
                    legalEnd = end + 1 + int(areaMatch.capturedEnd(1));
                    break;
                }
                // The next word with trailing punctuation removed, so "Ballarat," is tested as
                // "Ballarat".
                QString word = firstWord(rest);
                while (!word.isEmpty() && QStringLiteral(",.;:)").contains(word.back()))
                    word.chop(1);
                const QString part = text.mid(pos, end - pos);
                // rest.at(3) is the character after "in ". An institution or unnamed residence
                // followed by "in Town" ends the part there. For "Base Hospital in Ballarat", the
                // hospital is one part and the town is read next.
                if (word == QLatin1String("in") && rest.size() > 3 && rest.at(3).isUpper()) {
                    bool institution = false;
                    for (const QString &w : part.split(QLatin1Char(' ')))
                        institution = institution || NoticeWords::isInstitutionWord(w);
                    if (institution || isUnnamedResidence(part)) {
                        how = InTown;
                        break;
                    }
                }
                // An empty word (another space, bare punctuation, or nothing left) ends the part.
                if (word.isEmpty())
                    break;
                // A lower-case word ends the part unless it is a connector. With JoinWithAnd,
                // "and" before a capital (rest.at(4)) is the exception, so "Kilmore and Drumlish"
                // stays one part.
                if (word.at(0).isLower() && !isPlaceConnector(word)
                    && !(rules.JoinWithAnd && word == QLatin1String("and") && rest.size() > 4 && rest.at(4).isUpper()))
                    break;
                // "on" or a weekday after the place ends it, as in "Ballarat on Monday".
                if (word == QLatin1String("on") || NoticeWords::weekdayNumber(word) > 0)
                    break;
                // A month ends the part only when a number follows it, so "Ballarat July 28" stops
                // before "July".
                if (NoticeWords::monthNumber(word) > 0 && isDateWords(rest))
                    break;
            }
            ++end;
        }
        QString part = text.mid(pos, end - pos).trimmed();
        int partStart = pos;
        // A leading "the"/"The" is dropped and partStart moves past it, so the span matches the
        // value.
        if (part.startsWith(QLatin1String("the ")) || part.startsWith(QLatin1String("The "))) {
            part = part.mid(4);
            partStart += 4;
        }
        // A part with any illegible mark is dropped and reading.Illegible is set. Callers use this
        // to tell "unreadable" from "nothing".
        bool illegible = false;
        for (QChar c : part)
            illegible = illegible || TNoticeText::isIllegibleMark(c);
        bool take = false;
        bool skip = false;
        if (part.isEmpty())
            break;
        if (illegible) {
            reading.Illegible = true;
            skip = true;
        } else if (isUnnamedResidence(part)) {
            skip = true;
        } else if (part.contains(QRegularExpression(QStringLiteral("^\\d+[A-Za-z]?$")))) {
            skip = true;
        } else {
            bool street = false;
            for (const QString &w : part.split(QLatin1Char(' ')))
                street = street || NoticeWords::isStreetWord(w);
            // "Co. Sligo" and "Mt. Egerton" hold "Co."/"Mt.", not streets; "St. Brigid's
            // Hospital" is an institution.
            bool institution = false;
            for (const QString &w : part.split(QLatin1Char(' ')))
                institution = institution || NoticeWords::isInstitutionWord(w);
            // A part that starts with "St. " is a place, not a street, unless it also ends in "St"
            // or "St.". So "St. Kilda" is a place and "St. Andrew St." stays a street.
            if (street && part.startsWith(QLatin1String("St. ")) && !part.contains(QRegularExpression(QStringLiteral("\\bSt\\.?$"))))
                street = false;
            if (street && institution)
                street = false;
            // The street is not taken. Its leading number is cut and it is kept as a fallback, and
            // each later street replaces it. For "22 Drummond Street" at partStart 10, the 18
            // characters become 15, so streetStart is 13 and streetEnd is 28.
            if (street) {
                static const QRegularExpression number(QStringLiteral("^\\d+[A-Za-z]?,? "));
                streetOnly = QString(part).remove(number);
                streetStart = partStart + int(part.size() - streetOnly.size());
                streetEnd = partStart + int(part.size());
                skip = true;
            } else if (startsWithUpper(part) && !isDateWords(part)) {
                const QString first = firstWord(part);
                if (!NoticeWords::isOccupationWord(first) && !NoticeWords::isTitle(first)
                    && !NoticeWords::isDescriptorWord(first) && !NoticeWords::isNameStopWord(first)
                    && !part.contains(QRegularExpression(QStringLiteral("\\d"))))
                    take = true;
            }
        }
        // A part that is neither taken nor skipped ("aged 84", "wife of") ends the reading and is
        // left out of it.
        if (!take && !skip)
            break;
        if (take) {
            parts.append(part);
            // Start comes from the first part taken and End from the last, so the span covers any
            // skipped parts in between.
            if (reading.Start < 0)
                reading.Start = partStart;
            reading.End = partStart + int(part.size());
            bool institution = false;
            for (const QString &w : part.split(QLatin1Char(' ')))
                institution = institution || NoticeWords::isInstitutionWord(w);
            lastWasInstitution = institution;
        }
        // The area is appended only after a taken place, giving "Holmebridge, County of York". The
        // scan then goes on past it and one comma.
        if (how == LegalArea) {
            if (!parts.isEmpty()) {
                parts.append(legalArea);
                reading.End = legalEnd;
            }
            pos = legalEnd;
            if (pos < limit && text.at(pos) == QLatin1Char(','))
                ++pos;
            continue;
        }
        if (how == InTown) {
            // end is the space before "in", so the scan moves past " in " to the town.
            pos = end + 4; // " in "
            continue;
        }
        // Only a comma lets reading go on to another part; every other ending stops here.
        if (how != Comma)
            break;
        pos = end + 1;
    }
    Q_UNUSED(lastWasInstitution);
    // Street fallback: if no town was taken, the street without its number becomes the place, with
    // its own span.
    if (parts.isEmpty() && !streetOnly.isEmpty()) {
        parts.append(streetOnly);
        reading.Start = streetStart;
        reading.End = streetEnd;
    }
    reading.Value = parts.join(QLatin1String(", "));
    return reading;
}

} // namespace NoticePlaces
