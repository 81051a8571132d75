#include "notice/NoticeReading.h"

#include <algorithm>

// Reading one person's name from the words a notice gives: the given names after a
// surname, the previous names in brackets (née, formerly, also known as), and a whole
// name in the record's form; the forms in NoticePersons.cpp say where those words stand.

namespace NoticeReading {

void TReader::readPreviousNames(const QString &inside, int insideStart, TPerson &person)
{
    // "(nee Kilpatrick)", "(née Postlethwaite)", "(formerly Pickersgill, née Dawes)",
    // "(born Smith)": the maiden name first, former married names after it as printed.
    static const QRegularExpression item = rx(QStringLiteral(
        "\\b(n[ée]e|born|formerly|previously)\\s+((?:(?:Mc|Mac|O'|de |van |von |la |der )*[A-Z][\\w'\\-]*)(?:\\s+[A-Z][\\w'\\-]*)*)"));
    for (auto it = item.globalMatch(inside); it.hasNext();) {
        const auto m = it.next();
        const QString kind = m.captured(1).toLower();
        TPreviousName name;
        name.Surname = surnameForm(m.captured(2));
        name.Where = {insideStart + int(m.capturedStart(2)), insideStart + int(m.capturedEnd(2))};
        if (kind == QLatin1String("formerly") || kind == QLatin1String("previously"))
            person.Former.append(name);
        else
            person.Maiden.append(name);
    }
}

// Reads given names from `pos`: name words, a nickname in brackets or quotes, previous
// names in brackets; ends at punctuation, at a word that is no name ("Peacefully"), or at
// "and" before another person's names. A bracket before any given name that holds no
// previous name is the place of an Irish notice ("O'BRIEN (Carrowkeel, Ballymote, Co.
// Sligo)").
int TReader::readGiven(int pos, TPerson &person, bool *another, QString *bracketPlace, TStretch *bracketWhere)
{
    static const QRegularExpression word(QStringLiteral("\\G\\s*((?:Mc|Mac|O'|D')?[A-Za-z\\x{00C0}-\\x{024F}][A-Za-z\\x{00C0}-\\x{024F}'\\-]*\\.?)"));
    static const QRegularExpression previous = rx(QStringLiteral("^(n[ée]e|born|formerly|previously)\\b"), true);
    if (another)
        *another = false;
    QStringList words;
    int start = -1, end = -1;
    int nextStart = -1; // after "and" before another person's given names
    int i = pos;
    while (i < t.size()) {
        while (i < t.size() && t.at(i) == QLatin1Char(' '))
            ++i;
        if (i >= t.size())
            break;
        const QChar c = t.at(i);
        if (c == QLatin1Char('(')) {
            const int close = int(t.indexOf(QLatin1Char(')'), i));
            if (close < 0)
                break;
            const QString inside = t.mid(i + 1, close - i - 1).trimmed();
            // A bracket without a letter ("Jan (81) and Halina (78)") holds an age or a
            // year: no nickname, no place.
            if (!std::any_of(inside.cbegin(), inside.cend(), [](QChar ch) { return ch.isLetter(); })) {
                i = close + 1;
                continue;
            }
            if (previous.match(inside).hasMatch()) {
                readPreviousNames(inside, i + 1 + int(t.mid(i + 1).indexOf(inside.left(1))), person);
                // "KEARNEY (née Gallagher), Teresa": the comma after the bracket does not end
                // the name when no given name has come yet.
                i = close + 1;
                if (words.isEmpty() && i < t.size() && t.at(i) == QLatin1Char(','))
                    ++i;
                continue;
            }
            // A bracket with a comma is a place ("(Rathdrum, Co. Wicklow)"), as is any
            // bracket before the given names.
            if (words.isEmpty() || inside.contains(QLatin1Char(','))) {
                if (bracketPlace && bracketPlace->isEmpty()) {
                    *bracketPlace = inside;
                    *bracketWhere = {i + 1, close};
                }
                i = close + 1;
                continue;
            }
            person.Nickname = inside;
            end = close + 1;
            i = close + 1;
            continue;
        }
        if (c == QLatin1Char('"') && !words.isEmpty()) {
            const int close = int(t.indexOf(QLatin1Char('"'), i + 1));
            if (close < 0 || close - i > 30)
                break;
            person.Nickname = t.mid(i + 1, close - i - 1).trimmed();
            end = close + 1;
            i = close + 1;
            continue;
        }
        const auto m = word.match(t, i);
        if (!m.hasMatch())
            break;
        QString w = m.captured(1);
        const int wStart = int(m.capturedStart(1));
        bool sentenceEnds = false;
        if (w.endsWith(QLatin1Char('.')) && w.size() > 2) {
            w.chop(1);
            sentenceEnds = true;
        }
        if (w == QLatin1String("and")) {
            const auto next = word.match(t, int(m.capturedEnd()));
            QString nextWord = next.captured(1);
            if (nextWord.endsWith(QLatin1Char('.')))
                nextWord.chop(1);
            if (!words.isEmpty() && next.hasMatch() && isNameWord(nextWord) && another) {
                *another = true;
                nextStart = int(m.capturedEnd());
            }
            break;
        }
        if (!isNameWord(w) || NoticeWords::isNameStopWord(w))
            break;
        // A month followed by a number is a date, not a name ("October 10th 2005").
        if (NoticeWords::monthNumber(w) > 0
            && t.mid(int(m.capturedEnd()), 4).contains(QRegularExpression(QStringLiteral("^\\.?\\s*\\d"))))
            break;
        if (NoticeWords::isTitle(w) && words.isEmpty()) {
            i = int(m.capturedEnd());
            continue;
        }
        words.append(w);
        if (start < 0)
            start = wStart;
        end = wStart + int(w.size());
        i = int(m.capturedEnd());
        if (sentenceEnds)
            break;
    }
    person.Given = words.join(QLatin1Char(' '));
    person.GivenWhere = start < 0 ? TStretch{} : TStretch{start, end};
    person.MentionEnd = end < 0 ? pos : end;
    if (nextStart >= 0)
        return nextStart;
    return end < 0 ? pos : end;
}

// A person from name words printed in running text: "Harold Eugene Whitcomb", "Loretta
// Jean (Hollis) Baumgartner", "Mrs. Anna Kovach", "GEORGE HENRY ASHCROFT", "Valerie Anne
// GOLDSWORTHY", "Pieter Johannes van der Heyden". The surname is the header's when the
// words end with it, else the capital words at the end, else the last word.
TPerson TReader::personFromWords(const QString &words, int start, const QString &knownSurname)
{
    TPerson person;
    static const QRegularExpression token(QStringLiteral("\\([^)]*\\)|\"[^\"]*\"|[^\\s]+"));
    // A generational suffix: "Jr.", "III".
    static const QRegularExpression suffixWord(QStringLiteral("^(Jr|Sr|Jnr|Snr|II|III|IV)\\.?$"));
    struct TToken { QString Text; int Start; int End; };
    QList<TToken> tokens;
    for (auto it = token.globalMatch(words); it.hasNext();) {
        const auto m = it.next();
        QString text = m.captured(0);
        int end = start + int(m.capturedEnd());
        while (text.endsWith(QLatin1Char(',')) ) {
            text.chop(1);
            --end;
        }
        if (NoticeWords::isTitle(text) && tokens.isEmpty())
            continue;
        if (NoticeWords::isHonour(text))
            continue;
        // "Con PAPAS. Passed away": a full stop after a word longer than an initial ends
        // the sentence, and the name with it.
        const bool sentenceEnds = text.endsWith(QLatin1Char('.')) && text.size() > 2 && !NoticeWords::isTitle(text)
                                  && !suffixWord.match(text).hasMatch();
        if (sentenceEnds) {
            text.chop(1);
            --end;
        }
        tokens.append({text, start + int(m.capturedStart()), end});
        if (sentenceEnds)
            break;
    }
    // A generational suffix follows the given names after a comma: "CARVER, Daniel Lee, Jr.".
    QString suffix;
    int mentionEnd = tokens.isEmpty() ? -1 : tokens.last().End;
    if (tokens.size() > 2 && suffixWord.match(tokens.last().Text).hasMatch()) {
        suffix = tokens.last().Text;
        if (suffix.size() == 2 && !suffix.endsWith(QLatin1Char('.')) && suffix.at(1).isLower())
            suffix += QLatin1Char('.');
        tokens.removeLast();
    }
    // The surname: the header's, the capital words at the end, or the last word.
    int surnameFrom = int(tokens.size()) - 1;
    const QString known = knownSurname.toUpper();
    for (int i = 0; i < tokens.size() && !known.isEmpty(); ++i) {
        QStringList rest;
        for (int j = i; j < tokens.size(); ++j)
            rest.append(tokens.at(j).Text);
        if (surnameForm(rest.join(QLatin1Char(' '))) == known) {
            surnameFrom = i;
            break;
        }
    }
    if (known.isEmpty() || surnameFrom == int(tokens.size()) - 1) {
        bool allCapitals = true;
        for (const TToken &tok : tokens)
            allCapitals = allCapitals && (tok.Text.startsWith(QLatin1Char('(')) || tok.Text.startsWith(QLatin1Char('"'))
                                          || NoticeNames::isCapitalWord(tok.Text) || tok.Text.size() <= 2);
        if (!allCapitals && known.isEmpty()) {
            int i = int(tokens.size()) - 1;
            while (i > 0 && NoticeNames::isCapitalWord(tokens.at(i - 1).Text) && NoticeNames::isCapitalWord(tokens.at(i).Text))
                --i;
            surnameFrom = i;
        }
        // Particles belong to the surname: "van der Heyden".
        static const QRegularExpression particle(QStringLiteral("^(de|da|di|du|la|le|van|von|der|den|ten|te)$"), QRegularExpression::CaseInsensitiveOption);
        while (surnameFrom > 1 && particle.match(tokens.at(surnameFrom - 1).Text).hasMatch())
            --surnameFrom;
    }
    if (tokens.isEmpty() || surnameFrom < 0)
        return person;
    QStringList surname;
    for (int j = surnameFrom; j < tokens.size(); ++j)
        surname.append(tokens.at(j).Text);
    person.Surname = surnameForm(surname.join(QLatin1Char(' ')));
    person.SurnameWhere = {tokens.at(surnameFrom).Start, tokens.last().End};
    QStringList given;
    int givenStart = -1, givenEnd = -1;
    for (int j = 0; j < surnameFrom; ++j) {
        const TToken &tok = tokens.at(j);
        if (tok.Text.startsWith(QLatin1Char('(')) && j == surnameFrom - 1) {
            // "Loretta Jean (Hollis) Baumgartner": the bracket before the surname is the
            // maiden name.
            TPreviousName maiden;
            maiden.Surname = surnameForm(tok.Text.mid(1, tok.Text.size() - 2));
            maiden.Where = {tok.Start + 1, tok.End - 1};
            person.Maiden.append(maiden);
            continue;
        }
        if (tok.Text.startsWith(QLatin1Char('(')) || tok.Text.startsWith(QLatin1Char('"'))
            || (tok.Text.size() > 2 && tok.Text.startsWith(QLatin1Char('\'')) && tok.Text.endsWith(QLatin1Char('\'')))) {
            person.Nickname = tok.Text.mid(1, tok.Text.size() - 2);
            continue;
        }
        given.append(tok.Text);
        if (givenStart < 0)
            givenStart = tok.Start;
        givenEnd = tok.End;
    }
    person.Given = given.join(QLatin1Char(' '));
    person.GivenWhere = givenStart < 0 ? TStretch{} : TStretch{givenStart, givenEnd};
    person.Suffix = suffix;
    person.MentionEnd = mentionEnd;
    return person;
}

} // namespace NoticeReading
