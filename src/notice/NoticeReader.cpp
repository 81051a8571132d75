#include "notice/NoticeReader.h"

#include "notice/NoticeDates.h"
#include "notice/NoticeNames.h"
#include "notice/NoticePlaces.h"
#include "notice/NoticeText.h"
#include "notice/NoticeWords.h"

#include <QRegularExpression>

namespace {

using NoticeNames::givenNamesForm;
using NoticeNames::isNameWord;
using NoticeNames::surnameForm;

enum class TKind { Death, Funeral, Obituary, Legal, Other };
enum class TSubject { Death, Funeral, MemorialService, Cremation };

struct TStretch
{
    int Start = -1;
    int End = -1;
    bool isEmpty() const { return Start < 0; }
};

struct TPreviousName
{
    QString Surname;
    QString Given; // empty: the person's own given names
    TStretch Where;
};

struct TPerson
{
    QString Surname;
    TStretch SurnameWhere;
    QString Given; // printed, turned into the record's form at the end
    TStretch GivenWhere;
    QString Nickname;
    QString Suffix; // "Jr.", written after the given names and a comma
    QList<TPreviousName> Maiden;
    QList<TPreviousName> Former;
    QList<TPreviousName> OtherNames;
    int MentionEnd = -1;  // just after the first mention of the name
    int ClauseStart = 0;  // where the words about this person begin (for a second person)
    int ClauseEnd = -1;   // and end; -1: the end of the notice
    QString UnnamedChild; // "stillborn son", "infant daughter"
    bool Stillborn = false;
    bool Infant = false;
    bool Child = false;
    QString HeaderPlace;  // a place printed with the name (Irish notices)
    TStretch HeaderPlaceWhere;
};

QRegularExpression rx(const QString &pattern, bool caseless = false)
{
    return QRegularExpression(pattern, caseless ? QRegularExpression::CaseInsensitiveOption
                                                : QRegularExpression::NoPatternOption);
}

// A surname as a header prints it: capitals, with particles in any case and a "Mc" or
// "Mac" prefix ("McKENZIE", "de la RUE", "VAN DER HEYDEN", "O'BRIEN").
const QString SurnamePattern = QStringLiteral(
    "((?:(?:de|De|da|Da|di|Di|du|Du|la|La|le|Le|van|Van|von|Von|der|Der|den|ten|St\\.)\\s+)*"
    "(?:Mc|Mac)?[A-Z][A-Z'\\-]*[A-Z](?:\\s+(?:Mc|Mac)?[A-Z][A-Z'\\-]*[A-Z])*)");

// Words of a name as printed in running text: capitalised or capital words, initials,
// a nickname in quotes or brackets ("Clarence E. \"Buddy\" Roebuck").
QString nameWords(int least, int most)
{
    return QStringLiteral(
               "((?:(?:Mc|Mac|O'|D')?[A-Z][\\w'\\-]*\\.?|\"[^\"]{1,30}\"|\\([A-Z][\\w'\\- ]{0,30}\\))"
               "(?:\\s+(?:(?:Mc|Mac|O'|D'|de |van |von |la |der )*(?:Mc|Mac|O'|D')?[A-Z][\\w'\\-]*\\.?|\"[^\"]{1,30}\"|'[A-Z][^']{0,20}'|"
               "\\([A-Z][\\w'\\- ]{0,30}\\))){%1,%2})")
        .arg(least)
        .arg(most);
}
const QString NameWordsPattern = nameWords(1, 7);

class TReader
{
public:
    TReader(const TNoticeInput &notice, const TKnownWords &known)
        : FNotice(notice), FKnown(known), FReading(notice.Text, known), t(FReading.text())
    {
    }

    QList<TProposedRecord> run();

private:
    // Kinds
    void classify();
    int bodyStart() const;

    // Persons by form
    QList<TPerson> findPersons();
    bool readHeader(QList<TPerson> &persons);
    int readGiven(int pos, TPerson &person, bool *another, QString *bracketPlace, TStretch *bracketWhere);
    void readPreviousNames(const QString &inside, int insideStart, TPerson &person);
    bool readClassicBody(int from, const QString &surname, const TStretch &surnameWhere, QList<TPerson> &persons);
    bool readFuneralName(int from, const QString &surname, const TStretch &surnameWhere, QList<TPerson> &persons);
    bool readProbateNames(QList<TPerson> &persons);
    bool readNameWithAge(QList<TPerson> &persons);
    bool readThanksName(QList<TPerson> &persons);
    TPerson personFromWords(const QString &words, int start, const QString &knownSurname);

    // Fields
    TProposedRecord record(const TPerson &person, int index, const QList<TPerson> &persons);
    QDate deathDate(const TPerson &person, TStretch *where);
    QDate comingDate(TStretch *where);
    void readAge(const TPerson &person, TProposedRecord &r);
    void readPlaces(const TPerson &person, TProposedRecord &r);
    void readBirth(const TPerson &person, TProposedRecord &r);

    // Text helpers
    int sentenceStart(int pos) const;
    int sentenceEnd(int pos) const;
    void set(TProposedRecord &r, Layout3::Field field, const QString &value, const TStretch &where);
    void set(TProposedRecord &r, Layout3::Field field, const QString &value, int start, int end)
    {
        set(r, field, value, TStretch{start, end});
    }

    const TNoticeInput &FNotice;
    const TKnownWords &FKnown;
    TNoticeText FReading;
    const QString &t;
    QList<TDateMention> FDates;
    QList<TPerson> FPersons;
    TKind FKind = TKind::Death;
    TSubject FSubject = TSubject::Death;
    bool FNews = false;
    bool FThanks = false;
};

// ---------------------------------------------------------------------------------------
// Text helpers

int TReader::sentenceStart(int pos) const
{
    for (int i = qMin(pos, int(t.size())) - 1; i >= 0; --i) {
        if (t.at(i) == QLatin1Char('\n'))
            return i + 1;
        if (t.at(i) == QLatin1Char('.') && NoticePlaces::isSentenceEnd(t, i))
            return i + 2;
    }
    return 0;
}

int TReader::sentenceEnd(int pos) const
{
    for (int i = pos; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('\n'))
            return i;
        if (t.at(i) == QLatin1Char('.') && NoticePlaces::isSentenceEnd(t, i))
            return i + 1;
    }
    return int(t.size());
}

void TReader::set(TProposedRecord &r, Layout3::Field field, const QString &value, const TStretch &where)
{
    r[field].Value = value;
    r[field].Span = where.isEmpty() ? TTextSpan{} : FReading.originalSpan(where.Start, where.End - where.Start);
}

int TReader::bodyStart() const
{
    return FReading.headingEnd() < 0 ? 0 : FReading.headingEnd() + 1;
}

// ---------------------------------------------------------------------------------------
// The kind of notice

