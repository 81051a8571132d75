/*
 * Builds the proposed records for one notice. run finds the date mentions, classifies the notice
 * and finds the persons. record then fills one TProposedRecord per person in a fixed order: name,
 * previous names, notice type, event date, age, places, birth, obituary range and check flag.
 * Later steps read what earlier ones set: readPlaces uses the EventDate span and DateType, and the
 * obituary range needs BirthDate. Positions are worked out in the text the reader searches. set
 * maps each stretch through FReading.originalSpan into a span of the notice as given.
 * sentenceStart and sentenceEnd, built on NoticePlaces::isSentenceEnd, limit most searches to one
 * sentence.
 */
#include "notice/NoticeReader.h"

#include "notice/NoticeReading.h"

namespace NoticeReading {

// ---------------------------------------------------------------------------------------
// Text helpers

int TReader::sentenceStart(int pos) const
{
    // Scans back from just before pos. A newline gives the position after it, and a
    // sentence-ending dot gives i + 2 to skip ". ". For "Died. He" with pos at "H" (6), the dot at
    // 4 gives 6. With no boundary, the result is 0.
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
    // A newline is left out of the sentence (its index is returned). A sentence-ending dot is kept
    // (i + 1). With neither, the sentence runs to the end of the text.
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
    // An empty stretch gives the default span with Start -1, which marks a value no words gave.
    r[field].Span = where.isEmpty() ? TTextSpan{} : FReading.originalSpan(where.Start, where.End - where.Start);
}

int TReader::bodyStart() const
{
    // The body starts one character after the heading end, or at 0 when there is no heading.
    return FReading.headingEnd() < 0 ? 0 : FReading.headingEnd() + 1;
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
    // Only mentions with a day, weekday-only mentions and relative ones are tried. The first that
    // passes every filter inside the person's clause wins. If none does, the first that passed
    // anywhere is used.
    for (const TDateMention &mention : FDates) {
        if (!mention.hasDay() && !mention.isWeekdayOnly() && mention.Relative == TDateMention::NoRelative)
            continue;
        // A month with no day ("July 1990") and the start of a range are skipped. In "12/3/1930 -
        // 29/8/2021", only the second date can be the death.
        if ((mention.Day == 0 && mention.Month > 0) || mention.RangeStart)
            continue;
        const int sentence = sentenceStart(mention.Start);
        const QString lead = t.mid(sentence, mention.Start - sentence);
        // The words from the sentence start up to the date decide this. "The funeral will leave on
        // Monday" is skipped, and so is a date right after "until the" or "since", because the
        // before pattern is anchored to the end of the lead.
        if (notDeath.match(lead).hasMatch() || before.match(lead).hasMatch())
            continue;
        // Skips a sentence that is only a dateline: a place in capitals, a comma and a weekday
        // word.
        if (dateline.match(t.mid(sentence, sentenceEnd(mention.Start) - sentence).trimmed()).hasMatch())
            continue;
        // resolve is given false here and true in comingDate. A date after the issue, or an
        // invalid one, cannot be the death.
        const QDate date = mention.resolve(issue, false);
        if (!date.isValid() || date > issue)
            continue;
        // Outside legal notices, a date more than 3660 days (ten years of 366 days) before the
        // issue is ignored.
        if (FKind != TKind::Legal && date < issue.addDays(-3660))
            continue;
        // A ClauseEnd below zero means the clause runs to the end of the text.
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
    // Takes the first mention with a day or a weekday that resolves to a date from the issue date
    // to 366 days after it. If none does, it returns a null date and leaves *where as it was.
    for (const TDateMention &mention : FDates) {
        if (mention.Day == 0 && mention.Month > 0)
            continue;
        if (!mention.hasDay() && !mention.isWeekdayOnly())
            continue;
        const int sentence = sentenceStart(mention.Start);
        // A date within 12 characters after "died", "death" or "passed away" in its sentence, with
        // no full stop between, is the death, not the event to come.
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
    // When the first given name is followed by "aged", the age must begin exactly where that match
    // ends. This ties "Halina aged 78" to Halina, not to Jan. The name is looked for from the
    // start of the whole text.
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
            // The match is repeated in the whole text from the region's offset, so its positions
            // are text positions and not region positions.
            m = aged.match(t, from + int(a.capturedStart()));
        }
    }
    if (m.hasMatch()) {
        const QString number = m.captured(2);
        // An age with an illegible mark gives no value and no span.
        for (QChar c : number)
            illegible = illegible || TNoticeText::isIllegibleMark(c);
        const QString unitWord = m.captured(3).toLower();
        if (!illegible) {
            // An age in hours is kept only as an infant, with no number.
            if (unitWord.startsWith(QLatin1String("hour"))) {
                unit = QStringLiteral("inf");
            } else {
                value = QString::number(number.toInt());
                unit = unitWord.startsWith(QLatin1String("month")) ? QStringLiteral("m")
                       : unitWord.startsWith(QLatin1String("week")) ? QStringLiteral("w")
                       : unitWord.startsWith(QLatin1String("day"))  ? QStringLiteral("d")
                                                                     : QStringLiteral("y");
                // "about" and "approx..." make the age circa: "aged about 80" becomes "C80".
                // "nearly" and "over" leave no age.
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
        // "in his 80th year" means he had turned 79, so 1 is taken off.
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
    // An age of 0, or one over 120, is dropped.
    if (value == QLatin1String("0") || value.toInt() > 120 || value == QLatin1String("C0"))
        value.clear();
    // Stillborn overrides any age found; the type is "s/b" with the given name's span and an empty
    // age.
    if (person.Stillborn) {
        set(r, Layout3::AgeType, QStringLiteral("s/b"), person.GivenWhere);
        set(r, Layout3::Age, QString(), TStretch{});
        return;
    }
    // An infant with no number, or an age given in hours, becomes "inf". It takes the age's span
    // when there is one, and otherwise the given name's span.
    if (value.isEmpty() && (person.Infant || unit == QLatin1String("inf"))) {
        set(r, Layout3::AgeType, QStringLiteral("inf"), where.isEmpty() ? person.GivenWhere : where);
        set(r, Layout3::Age, QString(), TStretch{});
        return;
    }
    // With no value, the type goes back to "y" and both spans are empty. "aged 3 months" gives
    // type "m", age "3".
    if (value.isEmpty())
        unit = QStringLiteral("y");
    set(r, Layout3::AgeType, unit, value.isEmpty() ? TStretch{} : where);
    set(r, Layout3::Age, value, value.isEmpty() ? TStretch{} : where);
}

// ---------------------------------------------------------------------------------------
// Places

void TReader::readPlaces(const TPerson &person, TProposedRecord &r)
{
    // Stretches already used for a place, so At, Late of and Formerly of (read in that order)
    // never take the same words twice.
    QList<TStretch> used;
    // Tests half-open intervals: [10,20) and [20,30) do not overlap.
    auto overlaps = [&used](const TPlaceReading &p) {
        for (const TStretch &u : used)
            if (p.Start < u.End && u.Start < p.End)
                return true;
        return false;
    };
    // A place read before a name ends at it: "at Palmerston North Public Hospital, Robert
    // John, aged 1 day; and on July 28, Stephen Paul".
    auto nameAfter = [this](int pos) {
        // The earliest given-name start of any person after pos, or -1 when there is none.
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
        // The death's sentence is found by matching the EventDate span to a date mention. This is
        // done only when DateType is "D", so a publication-date fallback gives no sentence.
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
            // Matches "at" or "in" that is not part of a longer word or a hyphenated one.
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
                // "at 2.30 p.m." is a time, not a place.
                if (time.match(rest).hasMatch())
                    continue;
                // After "in", the lead-in of "in the care of the staff at X" is skipped. Otherwise
                // the word after "in" must start with a capital, or be "the" followed by a
                // capital, and must not be a month, so "in July" is passed over.
                if (word == QLatin1String("in")) {
                    const auto c = care.match(rest);
                    if (c.hasMatch())
                        pos += int(c.capturedLength());
                    else if (!(rest.at(0).isUpper() || (rest.startsWith(QLatin1String("the ")) && rest.size() > 4 && rest.at(4).isUpper()))
                             || NoticeWords::monthNumber(rest.section(QLatin1Char(' '), 0, 0)) > 0)
                        continue;
                }
                const int nameStart = nameAfter(pos);
                // The place is cut at the next person's given names when they come within the
                // sentence.
                const int limit = nameStart > pos && nameStart < end ? nameStart : end;
                const TPlaceReading place = NoticePlaces::read(t, pos, {limit, false});
                // A place that is only unreadable settles AtLocn, which stays unset.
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
    // A place from the header comes first; the text is searched only when there is none.
    if (!person.HeaderPlace.isEmpty()) {
        late.Value = person.HeaderPlace;
        late.Start = person.HeaderPlaceWhere.Start;
        late.End = person.HeaderPlaceWhere.End;
    }
    // In legal notices, the Late of and Formerly of searches stay within the person's clause;
    // otherwise they cover the whole text.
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
        // Each ", of " is judged by the text before its comma, back to the previous comma,
        // semicolon, newline or sentence end. In "Duncan, of Gordon Road, Mosgiel", "Duncan" ends
        // with the surname, and the reading skips the street to give "Mosgiel".
        for (auto it = commaOf.globalMatch(t, bodyStart()); it.hasNext();) {
            const auto m = it.next();
            const int comma = int(m.capturedStart());
            int segStart = comma;
            while (segStart > 0 && t.at(segStart - 1) != QLatin1Char(',') && t.at(segStart - 1) != QLatin1Char(';')
                   && t.at(segStart - 1) != QLatin1Char('\n') && !(t.at(segStart - 1) == QLatin1Char('.') && NoticePlaces::isSentenceEnd(t, segStart - 1)))
                --segStart;
            const QString segment = t.mid(segStart, comma - segStart);
            // Allows the comma to sit from one character before to two after the end of the name
            // mention.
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
    // Only ten characters after the name are checked, and unnamed children are left out.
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
        // Allows up to two words before "resident of", as in "a long-time resident of X".
        static const QRegularExpression resident = rx(QStringLiteral("\\b(?:a|an)\\s+(?:[\\w-]+\\s+){0,2}resident of\\s+"), true);
        const auto m = resident.match(t);
        if (m.hasMatch())
            late = NoticePlaces::read(t, int(m.capturedEnd()));
    }
    if (late.isEmpty() && FKind == TKind::Funeral) {
        // "The funeral will leave his late residence, Wattle-street, Golden Square"; a
        // child's funeral leaves the parents' residence.
        const QString owner = person.Child ? QStringLiteral("(?:his|her|their|the)") : QStringLiteral("(?:his|her)");
        // For a child, "their" or "the" residence also counts, because the funeral leaves from the
        // parents' home.
        const QRegularExpression residence = rx(owner + QStringLiteral(" (?:late )?residence,?\\s+"), true);
        const auto m = residence.match(t);
        if (m.hasMatch())
            late = NoticePlaces::read(t, int(m.capturedEnd()));
    }
    // A place taken from the header is also checked against AtLocn before it is set.
    if (!late.isEmpty() && !overlaps(late)) {
        set(r, Layout3::LateOfLocn, late.Value, TStretch{late.Start, late.End});
        used.append({late.Start, late.End});
    }

    // Formerly of.
    static const QRegularExpression formerly = rx(QStringLiteral("\\b(?:formerly|previously) of\\s+"), true);
    for (auto it = formerly.globalMatch(t.left(clauseEnd), clauseStart); it.hasNext();) {
        const auto m = it.next();
        // JoinWithAnd is set only here, so "formerly of Kilmore and Drumlish" gives one value.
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
    // "born" must not follow a word character, "(" or "-", and must not come before "son" or
    // "daughter".
    static const QRegularExpression born = rx(QStringLiteral("(?<![\\w(-])born\\b(?!\\s+(?:son|daughter))"), true);
    for (auto it = born.globalMatch(t); it.hasNext();) {
        const auto m = it.next();
        const int after = int(m.capturedEnd());
        const int end = sentenceEnd(after);
        // The date: the first mention after "born" in the sentence.
        for (const TDateMention &d : FDates) {
            // Only mentions with a year, after "born" and in its sentence, are tried. The loop
            // stops at the first one that starts more than 40 characters past "born".
            if (d.Start < after || d.Start >= end || d.Year == 0)
                continue;
            if (d.Start - after > 40)
                break;
            QString text;
            // Day 5, month 3, year 1930 gives "05/03/1930". A month and year give "03/1930", and a
            // year alone gives "1930".
            if (d.Day > 0 && d.Month > 0)
                text = QStringLiteral("%1/%2/%3").arg(d.Day, 2, 10, QLatin1Char('0')).arg(d.Month, 2, 10, QLatin1Char('0')).arg(d.Year);
            else if (d.Month > 0)
                text = QStringLiteral("%1/%2").arg(d.Month, 2, 10, QLatin1Char('0')).arg(d.Year);
            else
                text = QString::number(d.Year);
            // An impossible day, such as 31/2, ends the date search with no BirthDate.
            if (d.Day > 0 && d.Month > 0 && !QDate(d.Year, d.Month, d.Day).isValid())
                break;
            set(r, Layout3::BirthDate, text, d.Start, d.End);
            break;
        }
        // The place: "in X" after "born" in the same sentence.
        static const QRegularExpression in(QStringLiteral("\\bin\\s+(?=(?:the\\s+)?[A-Z])"));
        // An "in" before a capital (or before "the" and a capital) within 40 characters of "born"
        // starts the place. "born in July 1930" is passed over as a month.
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
        // Stops at the first "born" that gave a date or a place.
        if (!r.value(Layout3::BirthDate).isEmpty() || !r.value(Layout3::BirthLocn).isEmpty())
            break;
    }
    // Falls back to the first valid range start, the birth half of "12/3/1930 - 29/8/2021".
    if (r.value(Layout3::BirthDate).isEmpty()) {
        // "ROBERTS, Gwen. 12/3/1930 - 29/8/2021.": the dates of birth and death.
        for (const TDateMention &d : FDates)
            if (d.RangeStart && d.Day > 0 && d.Month > 0 && d.Year > 0 && QDate(d.Year, d.Month, d.Day).isValid()) {
                set(r, Layout3::BirthDate, QStringLiteral("%1/%2/%3").arg(d.Day, 2, 10, QLatin1Char('0'))
                                               .arg(d.Month, 2, 10, QLatin1Char('0')).arg(d.Year), d.Start, d.End);
                break;
            }
    }
    // "a native of X" gives the birthplace only when no "born ... in" did.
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
    // New-row values come first, so any field left unread still holds them.
    TProposedRecord r;
    // New-row values first; every value found replaces one.
    r[Layout3::DateType].Value = QStringLiteral("D");
    r[Layout3::AgeType].Value = QStringLiteral("y");
    r[Layout3::NoticeType].Value = QStringLiteral("D");

    // Name.
    QString given = person.UnnamedChild.isEmpty() ? givenNamesForm(person.Given)
                                                  : QLatin1Char('(') + person.UnnamedChild + QLatin1Char(')');
    // The nickname is added in brackets after the given names, one word at a time through
    // givenWordForm. A suffix follows after ", ".
    if (!person.Nickname.isEmpty() && person.UnnamedChild.isEmpty()) {
        QStringList nick;
        for (const QString &w : person.Nickname.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            nick.append(NoticeNames::givenWordForm(w));
        given += QLatin1String(" (") + nick.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (!person.Suffix.isEmpty())
        given += QLatin1String(", ") + person.Suffix;
    TStretch nameWhere = person.SurnameWhere;
    // If the given names start more than 60 characters after the surname ends, only their span is
    // used. Otherwise the span runs from the earlier start to the later end.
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
    // At most three previous names are kept. A previous name with no given names of its own takes
    // the person's.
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
    // A funeral notice looks for a date to come and codes its type S, C or F. A thanks notice
    // skips the search. With no date, the issue date is used with type "P" and no span.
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

    // readPlaces must come after the date is set, because it finds the death sentence from the
    // EventDate span and DateType.
    readAge(person, r);
    if (!FThanks)
        readPlaces(person, r);
    readBirth(person, r);

    // For an obituary with a death date, the birth year and the event year form the range:
    // BirthDate "12/03/1930" with a 2021 death gives "1930-2021".
    if (FKind == TKind::Obituary && dateType == QLatin1String("D") && !r.value(Layout3::BirthDate).isEmpty()) {
        const QString birthYear = r.value(Layout3::BirthDate).section(QLatin1Char('/'), -1);
        set(r, Layout3::ObitRange, birthYear + QLatin1Char('-') + QString::number(date.year()), TStretch{});
    }
    // Any illegible mark anywhere in the reading flags every record of the notice for checking.
    if (FReading.hasIllegible())
        set(r, Layout3::CheckNotice, QStringLiteral("true"), TStretch{});
    return r;
}

QList<TProposedRecord> TReader::run()
{
    QList<TProposedRecord> records;
    // Blank text or an invalid issue date gives no records.
    if (t.trimmed().isEmpty() || !FNotice.IssueDate.isValid())
        return records;
    // Date mentions and persons are found before any record is built, because readPlaces scans
    // every person through nameAfter.
    FDates = NoticeDates::find(t);
    classify();
    FPersons = findPersons();
    for (int i = 0; i < FPersons.size(); ++i)
        records.append(record(FPersons.at(i), i, FPersons));
    return records;
}

} // namespace NoticeReading

namespace NoticeReader {

QList<TProposedRecord> read(const TNoticeInput &notice, const TKnownWords &known)
{
    // Each call builds a new reader, so nothing carries over from one notice to the next.
    NoticeReading::TReader reader(notice, known);
    return reader.run();
}

} // namespace NoticeReader
