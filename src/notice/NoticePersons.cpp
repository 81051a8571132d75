#include "notice/NoticeReading.h"

#include <algorithm>

// Finding the persons a notice names, by its form: the classified header and body, a
// funeral notice's "the late ...", probate notices, obituaries and news reports with the
// age after the name, thanks notices.

namespace NoticeReading {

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

} // namespace NoticeReading