void TReader::classify()
{
    const QString heading = FReading.headingEnd() < 0 ? QString() : t.left(FReading.headingEnd());
    const QString body = t.mid(bodyStart());
    static const QRegularExpression legal = rx(QStringLiteral(
        "\\b(estate of|pursuant to|creditors|notice is hereby given|claims against|having claims|probate|"
        "letters of administration)\\b"), true);
    static const QRegularExpression deceased = rx(QStringLiteral("\\bdeceased\\b"), true);
    static const QRegularExpression thanks = rx(QStringLiteral(
        "^(thanks|thank you|acknowledgements?|in appreciation)\\b|\\bwish(es)? to (sincerely )?thank\\b|"
        "\\breturn(s)? (sincere )?thanks\\b"), true);
    static const QRegularExpression news = rx(QStringLiteral(
        "\\b(fatal|fatally|accident|accidentally|inquest|injuries|killed|drowned|drowning|tragedy|collision|crash)\\b"), true);
    static const QRegularExpression strongNews = rx(QStringLiteral(
        "\\b(inquest|injuries received|was killed|fatally injured|accidentally drowned|the death occurred)\\b"), true);
    static const QRegularExpression funeral = rx(
        QStringLiteral("^(?:[^.]{0,60}\\.?\\s*\u2014\\s*|") + SurnamePattern
            + QStringLiteral(",[^.]{0,60}\\.\\s*\u2014\\s*)?"
                             "(?:funeral notice\\.?\\s*)?(the (?:relatives and )?friends of|a memorial service|memorial service|"
                             "the cremation of|the funeral of)"), true);
    static const QRegularExpression usStart = rx(
        QStringLiteral("^(?:[A-Z][A-Z .'-]+\\s*\u2014\\s*)?(?:(?:funeral )?services for\\s+)?(?:(?:Mr|Mrs|Miss|Ms|Dr)\\.?\\s+)?"
                       "(?:[A-Z][A-Za-z'\\-]+,\\s+)?")
        + NameWordsPattern + QStringLiteral(",\\s+(?:age\\s+)?\\d{1,3},"));
    static const QRegularExpression usWords = rx(QStringLiteral(
        "\\b(he|she) was born\\b|\\bsurvivors include\\b|\\bpreceded (him|her) in death\\b|^(?:funeral )?services for\\b"), true);

    if (legal.match(t).hasMatch() && deceased.match(t).hasMatch()) {
        FKind = TKind::Legal;
        return;
    }
    if (thanks.match(heading).hasMatch() || thanks.match(body.left(200)).hasMatch()) {
        FKind = TKind::Other;
        FThanks = true;
        return;
    }
    const bool capitalHeading = !heading.isEmpty() && heading == heading.toUpper();
    if ((capitalHeading && news.match(t).hasMatch()) || strongNews.match(t).hasMatch()) {
        FKind = TKind::Other;
        FNews = true;
        return;
    }
    const QString opening = heading.compare(QLatin1String("FUNERAL NOTICE."), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("funeral notice. ") + body : t.mid(0);
    const auto funeralMatch = funeral.match(opening);
    if (funeralMatch.hasMatch() || heading.startsWith(QLatin1String("FUNERAL"), Qt::CaseInsensitive)) {
        FKind = TKind::Funeral;
        const QString what = funeralMatch.captured(2).toLower();
        FSubject = what.contains(QLatin1String("memorial")) ? TSubject::MemorialService
                   : what.contains(QLatin1String("cremation")) ? TSubject::Cremation
                                                               : TSubject::Funeral;
        return;
    }
    if (usStart.match(body).hasMatch() || usWords.match(body).hasMatch()) {
        FKind = TKind::Obituary;
        return;
    }
    FKind = TKind::Death;
}

// ---------------------------------------------------------------------------------------
// Names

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
        static const QRegularExpression suffix(QStringLiteral("^(Jr|Sr|Jnr|Snr|II|III|IV)\\.?$"));
        const bool sentenceEnds = text.endsWith(QLatin1Char('.')) && text.size() > 2 && !NoticeWords::isTitle(text)
                                  && !suffix.match(text).hasMatch();
        if (sentenceEnds) {
            text.chop(1);
            --end;
        }
        tokens.append({text, start + int(m.capturedStart()), end});
        if (sentenceEnds)
            break;
    }
    // A generational suffix follows the given names after a comma: "CARVER, Daniel Lee, Jr.".
    static const QRegularExpression suffixWord(QStringLiteral("^(Jr|Sr|Jnr|Snr|II|III|IV)\\.?$"));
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

// The header of a classified notice: "HALLORAN.—", "TREVASKIS, Dorothy May (nee
// Kilpatrick).", "HARGREAVES Winifred Joan (née Postlethwaite) Peacefully", "O'BRIEN
// (Carrowkeel, Ballymote, Co. Sligo) October 10th 2005".
bool TReader::readHeader(QList<TPerson> &persons)
{
    const int from = bodyStart();
    static const QRegularExpression header(QStringLiteral("\\G") + SurnamePattern
                                           + QStringLiteral("(\\s*\\.?\\s*\u2014\\s*|,\\s+|\\s+(?=\\(|[A-Z][a-z]))"));
    const auto m = header.match(t, from);
    if (!m.hasMatch())
        return false;
    const QString surname = surnameForm(m.captured(1));
    static const QStringList notSurnames = {
        QStringLiteral("THE"), QStringLiteral("IN"), QStringLiteral("ON"), QStringLiteral("AT"), QStringLiteral("OF"),
        QStringLiteral("FUNERAL"), QStringLiteral("NOTICE"), QStringLiteral("THANKS"), QStringLiteral("MEMORIAL"),
        QStringLiteral("DEATH"), QStringLiteral("DEATHS"), QStringLiteral("ESTATE"), QStringLiteral("RE"),
        QStringLiteral("MR"), QStringLiteral("MRS"), QStringLiteral("MISS"), QStringLiteral("IN MEMORIAM")};
    if (notSurnames.contains(surname.section(QLatin1Char(' '), 0, 0)))
        return false;
    const TStretch surnameWhere{int(m.capturedStart(1)), int(m.capturedEnd(1))};
    const QString joint = m.captured(2);
    int pos = int(m.capturedEnd());
    if (joint.contains(QChar(0x2014))) {
        if (FKind == TKind::Funeral)
            return readFuneralName(pos, surname, surnameWhere, persons);
        return readClassicBody(pos, surname, surnameWhere, persons);
    }
    const bool comma = joint.trimmed() == QLatin1String(",");
    bool another = true;
    QString bracketPlace;
    TStretch bracketWhere;
    QList<TPerson> named;
    while (another) {
        TPerson person;
        person.Surname = surname;
        person.SurnameWhere = surnameWhere;
        pos = readGiven(pos, person, &another, named.isEmpty() ? &bracketPlace : nullptr, &bracketWhere);
        if (person.Given.isEmpty())
            break;
        named.append(person);
    }
    if (named.isEmpty()) {
        // "O'BRIEN (Carrowkeel, ...) October 10th 2005, peacefully, at ..., Thomas (Tommy);"
        QList<TPerson> found;
        if (!readClassicBody(pos, surname, surnameWhere, found))
            return false;
        for (TPerson &p : found)
            if (!bracketPlace.isEmpty()) {
                const TPlaceReading place = NoticePlaces::read(t, bracketWhere.Start, {bracketWhere.End, false});
                p.HeaderPlace = place.Value;
                p.HeaderPlaceWhere = {place.Start, place.End};
            }
        persons.append(found);
        return true;
    }
    // What follows the given names.
    int after = pos;
    while (after < t.size() && t.at(after) == QLatin1Char(' '))
        ++after;
    static const QRegularExpression aka = rx(
        QStringLiteral("\\G,?\\s*(?:also known as|a\\.k\\.a\\.?|aka|known as)\\s+")
        + nameWords(0, 4));
    const auto akaMatch = aka.match(t, after);
    if (akaMatch.hasMatch() && !named.isEmpty()) {
        const TPerson other = personFromWords(akaMatch.captured(1), int(akaMatch.capturedStart(1)), QString());
        if (!other.Surname.isEmpty() && other.Surname != surname && !other.Given.isEmpty()) {
            TPreviousName name;
            name.Surname = other.Surname;
            name.Given = givenNamesForm(other.Given);
            name.Where = {int(akaMatch.capturedStart(1)), int(akaMatch.capturedEnd(1))};
            named.first().OtherNames.append(name);
        } else if (named.first().Nickname.isEmpty() && !other.Given.isEmpty()) {
            named.first().Nickname = other.Given;
        }
    }
    // An Irish notice prints the residence straight after the name: "FLANAGAN (née Moran)
    // Bridget, Gortnaskeagh, Drumlish, Co. Longford", "KEARNEY ..., Teresa (Tess) – Mohill".
    if (!comma && named.size() == 1 && after < t.size()
        && (t.at(after) == QLatin1Char(',') || t.at(after) == QChar(0x2014))) {
        const TPlaceReading place = NoticePlaces::read(t, after + 1);
        if (!place.isEmpty()) {
            named.first().HeaderPlace = place.Value;
            named.first().HeaderPlaceWhere = {place.Start, place.End};
        }
    } else if (!bracketPlace.isEmpty()) {
        const TPlaceReading place = NoticePlaces::read(t, bracketWhere.Start, {bracketWhere.End, false});
        named.first().HeaderPlace = place.Value;
        named.first().HeaderPlaceWhere = {place.Start, place.End};
    }
    // Two persons in one header share the notice; each has his own words from his name on.
    for (int i = 0; i < named.size(); ++i) {
        named[i].ClauseStart = i == 0 ? 0 : named.at(i).GivenWhere.Start;
    }
    persons.append(named);
    return true;
}

// The body of a classic notice after "SURNAME.—": the given names are the last of a run
// of name-like parts (between commas) that is followed by words about the person
// ("dearly beloved husband of", "aged 72 years", "relict of", "of Nhill"). Places before
// the name are name-like too ("..., Ballarat, Patrick Joseph, dearly beloved ..."), so
// only the last of the run is the name. A second run after "; and on July 28," is a
// second person (twins).
bool TReader::readClassicBody(int from, const QString &surname, const TStretch &surnameWhere, QList<TPerson> &persons)
{
    struct TPart { QString Text; int Start; int End; };
    QList<TPart> parts;
    {
        int depth = 0;
        int partStart = from;
        const int end = int(t.size());
        for (int i = from; i <= end; ++i) {
            const QChar c = i < end ? t.at(i) : QLatin1Char(';');
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                depth = qMax(0, depth - 1);
            // "JAMES aged 79 years", "Jan aged 81": the age begins a part of its own.
            if (depth == 0 && c == QLatin1Char(' ') && t.mid(i + 1, 5) == QLatin1String("aged ") && i > partStart
                && t.at(i - 1) != QLatin1Char(',')) {
                const QString text = t.mid(partStart, i - partStart).trimmed();
                parts.append({text, i - int(text.size()), i});
                partStart = i + 1;
                continue;
            }
            const bool stop = i == end || (depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char(';')
                                                          || (c == QLatin1Char('.') && NoticePlaces::isSentenceEnd(t, i))
                                                          || c == QLatin1Char('\n')));
            if (stop) {
                QString text = t.mid(partStart, i - partStart);
                const int lead = int(text.size() - text.trimmed().size() ? text.indexOf(text.trimmed()) : 0);
                text = text.trimmed();
                parts.append({text, partStart + qMax(lead, 0), partStart + qMax(lead, 0) + int(text.size())});
                if (c == QLatin1Char('.') || c == QLatin1Char('\n'))
                    parts.append({QStringLiteral("."), i, i + 1});
                partStart = i + 1;
            }
        }
    }
    auto nameLike = [&](const QString &text) {
        if (text.isEmpty() || text.contains(QRegularExpression(QStringLiteral("\\d"))))
            return false;
        static const QRegularExpression token(QStringLiteral("\\([^)]*\\)|\"[^\"]*\"|[^\\s]+"));
        static const QRegularExpression religious(QStringLiteral("^(?:Sister|Brother|Mother) [A-Z]"));
        int count = 0;
        const bool religiousName = religious.match(text).hasMatch();
        for (auto it = token.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured(0);
            if (religiousName && count == 0 && (w == QLatin1String("Sister") || w == QLatin1String("Brother") || w == QLatin1String("Mother")))
                continue;
            if (w.startsWith(QLatin1Char('(')) || w.startsWith(QLatin1Char('"')))
                continue;
            if (NoticeWords::isTitle(w) || NoticeWords::isHonour(w))
                continue;
            QString bare = w;
            if (bare.endsWith(QLatin1Char('.')) && bare.size() > 2)
                bare.chop(1);
            if (!isNameWord(bare) || NoticeWords::isNameStopWord(bare) || NoticeWords::isStreetWord(bare)
                || NoticeWords::isInstitutionWord(bare) || NoticeWords::isDescriptorWord(bare)
                || NoticeWords::isOccupationWord(bare))
                return false;
            for (QChar c : bare)
                if (TNoticeText::isIllegibleMark(c))
                    return false;
            ++count;
        }
        return count >= 1 && count <= 5;
    };
    auto honours = [](const QString &text) {
        const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &w : words)
            if (!NoticeWords::isHonour(w))
                return false;
        return !words.isEmpty();
    };
    static const QRegularExpression descriptor = rx(QStringLiteral(
        "^(?:dearly|beloved|loved|loving|relict|widow|widower|wife|husband|sons?|daughters?|child|infant|"
        "aged|age|of|late|a|an|the|eldest|youngest|second|third|only|dear|deeply|sadly|much|fondly|"
        "still-?born|twin|who|his|her|in (?:his|her) \\d)\\b"));
    static const QRegularExpression unnamed = rx(QStringLiteral("^(?:(?:the|a|an)\\s+)?(still-?born|infant)\\s+(son|daughter)\\b"), true);

    QList<int> run;
    int lastRunBreak = -1;
    for (int i = 0; i < parts.size(); ++i) {
        const TPart &first = parts.at(i);
        if (first.Text == QLatin1String(".")) {
            if (!persons.isEmpty())
                break;
            run.clear();
            lastRunBreak = i;
            continue;
        }
        bool forced = false;
        if (nameLike(first.Text)) {
            // "SIMMONS.—Alfred John, on the 8th May, ...": a name straight after the
            // header is the name, whatever follows it.
            if (i == 0 && i + 1 < parts.size() && !nameLike(parts.at(i + 1).Text)) {
                run = {i};
                ++i;
                forced = true;
            } else {
                run.append(i);
                continue;
            }
        }
        const TPart &part = parts.at(i);
        if (honours(part.Text) && !run.isEmpty() && !forced)
            continue;
        const bool describes = forced || descriptor.match(part.Text).hasMatch();
        const auto unnamedMatch = unnamed.match(part.Text);
        if (unnamedMatch.hasMatch()) {
            // "..., Wangaratta, stillborn son of": a lone word before it is a place unless
            // it is a given name the indexer would know.
            bool named = !run.isEmpty();
            if (named) {
                const QString last = parts.at(run.last()).Text;
                const QString first = last.section(QLatin1Char(' '), 0, 0);
                named = last.contains(QLatin1Char(' ')) ? NoticeWords::isCommonGivenName(first)
                                                         : NoticeWords::isCommonGivenName(last);
                for (const QString &name : FKnown.Names)
                    named = named || name.contains(QLatin1String(", ") + first, Qt::CaseInsensitive);
            }
            if (!named) {
                TPerson person;
                person.Surname = surname;
                person.SurnameWhere = surnameWhere;
                person.UnnamedChild = unnamedMatch.captured(1).toLower().remove(QLatin1Char('-')) + QLatin1Char(' ')
                                      + unnamedMatch.captured(2).toLower();
                person.GivenWhere = {part.Start, part.Start + int(unnamedMatch.capturedLength())};
                person.MentionEnd = part.Start + int(unnamedMatch.capturedLength());
                person.Stillborn = person.UnnamedChild.startsWith(QLatin1String("stillborn"));
                person.Infant = !person.Stillborn;
                person.Child = true;
                persons.append(person);
                run.clear();
                continue;
            }
        }
        if (!run.isEmpty() && describes) {
            const bool second = !persons.isEmpty();
            const int firstOfRun = run.first();
            const bool afterAnd = firstOfRun > 0 && parts.at(firstOfRun - 1).Text.startsWith(QLatin1String("and "));
            if (!second || afterAnd) {
                const TPart &namePart = parts.at(run.last());
                // The part holds the given names, with the surname again at times
                // ("Cornelius Donovan", "HENRY ASHWORTH").
                TPerson person;
                QString given = namePart.Text;
                int givenEnd = namePart.End;
                const QString printedSurname = given.right(surname.size());
                if (given.size() > surname.size() && surnameForm(printedSurname) == surname
                    && given.at(given.size() - surname.size() - 1) == QLatin1Char(' ')) {
                    given = given.left(given.size() - surname.size()).trimmed();
                    givenEnd = namePart.Start + int(given.size());
                }
                // "Mary (née Hayes)": the previous name in the bracket.
                static const QRegularExpression previousBracket = rx(QStringLiteral("\\s*\\(((?:n[ée]e|born|formerly|previously)\\b[^)]*)\\)"), true);
                const auto pb = previousBracket.match(given);
                if (pb.hasMatch()) {
                    readPreviousNames(pb.captured(1), namePart.Start + int(pb.capturedStart(1)), person);
                    given.remove(pb.capturedStart(), pb.capturedLength());
                }
                // "Sister Mary Paul (Bridget Nolan)": the religious name follows the
                // baptismal name in brackets.
                static const QRegularExpression religious(QStringLiteral("^((?:Sister|Brother|Mother)\\s+[^()]+?)\\s*(?:\\(([^)]+)\\))?$"));
                const auto rm = religious.match(given);
                if (rm.hasMatch()) {
                    QString baptismal = rm.captured(2).trimmed();
                    if (baptismal.size() > surname.size() && surnameForm(baptismal.right(surname.size())) == surname)
                        baptismal = baptismal.left(baptismal.size() - surname.size()).trimmed();
                    person.Nickname = rm.captured(1);
                    given = baptismal;
                }
                person.Given = given;
                person.GivenWhere = {namePart.Start, givenEnd};
                person.Surname = surname;
                person.SurnameWhere = surnameWhere;
                person.MentionEnd = namePart.End;
                if (second)
                    person.ClauseStart = parts.at(firstOfRun - 1).Start;
                // What the rest of the sentence says of the person: "infant", "stillborn",
                // "son of" (a child, whose parents' place is his).
                static const QRegularExpression child = rx(QStringLiteral("\\b(sons?|daughters?|child|children) of\\b"));
                for (int j = i; j < parts.size() && parts.at(j).Text != QLatin1String("."); ++j) {
                    if (j <= i + 2 && parts.at(j).Text.contains(QLatin1String("infant")))
                        person.Infant = true;
                    if (j <= i + 2 && parts.at(j).Text.contains(QRegularExpression(QStringLiteral("still-?born"))))
                        person.Stillborn = true;
                    if (child.match(parts.at(j).Text).hasMatch())
                        person.Child = true;
                }
                if (!person.Given.isEmpty())
                    persons.append(person);
            }
            run.clear();
            continue;
        }
        run.clear();
        lastRunBreak = i;
    }
    Q_UNUSED(lastRunBreak);
    for (int i = 1; i < persons.size(); ++i)
        persons[i - 1].ClauseEnd = persons.at(i).ClauseStart;
    return !persons.isEmpty();
}

// A funeral, memorial service or cremation notice: "The Friends of the late Mr. GEORGE
// HENRY ASHCROFT are ...", "... the funeral of their late dearly beloved son, Leslie
// Arthur, which ...", "The Relatives and Friends of Mrs Valerie Anne GOLDSWORTHY (nee
// Truscott) are ...", "A MEMORIAL SERVICE for Colonel Reginald Arthur FORTESCUE-BLYTHE".
bool TReader::readFuneralName(int from, const QString &surname, const TStretch &surnameWhere, QList<TPerson> &persons)
{
    const QString titles = QStringLiteral("(?:(?:Mr|Mrs|Miss|Ms|Master|Dr|Colonel|Col|Captain|Capt|Major|Rev|Sister)\\.?\\s+)*");
    const QList<QRegularExpression> forms = {
        rx(QStringLiteral("\\bthe late\\s+") + titles + nameWords(0, 7)),
        rx(QStringLiteral("\\b(?:funeral|remains|cremation|service) of (?:their|her|his) (?:late )?(?:dearly )?(?:beloved |loved )?(?:infant )?(?:son|daughter|child|brother|sister),?\\s+")
           + nameWords(0, 4)),
        rx(QStringLiteral("\\b(?:MEMORIAL SERVICE|memorial service|Memorial Service) (?:for|of) (?:the late )?") + titles
           + nameWords(0, 7)),
        rx(QStringLiteral("\\b[Tt]he [Ff]uneral of ") + titles + NameWordsPattern + QStringLiteral("(?=\\s+(?:\\([^)]*\\)\\s+)?(?:will|is|are|takes|leaves)\\b)")),
        rx(QStringLiteral("\\b[Ff]riends of ") + titles + NameWordsPattern + QStringLiteral("\\s+(?:\\([^)]*\\)\\s+)?are\\b")),
    };
    for (int f = 0; f < forms.size(); ++f) {
        const auto m = forms.at(f).match(t, from);
        if (!m.hasMatch())
            continue;
        QString words = m.captured(1);
        if (words.contains(QLatin1String(" and ")))
            continue;
        // Drop trailing words that are no names ("Mr. GEORGE HENRY ASHCROFT are").
        TPerson person;
        if (f == 1) {
            person.Surname = surname;
            person.SurnameWhere = surnameWhere;
            TPerson given = personFromWords(words + QLatin1Char(' ') + surname, int(m.capturedStart(1)), surname);
            person.Given = given.Given;
            person.GivenWhere = given.GivenWhere;
            person.Nickname = given.Nickname;
            person.MentionEnd = int(m.capturedEnd(1));
            person.Child = true;
        } else {
            person = personFromWords(words, int(m.capturedStart(1)), surname);
            if (!surname.isEmpty() && person.Surname != surname && !person.Surname.isEmpty()) {
                // The header's surname is the one to key; the words hold more than the name.
                if (!person.Given.isEmpty() && surnameForm(person.Given.section(QLatin1Char(' '), -1)) == surname)
                    person.Given = person.Given.section(QLatin1Char(' '), 0, -2);
            }
        }
        // The following words: "(nee Truscott)".
        const int after = int(m.capturedEnd(1));
        static const QRegularExpression bracket(QStringLiteral("\\G\\s*\\(([^)]*)\\)"));
        const auto b = bracket.match(t, after);
        static const QRegularExpression previousName = rx(QStringLiteral("^\\s*(n[ée]e|born|formerly|previously)\\b"), true);
        if (b.hasMatch() && previousName.match(b.captured(1)).hasMatch())
            readPreviousNames(b.captured(1), int(b.capturedStart(1)), person);
        if (person.Surname.isEmpty() || person.Given.isEmpty())
            continue;
        persons.append(person);
        return true;
    }
    return false;
}

// Probate and creditors' notices name the deceased in capitals: "Re ALBERT EDWIN
// CROWTHER, Deceased.", "IN THE ESTATE of SARAH JANE McALISTER, late of Timaru",
// "WILFRED JAMES PARSONS late of ...". A list of estates gives one person each.
bool TReader::readProbateNames(QList<TPerson> &persons)
{
    static const QRegularExpression name(QStringLiteral(
        "(?:\\bRe\\s+|\\bof\\s+(?:the\\s+late\\s+)?|^|\\n|\\.\\s+)"
        "((?:(?:Mc|Mac)?[A-Z][A-Z'\\-]+\\.?\\s+){1,5}(?:Mc|Mac)?[A-Z][A-Z'\\-]+)(?=,?\\s+(?:late of|Deceased|deceased|formerly of))"));
    QStringList seen;
    for (auto it = name.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        const QString words = m.captured(1);
        TPerson person = personFromWords(words, int(m.capturedStart(1)), QString());
        // Every word in capitals: the last is the surname.
        const QStringList list = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (list.size() < 2)
            continue;
        const QString key = person.Surname + QLatin1Char('|') + person.Given.toUpper();
        if (seen.contains(key))
            continue;
        seen.append(key);
        person.ClauseStart = int(m.capturedStart(1));
        persons.append(person);
    }
    for (int i = 1; i < persons.size(); ++i)
        persons[i - 1].ClauseEnd = persons.at(i).ClauseStart;
    return !persons.isEmpty();
}

// A US obituary or a news report names the person with the age after a comma: "Harold
// Eugene Whitcomb, 84, of Cedar Bluff", "Delbert Ray Ostrander, age 84,", "Reginald
// Keith Dunstan, aged 24 years".
bool TReader::readNameWithAge(QList<TPerson> &persons)
{
    static const QRegularExpression name(QStringLiteral("(?:^|[^\\w'])") + NameWordsPattern
                                         + QStringLiteral(",\\s+(?:aged?\\s+)?\\d{1,3}\\b"));
    for (auto it = name.globalMatch(t, bodyStart()); it.hasNext();) {
        const auto m = it.next();
        QString words = m.captured(1);
        int start = int(m.capturedStart(1));
        // Leading words that are no name ("Services", "A") go.
        while (true) {
            const QString first = words.section(QLatin1Char(' '), 0, 0);
            if (first.isEmpty() || !(NoticeWords::isNameStopWord(first) || first == QLatin1String("A")
                                     || first == QLatin1String("Services") || first == QLatin1String("Funeral")))
                break;
            const int cut = int(words.indexOf(QLatin1Char(' ')));
            if (cut < 0)
                break;
            words = words.mid(cut + 1);
            start += cut + 1;
        }
        // "Jones, Mary E., 85, of Dayton": the surname first, before a comma.
        static const QRegularExpression surnameFirst(QStringLiteral("(?:^|\\n|[.;]\\s)((?:Mc|Mac|O')?[A-Z][A-Za-z'\\-]+),\\s*$"));
        const auto sf = surnameFirst.match(t.left(start));
        TPerson person;
        if (sf.hasMatch()) {
            person = personFromWords(words + QLatin1Char(' ') + sf.captured(1), start, sf.captured(1).toUpper());
            person.Surname = surnameForm(sf.captured(1));
            person.SurnameWhere = {int(sf.capturedStart(1)), int(sf.capturedEnd(1))};
            person.MentionEnd = start + int(words.size());
        } else {
            person = personFromWords(words, start, QString());
        }
        // A surname is no initial: "Mary E., 85" names no surname.
        if (person.Surname.isEmpty() || person.Given.isEmpty() || person.Surname.size() < 2)
            continue;
        persons.append(person);
        return true;
    }
    return false;
}

// A thanks notice names the deceased after the loss it thanks for: "in the loss of a dear
// husband and father, Leonard Albert PRIESTLEY."; else "the late Mr. ...".
bool TReader::readThanksName(QList<TPerson> &persons)
{
    static const QRegularExpression loss = rx(QStringLiteral("\\b(?:loss|death|passing) of (?:[a-z]+ ){0,8}?[a-z]+,\\s+")
                                              + nameWords(0, 6));
    static const QRegularExpression late = rx(QStringLiteral("\\bthe late\\s+(?:(?:Mr|Mrs|Miss|Ms|Dr)\\.?\\s+)?")
                                              + NameWordsPattern);
    for (const QRegularExpression *form : {&loss, &late}) {
        const auto m = form->match(t);
        if (!m.hasMatch())
            continue;
        TPerson person = personFromWords(m.captured(1), int(m.capturedStart(1)), QString());
        if (person.Surname.isEmpty() || person.Given.isEmpty())
            continue;
        persons.append(person);
        return true;
    }
    return false;
}

QList<TPerson> TReader::findPersons()
{
    QList<TPerson> persons;
    if (FKind == TKind::Legal) {
        // "Re ALBERT EDWIN CROWTHER, Deceased.", else "SMITHERS, John Edward, late of ...".
        if (!readProbateNames(persons))
            readHeader(persons);
        return persons;
    }
    if (FThanks) {
        readThanksName(persons);
        return persons;
    }
    if (FKind == TKind::Obituary || FNews) {
        if (readNameWithAge(persons))
            return persons;
    }
    if (readHeader(persons))
        return persons;
    if (FKind == TKind::Funeral && readFuneralName(bodyStart(), QString(), {}, persons))
        return persons;
    readNameWithAge(persons);
    return persons;
}

// ---------------------------------------------------------------------------------------
// Dates

QDate TReader::deathDate(const TPerson &person, TStretch *where)
{
    static const QRegularExpression notDeath = rx(QStringLiteral(
        "\\b(funeral|services?|burial|buried|interment|interred|reposing|removal|mass|cremation|celebration|"
        "will be|will leave|will take place|friends may call|visitation|lying|born|married)\\b"), true);
    static const QRegularExpression before = rx(QStringLiteral("\\b(by|before|until|after|from|since)\\s+(the\\s+)?$"), true);
    static const QRegularExpression dateline = rx(QStringLiteral("^[A-Z][A-Z .'-]+,\\s*\\w+day\\.?$"));
    const QDate issue = FNotice.IssueDate;
    QDate first;
    TStretch firstWhere;
    for (const TDateMention &mention : FDates) {
        if (!mention.hasDay() && !mention.isWeekdayOnly() && mention.Relative == TDateMention::NoRelative)
            continue;
        if ((mention.Day == 0 && mention.Month > 0) || mention.RangeStart)
            continue;
        const int sentence = sentenceStart(mention.Start);
        const QString lead = t.mid(sentence, mention.Start - sentence);
        if (notDeath.match(lead).hasMatch() || before.match(lead).hasMatch())
            continue;
        if (dateline.match(t.mid(sentence, sentenceEnd(mention.Start) - sentence).trimmed()).hasMatch())
            continue;
        const QDate date = mention.resolve(issue, false);
        if (!date.isValid() || date > issue)
            continue;
        if (FKind != TKind::Legal && date < issue.addDays(-3660))
            continue;
        const bool inClause = mention.Start >= person.ClauseStart
                              && (person.ClauseEnd < 0 || mention.Start < person.ClauseEnd);
        if (inClause) {
            *where = {mention.Start, mention.End};
            return date;
        }
        if (!first.isValid()) {
            first = date;
            firstWhere = {mention.Start, mention.End};
        }
    }
    *where = firstWhere;
    return first;
}

QDate TReader::comingDate(TStretch *where)
{
    static const QRegularExpression died = rx(QStringLiteral("\\b(died|death|passed away)\\b[^.]{0,12}$"), true);
    const QDate issue = FNotice.IssueDate;
    for (const TDateMention &mention : FDates) {
        if (mention.Day == 0 && mention.Month > 0)
            continue;
        if (!mention.hasDay() && !mention.isWeekdayOnly())
            continue;
        const int sentence = sentenceStart(mention.Start);
        if (died.match(t.mid(sentence, mention.Start - sentence)).hasMatch())
            continue;
        const QDate date = mention.resolve(issue, true);
        if (!date.isValid() || date < issue || date > issue.addDays(366))
            continue;
        *where = {mention.Start, mention.End};
        return date;
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// Age

void TReader::readAge(const TPerson &person, TProposedRecord &r)
{
    const int from = person.ClauseStart;
    const int to = person.ClauseEnd < 0 ? int(t.size()) : person.ClauseEnd;
    const QString region = t.mid(from, to - from);
    static const QRegularExpression aged = rx(QStringLiteral(
        "\\baged\\s+(about|approximately|approx\\.?|abt\\.?|nearly|over)?\\s*([0-9\u25AA\u25A0]{1,3})"
        "(?:\\s+(years?|yrs?\\.?|months?|weeks?|days?|hours?))?"), true);
    static const QRegularExpression nth = rx(QStringLiteral("\\bin (?:his|her) (\\d{1,3})(?:st|nd|rd|th) year"), true);
    static const QRegularExpression age = rx(QStringLiteral("\\bage (\\d{1,3})\\b"));
    static const QRegularExpression usAge = rx(QStringLiteral("^\\.?\\s*(?:\"[^\"]*\"\\s*)?,\\s+(\\d{1,3}),"));

    QString value;
    QString unit = QStringLiteral("y");
    TStretch where;
    bool illegible = false;
    // "Jan aged 81 years, Halina aged 78 years": the age printed after the given name.
    const QString firstGiven = person.Given.section(QLatin1Char(' '), 0, 0);
    QRegularExpressionMatch m;
    if (!firstGiven.isEmpty()) {
        const QRegularExpression own = rx(QStringLiteral("\\b") + QRegularExpression::escape(firstGiven)
                                          + QStringLiteral(",?\\s+(?=aged\\b)"));
        const auto o = own.match(t);
        if (o.hasMatch())
            m = aged.match(t, int(o.capturedEnd()));
        if (m.hasMatch() && m.capturedStart() != o.capturedEnd())
            m = QRegularExpressionMatch();
    }
    if (!m.hasMatch()) {
        const auto a = aged.match(region);
        if (a.hasMatch()) {
            m = aged.match(t, from + int(a.capturedStart()));
        }
    }
    if (m.hasMatch()) {
        const QString number = m.captured(2);
        for (QChar c : number)
            illegible = illegible || TNoticeText::isIllegibleMark(c);
        const QString unitWord = m.captured(3).toLower();
        if (!illegible) {
            if (unitWord.startsWith(QLatin1String("hour"))) {
                unit = QStringLiteral("inf");
            } else {
                value = QString::number(number.toInt());
                unit = unitWord.startsWith(QLatin1String("month")) ? QStringLiteral("m")
                       : unitWord.startsWith(QLatin1String("week")) ? QStringLiteral("w")
                       : unitWord.startsWith(QLatin1String("day"))  ? QStringLiteral("d")
                                                                     : QStringLiteral("y");
                if (!m.captured(1).isEmpty()) {
                    const QString q = m.captured(1).toLower();
                    if (q.startsWith(QLatin1String("ab")) || q.startsWith(QLatin1String("appr")))
                        value.prepend(QLatin1Char('C'));
                    else
                        value.clear(); // "nearly", "over": no age to key
                }
            }
            where = {int(m.capturedStart()), int(m.capturedEnd())};
        }
    } else if (const auto n = nth.match(region); n.hasMatch()) {
        value = QString::number(n.captured(1).toInt() - 1);
        where = {from + int(n.capturedStart()), from + int(n.capturedEnd())};
    } else if (person.MentionEnd >= 0 && usAge.match(t.mid(person.MentionEnd, 40)).hasMatch()) {
        const auto u = usAge.match(t.mid(person.MentionEnd, 40));
        value = QString::number(u.captured(1).toInt());
        where = {person.MentionEnd + int(u.capturedStart(1)), person.MentionEnd + int(u.capturedEnd(1))};
    } else if (const auto g = age.match(region); g.hasMatch()) {
        value = QString::number(g.captured(1).toInt());
        where = {from + int(g.capturedStart()), from + int(g.capturedEnd())};
    }
    if (value == QLatin1String("0") || value.toInt() > 120 || value == QLatin1String("C0"))
        value.clear();
    if (person.Stillborn) {
        set(r, Layout3::AgeType, QStringLiteral("s/b"), person.GivenWhere);
        set(r, Layout3::Age, QString(), TStretch{});
        return;
    }
    if (value.isEmpty() && (person.Infant || unit == QLatin1String("inf"))) {
        set(r, Layout3::AgeType, QStringLiteral("inf"), where.isEmpty() ? person.GivenWhere : where);
        set(r, Layout3::Age, QString(), TStretch{});
        return;
    }
    if (value.isEmpty())
        unit = QStringLiteral("y");
    set(r, Layout3::AgeType, unit, value.isEmpty() ? TStretch{} : where);
    set(r, Layout3::Age, value, value.isEmpty() ? TStretch{} : where);
}

// ---------------------------------------------------------------------------------------
// Places

void TReader::readPlaces(const TPerson &person, TProposedRecord &r)
{
    QList<TStretch> used;
    auto overlaps = [&used](const TPlaceReading &p) {
        for (const TStretch &u : used)
            if (p.Start < u.End && u.Start < p.End)
                return true;
        return false;
    };
    // A place read before a name ends at it: "at Palmerston North Public Hospital, Robert
    // John, aged 1 day; and on July 28, Stephen Paul".
    auto nameAfter = [this](int pos) {
        int first = -1;
        for (const TPerson &p : FPersons)
            if (!p.GivenWhere.isEmpty() && p.GivenWhere.Start > pos && (first < 0 || p.GivenWhere.Start < first))
                first = p.GivenWhere.Start;
        return first;
    };

    // At: where the person died, in the sentence of the death.
    if (FKind == TKind::Death || FKind == TKind::Obituary || FNews) {
        static const QRegularExpression deathWords = rx(QStringLiteral(
            "\\b(died|passed away|passed|peacefully|suddenly|taken|death|killed)\\b"), true);
        int sentence = -1;
        if (!r[Layout3::EventDate].Span.isEmpty() && r.value(Layout3::DateType) == QLatin1String("D")) {
            for (const TDateMention &d : FDates)
                if (FReading.originalSpan(d.Start, d.End - d.Start).Start == r[Layout3::EventDate].Span.Start) {
                    sentence = sentenceStart(d.Start);
                    break;
                }
        }
        // The sentence of the death date, and else (or when that names no place) the
        // first sentence that speaks of the death.
        QList<int> sentences;
        if (sentence >= 0)
            sentences.append(sentence);
        const auto w = deathWords.match(t, bodyStart());
        if (w.hasMatch() && !sentences.contains(sentenceStart(int(w.capturedStart()))))
            sentences.append(sentenceStart(int(w.capturedStart())));
        bool settled = false;
        for (int sentence : sentences) {
            if (settled)
                break;
            const int end = sentenceEnd(sentence);
            static const QRegularExpression trigger(QStringLiteral("(?<![\\w-])([Aa]t|[Ii]n)\\s+"));
            static const QRegularExpression time = rx(QStringLiteral(
                "^\\d{1,2}(?:[.:]\\d{2})?\\s*(?:a\\.?m|p\\.?m|o'c|o'clock|noon)"), true);
            static const QRegularExpression care = rx(QStringLiteral(
                "^the (?:\\w+ )?care of (?:the (?:staff|nurses|doctors)(?: and \\w+)? (?:of|at) )?"), true);
            for (auto it = trigger.globalMatch(t.left(end), sentence); it.hasNext();) {
                const auto m = it.next();
                int pos = int(m.capturedEnd());
                const QString word = m.captured(1).toLower();
                const QString rest = t.mid(pos, 80);
                if (time.match(rest).hasMatch())
                    continue;
                if (word == QLatin1String("in")) {
                    const auto c = care.match(rest);
                    if (c.hasMatch())
                        pos += int(c.capturedLength());
                    else if (!(rest.at(0).isUpper() || (rest.startsWith(QLatin1String("the ")) && rest.size() > 4 && rest.at(4).isUpper()))
                             || NoticeWords::monthNumber(rest.section(QLatin1Char(' '), 0, 0)) > 0)
                        continue;
                }
                const int nameStart = nameAfter(pos);
                const int limit = nameStart > pos && nameStart < end ? nameStart : end;
                const TPlaceReading place = NoticePlaces::read(t, pos, {limit, false});
                if (place.Illegible && place.isEmpty()) {
                    settled = true;
                    break;
                }
                if (place.isEmpty()) {
                    // "at her home", "at his residence": a place that names no town.
                    if (word == QLatin1String("at")) {
                        settled = true;
                        break;
                    }
                    continue;
                }
                set(r, Layout3::AtLocn, place.Value, TStretch{place.Start, place.End});
                used.append({place.Start, place.End});
                settled = true;
                break;
            }
        }
    }

    // Late of: the residence.
    TPlaceReading late;
    if (!person.HeaderPlace.isEmpty()) {
        late.Value = person.HeaderPlace;
        late.Start = person.HeaderPlaceWhere.Start;
        late.End = person.HeaderPlaceWhere.End;
    }
    const int clauseStart = FKind == TKind::Legal ? person.ClauseStart : 0;
    const int clauseEnd = FKind == TKind::Legal && person.ClauseEnd >= 0 ? person.ClauseEnd : int(t.size());
    if (late.isEmpty()) {
        static const QRegularExpression lateOf = rx(QStringLiteral("(?<!the )\\b[Ll]ate of\\s+"));
        for (auto it = lateOf.globalMatch(t.left(clauseEnd), clauseStart); it.hasNext();) {
            const auto m = it.next();
            if (t.mid(m.capturedEnd(), 4).startsWith(QLatin1String("the ")))
                continue; // "late of the Indian Civil Service"
            const TPlaceReading place = NoticePlaces::read(t, int(m.capturedEnd()), {clauseEnd, false});
            if (!place.isEmpty() && !overlaps(place)) {
                late = place;
                break;
            }
        }
    }
    if (late.isEmpty()) {
        // ", of X" after the person's name or age: "Duncan, of Gordon Road, Mosgiel",
        // "Harold Eugene Whitcomb, 84, of Cedar Bluff", "aged 88 years, of Cross Hills";
        // for a child, after the parents: "son of Frank and Edna Langford, of Oxley".
        static const QRegularExpression commaOf(QStringLiteral(",\\s+of\\s+"));
        static const QRegularExpression ageBefore = rx(QStringLiteral(
            "(?:\\baged?\\s+(?:about\\s+)?\\d{1,3}(?:\\s+\\w+)?|^\\s*\\d{1,3}|\\bin (?:his|her) \\d+\\w* year)\\s*$"), true);
        static const QRegularExpression parents = rx(QStringLiteral("\\b(sons?|daughters?|child|children) of\\b"), true);
        // "grandfather of Mary Halloran, of Ballarat": the place of a relative.
        static const QRegularExpression relative = rx(QStringLiteral(
            "(wife|husband|widow|widower|relict|mother|father|brother|sister|son|daughter|aunt|uncle|nephew|niece|"
            "cousin|partner|friend|nanna|grandma|grandpa|pop|mum|dad)s?(?:-in-law)? of\\b"), true);
        for (auto it = commaOf.globalMatch(t, bodyStart()); it.hasNext();) {
            const auto m = it.next();
            const int comma = int(m.capturedStart());
            int segStart = comma;
            while (segStart > 0 && t.at(segStart - 1) != QLatin1Char(',') && t.at(segStart - 1) != QLatin1Char(';')
                   && t.at(segStart - 1) != QLatin1Char('\n') && !(t.at(segStart - 1) == QLatin1Char('.') && NoticePlaces::isSentenceEnd(t, segStart - 1)))
                --segStart;
            const QString segment = t.mid(segStart, comma - segStart);
            const bool afterName = person.MentionEnd >= 0 && comma >= person.MentionEnd - 1 && comma <= person.MentionEnd + 2;
            const bool mentionsName = segment.trimmed().endsWith(person.Surname, Qt::CaseInsensitive)
                                      && !parents.match(segment).hasMatch()
                                      && !relative.match(segment).hasMatch();
            const bool afterAge = ageBefore.match(segment).hasMatch();
            const bool childOf = person.Child && parents.match(segment).hasMatch();
            if (!(afterName || mentionsName || afterAge || childOf))
                continue;
            const TPlaceReading place = NoticePlaces::read(t, int(m.capturedEnd()));
            if (!place.isEmpty() && !overlaps(place)) {
                late = place;
                break;
            }
        }
    }
    if (late.isEmpty() && person.MentionEnd >= 0 && person.UnnamedChild.isEmpty()) {
        // "SMITH John Henry of Keighley died peacefully ...": "of" straight after the name.
        static const QRegularExpression ofAfterName(QStringLiteral("^\\s+of\\s+(?=[A-Z])"));
        const auto m = ofAfterName.match(t.mid(person.MentionEnd, 10));
        if (m.hasMatch()) {
            const TPlaceReading place = NoticePlaces::read(t, person.MentionEnd + int(m.capturedEnd()));
            if (!place.isEmpty() && !overlaps(place))
                late = place;
        }
    }
    if (late.isEmpty()) {
        static const QRegularExpression resident = rx(QStringLiteral("\\b(?:a|an)\\s+(?:[\\w-]+\\s+){0,2}resident of\\s+"), true);
        const auto m = resident.match(t);
        if (m.hasMatch())
            late = NoticePlaces::read(t, int(m.capturedEnd()));
    }
    if (late.isEmpty() && FKind == TKind::Funeral) {
        // "The funeral will leave his late residence, Wattle-street, Golden Square"; a
        // child's funeral leaves the parents' residence.
        const QString owner = person.Child ? QStringLiteral("(?:his|her|their|the)") : QStringLiteral("(?:his|her)");
        const QRegularExpression residence = rx(owner + QStringLiteral(" (?:late )?residence,?\\s+"), true);
        const auto m = residence.match(t);
        if (m.hasMatch())
            late = NoticePlaces::read(t, int(m.capturedEnd()));
    }
    if (!late.isEmpty() && !overlaps(late)) {
        set(r, Layout3::LateOfLocn, late.Value, TStretch{late.Start, late.End});
        used.append({late.Start, late.End});
    }

    // Formerly of.
    static const QRegularExpression formerly = rx(QStringLiteral("\\b(?:formerly|previously) of\\s+"), true);
    for (auto it = formerly.globalMatch(t.left(clauseEnd), clauseStart); it.hasNext();) {
        const auto m = it.next();
        const TPlaceReading place = NoticePlaces::read(t, int(m.capturedEnd()), {clauseEnd, true});
        if (!place.isEmpty() && !overlaps(place)) {
            set(r, Layout3::FormerlyOfLocn, place.Value, TStretch{place.Start, place.End});
            used.append({place.Start, place.End});
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Birth

void TReader::readBirth(const TPerson &person, TProposedRecord &r)
{
    Q_UNUSED(person);
    static const QRegularExpression born = rx(QStringLiteral("(?<![\\w(-])born\\b(?!\\s+(?:son|daughter))"), true);
    for (auto it = born.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        const int after = int(m.capturedEnd());
        const int end = sentenceEnd(after);
        // The date: the first mention after "born" in the sentence.
        for (const TDateMention &d : FDates) {
            if (d.Start < after || d.Start >= end || d.Year == 0)
                continue;
            if (d.Start - after > 40)
                break;
            QString text;
            if (d.Day > 0 && d.Month > 0)
                text = QStringLiteral("%1/%2/%3").arg(d.Day, 2, 10, QLatin1Char('0')).arg(d.Month, 2, 10, QLatin1Char('0')).arg(d.Year);
            else if (d.Month > 0)
                text = QStringLiteral("%1/%2").arg(d.Month, 2, 10, QLatin1Char('0')).arg(d.Year);
            else
                text = QString::number(d.Year);
            if (d.Day > 0 && d.Month > 0 && !QDate(d.Year, d.Month, d.Day).isValid())
                break;
            set(r, Layout3::BirthDate, text, d.Start, d.End);
            break;
        }
        // The place: "in X" after "born" in the same sentence.
        static const QRegularExpression in(QStringLiteral("\\bin\\s+(?=(?:the\\s+)?[A-Z])"));
        for (auto p = in.globalMatch(t.left(end), after); p.hasNext();) {
            const auto pm = p.next();
            if (pm.capturedStart() - after > 40)
                break;
            if (NoticeWords::monthNumber(t.mid(pm.capturedEnd()).section(QLatin1Char(' '), 0, 0)) > 0)
                continue;
            const TPlaceReading place = NoticePlaces::read(t, int(pm.capturedEnd()), {end, false});
            if (!place.isEmpty()) {
                set(r, Layout3::BirthLocn, place.Value, TStretch{place.Start, place.End});
                break;
            }
        }
        if (!r.value(Layout3::BirthDate).isEmpty() || !r.value(Layout3::BirthLocn).isEmpty())
            break;
    }
    if (r.value(Layout3::BirthDate).isEmpty()) {
        // "ROBERTS, Gwen. 12/3/1930 - 29/8/2021.": the dates of birth and death.
        for (const TDateMention &d : FDates)
            if (d.RangeStart && d.Day > 0 && d.Month > 0 && d.Year > 0 && QDate(d.Year, d.Month, d.Day).isValid()) {
                set(r, Layout3::BirthDate, QStringLiteral("%1/%2/%3").arg(d.Day, 2, 10, QLatin1Char('0'))
                                               .arg(d.Month, 2, 10, QLatin1Char('0')).arg(d.Year), d.Start, d.End);
                break;
            }
    }
    if (r.value(Layout3::BirthLocn).isEmpty()) {
        static const QRegularExpression native = rx(QStringLiteral("\\ba native of\\s+"), true);
        const auto m = native.match(t);
        if (m.hasMatch()) {
            const TPlaceReading place = NoticePlaces::read(t, int(m.capturedEnd()));
            if (!place.isEmpty())
                set(r, Layout3::BirthLocn, place.Value, TStretch{place.Start, place.End});
        }
    }
}

// ---------------------------------------------------------------------------------------
// One record

TProposedRecord TReader::record(const TPerson &person, int index, const QList<TPerson> &persons)
{
    Q_UNUSED(index);
    Q_UNUSED(persons);
    TProposedRecord r;
    // New-row values first; every value found replaces one.
    r[Layout3::DateType].Value = QStringLiteral("D");
    r[Layout3::AgeType].Value = QStringLiteral("y");
    r[Layout3::NoticeType].Value = QStringLiteral("D");

    // Name.
    QString given = person.UnnamedChild.isEmpty() ? givenNamesForm(person.Given)
                                                  : QLatin1Char('(') + person.UnnamedChild + QLatin1Char(')');
    if (!person.Nickname.isEmpty() && person.UnnamedChild.isEmpty()) {
        QStringList nick;
        for (const QString &w : person.Nickname.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            nick.append(NoticeNames::givenWordForm(w));
        given += QLatin1String(" (") + nick.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (!person.Suffix.isEmpty())
        given += QLatin1String(", ") + person.Suffix;
    TStretch nameWhere = person.SurnameWhere;
    if (!person.GivenWhere.isEmpty() && !nameWhere.isEmpty()) {
        // The span covers the given names where they stand apart from the header surname.
        nameWhere = person.GivenWhere.Start > nameWhere.End + 60 ? person.GivenWhere
                    : TStretch{qMin(nameWhere.Start, person.GivenWhere.Start), qMax(nameWhere.End, person.GivenWhere.End)};
    }
    set(r, Layout3::FullName, NoticeNames::fullName(person.Surname, given), nameWhere);

    // Previous names: the maiden name first, then former married names, then other
    // surnames the person was known by.
    QList<TPreviousName> previous = person.Maiden;
    previous.append(person.Former);
    previous.append(person.OtherNames);
    const Layout3::Field prevFields[] = {Layout3::PrevName1, Layout3::PrevName2, Layout3::PrevName3};
    for (int i = 0; i < previous.size() && i < 3; ++i) {
        const TPreviousName &p = previous.at(i);
        set(r, prevFields[i], NoticeNames::fullName(p.Surname, p.Given.isEmpty() ? given : p.Given), p.Where);
    }

    // Kind of notice.
    const QString kind = FKind == TKind::Funeral ? QStringLiteral("F")
                         : FKind == TKind::Obituary ? QStringLiteral("O")
                         : FKind == TKind::Legal ? QStringLiteral("L")
                         : FKind == TKind::Other ? QStringLiteral("X")
                                                 : QStringLiteral("D");
    set(r, Layout3::NoticeType, kind, TStretch{});

    // Date.
    TStretch dateWhere;
    QDate date;
    QString dateType = QStringLiteral("D");
    if (FKind == TKind::Funeral) {
        date = comingDate(&dateWhere);
        dateType = FSubject == TSubject::MemorialService ? QStringLiteral("S")
                   : FSubject == TSubject::Cremation ? QStringLiteral("C")
                                                     : QStringLiteral("F");
    } else if (!FThanks) {
        date = deathDate(person, &dateWhere);
    }
    if (!date.isValid()) {
        date = FNotice.IssueDate;
        dateType = QStringLiteral("P");
        dateWhere = {};
    }
    set(r, Layout3::DateType, dateType, dateWhere);
    set(r, Layout3::EventDate, date.toString(Qt::ISODate), dateWhere);

    readAge(person, r);
    if (!FThanks)
        readPlaces(person, r);
    readBirth(person, r);

    if (FKind == TKind::Obituary && dateType == QLatin1String("D") && !r.value(Layout3::BirthDate).isEmpty()) {
        const QString birthYear = r.value(Layout3::BirthDate).section(QLatin1Char('/'), -1);
        set(r, Layout3::ObitRange, birthYear + QLatin1Char('-') + QString::number(date.year()), TStretch{});
    }
    if (FReading.hasIllegible())
        set(r, Layout3::CheckNotice, QStringLiteral("true"), TStretch{});
    return r;
}

QList<TProposedRecord> TReader::run()
{
    QList<TProposedRecord> records;
    if (t.trimmed().isEmpty() || !FNotice.IssueDate.isValid())
        return records;
    FDates = NoticeDates::find(t);
    classify();
    FPersons = findPersons();
    for (int i = 0; i < FPersons.size(); ++i)
        records.append(record(FPersons.at(i), i, FPersons));
    return records;
}

} // namespace

namespace NoticeReader {

QList<TProposedRecord> read(const TNoticeInput &notice, const TKnownWords &known)
{
    TReader reader(notice, known);
    return reader.run();
}

} // namespace NoticeReader
