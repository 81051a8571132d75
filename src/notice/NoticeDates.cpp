/*
 * Finds the dates a notice's text mentions, using one caseless pattern per printed form. Each pass
 * adds only mentions that overlap nothing found so far, so the day-month, month-day and numeric
 * passes claim their words before the shorter month-year and year-alone forms. Weekdays come last
 * and either join a neighbouring mention or stand alone. The list is then sorted by position and
 * the first date of each range is flagged. resolve turns one mention into a calendar date, counted
 * from the issue date.
 */
#include "notice/NoticeDates.h"

#include "notice/NoticeWords.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Alternation is tried left to right, so each full month name comes before its abbreviation, and
// "Sept" before "Sep", so that the longest spelling is matched.
const QString MonthPattern = QStringLiteral(
    "(January|February|March|April|May|June|July|August|September|October|November|December|"
    "Jan|Feb|Mar|Apr|Jun|Jul|Aug|Sept|Sep|Oct|Nov|Dec)\\.?");
const QString WeekdayPattern = QStringLiteral("(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday)");

QRegularExpression caseless(const QString &pattern)
{
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

// An empty capture means no year was printed, which gives 0.
int yearOf(const QString &text)
{
    return text.isEmpty() ? 0 : text.toInt();
}

void add(QList<TDateMention> &mentions, const TDateMention &mention)
{
    // A longer mention over the same words wins ("6th August" inside "TUESDAY, 6th August").
    for (const TDateMention &other : mentions)
        if (mention.Start < other.End && other.Start < mention.End)
            return;
    // Overlap is tested on half-open spans, and any overlap rejects the new mention whatever its
    // length. The longer form wins only because its pass runs earlier.
    mentions.append(mention);
}

} // namespace

QDate TDateMention::resolve(const QDate &issue, bool coming) const
{
    // Without a valid issue date nothing can be counted, so the result is null.
    if (!issue.isValid())
        return {};
    switch (Relative) {
    case Today: return issue;
    case Tomorrow: return issue.addDays(1);
    case Yesterday: return issue.addDays(-1);
    // If the day is one the issue's month lacks ("31 inst." in April), QDate gives an invalid
    // date.
    case Instant: return QDate(issue.year(), issue.month(), Day);
    case Ultimo: {
        // Ultimo counts from the month before: with an issue of 15 March 1931, "28th ult." gives
        // 28 February 1931.
        const QDate previous = issue.addMonths(-1);
        return QDate(previous.year(), previous.month(), Day);
    }
    case NoRelative: break;
    }
    if (Day > 0 && Month > 0) {
        if (Year > 0)
            return QDate(Year, Month, Day);
        QDate date(issue.year(), Month, Day);
        if (!date.isValid())
            return {};
        // Past event, issue 5 January 1931, "28 December": 28 December 1931 is after the issue, so
        // the result is 28 December 1930. Coming event, issue 20 December 1931, "3 January": 3
        // January 1931 is more than six months back, so the result is 3 January 1932.
        if (!coming && date > issue)
            date = QDate(issue.year() - 1, Month, Day);
        else if (coming && date < issue.addMonths(-6))
            date = QDate(issue.year() + 1, Month, Day);
        return date;
    }
    if (isWeekdayOnly()) {
        const int today = issue.dayOfWeek();
        if (coming) {
            // Issue on a Wednesday (3), "Friday" (5): (5 - 3 + 7) % 7 = 2, so two days ahead. The
            // same weekday means a week ahead, not the issue day.
            int ahead = (Weekday - today + 7) % 7;
            return issue.addDays(ahead == 0 ? 7 : ahead);
        }
        // Issue on a Wednesday (3), "Monday" (1): (3 - 1 + 7) % 7 = 2, so two days back. The same
        // weekday means seven days back.
        int back = (today - Weekday + 7) % 7;
        return issue.addDays(-(back == 0 ? 7 : back));
    }
    // A month and year, a year alone, or a day without a month names no whole day.
    return {};
}

namespace NoticeDates {

QList<TDateMention> find(const QString &text)
{
    QList<TDateMention> mentions;
    // The ordinal suffix sits outside the capture, so only the digits are converted to the day.
    const QString day = QStringLiteral("(\\d{1,2})(?:st|nd|rd|th)?");

    // "3rd March, 1931", "the 31st day of May, 1947", "4 June"
    static const QRegularExpression dayMonth = caseless(
        QStringLiteral("\\b%1(?: day of)? %2(?:,? (\\d{4}))?(?!\\w)").arg(day, MonthPattern));
    // "April 15, 1921", "Aug. 7, 2017", "October 10th 2005", "July 28"
    static const QRegularExpression monthDay = caseless(
        QStringLiteral("\\b%2 %1(?![\\w:])(?:,? (\\d{4})(?!\\w))?").arg(day, MonthPattern));
    static const QRegularExpression instUlt = caseless(QStringLiteral("\\b%1 (inst|ult)\\b\\.?").arg(day));
    static const QRegularExpression relative = caseless(
        QStringLiteral("\\b(to-?morrow|to-?day|this day|yesterday|this (?:\\(?\\w+day\\)? )?(?:afternoon|morning|evening))\\b"));
    static const QRegularExpression monthYear = caseless(QStringLiteral("\\b%1,? (\\d{4})\\b").arg(MonthPattern));
    // A four-digit number counts as a year only after "in", so bare numbers elsewhere are not read
    // as years.
    static const QRegularExpression yearAlone = caseless(QStringLiteral("\\bin (\\d{4})\\b"));
    static const QRegularExpression weekday = caseless(QStringLiteral("\\b%1\\b").arg(WeekdayPattern));

    for (auto it = dayMonth.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        d.Start = int(m.capturedStart());
        d.End = int(m.capturedEnd());
        d.Day = m.captured(1).toInt();
        d.Month = NoticeWords::monthNumber(m.captured(2));
        d.Year = yearOf(m.captured(3));
        add(mentions, d);
    }
    for (auto it = monthDay.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        d.Start = int(m.capturedStart());
        d.End = int(m.capturedEnd());
        d.Month = NoticeWords::monthNumber(m.captured(1));
        d.Day = m.captured(2).toInt();
        d.Year = yearOf(m.captured(3));
        // "May 2002" is a month and a year, not the 20th of May.
        if (m.captured(2).size() > 2)
            continue;
        add(mentions, d);
    }
    // "12/3/1930", "29.8.2021": day first as the index writes a birth date, unless the
    // second number cannot be a month.
    static const QRegularExpression numeric(QStringLiteral("(?<![\\w/.])(\\d{1,2})[/.](\\d{1,2})[/.](\\d{4})(?![\\w/])"));
    for (auto it = numeric.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        d.Start = int(m.capturedStart());
        d.End = int(m.capturedEnd());
        int first = m.captured(1).toInt();
        int second = m.captured(2).toInt();
        // Day first unless the second number exceeds 12: "3/29/1930" becomes day 29 of month 3,
        // while "12/3/1930" stays day 12 of March.
        if (second > 12 && first <= 12)
            std::swap(first, second);
        d.Day = first;
        d.Month = second;
        d.Year = m.captured(3).toInt();
        // When both numbers exceed 12, or the month is 0, no valid month is left and the match is
        // dropped.
        if (d.Month < 1 || d.Month > 12)
            continue;
        add(mentions, d);
    }
    for (auto it = instUlt.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        d.Start = int(m.capturedStart());
        d.End = int(m.capturedEnd());
        d.Day = m.captured(1).toInt();
        d.Relative = m.captured(2).compare(QLatin1String("inst"), Qt::CaseInsensitive) == 0
                         ? TDateMention::Instant : TDateMention::Ultimo;
        add(mentions, d);
    }
    for (auto it = relative.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        d.Start = int(m.capturedStart());
        d.End = int(m.capturedEnd());
        // With hyphens removed, "to-morrow" and "tomorrow" compare equal. Every other match
        // ("to-day", "this day", "this morning") counts as today.
        const QString word = m.captured(1).toLower().remove(QLatin1Char('-'));
        d.Relative = word == QLatin1String("tomorrow") ? TDateMention::Tomorrow
                     : word == QLatin1String("yesterday") ? TDateMention::Yesterday
                                                          : TDateMention::Today;
        add(mentions, d);
    }
    for (auto it = monthYear.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        d.Start = int(m.capturedStart());
        d.End = int(m.capturedEnd());
        d.Month = NoticeWords::monthNumber(m.captured(1));
        d.Year = m.captured(2).toInt();
        add(mentions, d);
    }
    for (auto it = yearAlone.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        TDateMention d;
        // The span covers only the year digits, not the word "in".
        d.Start = int(m.capturedStart(1));
        d.End = int(m.capturedEnd(1));
        d.Year = m.captured(1).toInt();
        add(mentions, d);
    }
    // A weekday joins a mention printed beside it ("Monday 11 February", "TUESDAY, 6th
    // August", "To-morrow (Friday)", "MONDAY (29 June 2020)"); otherwise it stands alone.
    for (auto it = weekday.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const int start = int(m.capturedStart());
        const int end = int(m.capturedEnd());
        const int number = NoticeWords::weekdayNumber(m.captured(1));
        bool joined = false;
        for (const TDateMention &d : mentions)
            joined = joined || (start >= d.Start && end <= d.End); // "this (Wednesday) afternoon"
        for (TDateMention &d : mentions) {
            const int gapBefore = d.Start - end;   // weekday before the date
            const int gapAfter = start - d.End;    // weekday after the date
            const QString between = gapBefore >= 0 ? text.mid(end, gapBefore) : text.mid(d.End, qMax(gapAfter, 0));
            // A date and a weekday join when at most three characters separate them and those are
            // only spaces, commas or an opening bracket. In "Monday 11 February" the gap is one
            // space; in "To-morrow (Friday)" it is " (".
            const bool near = (gapBefore >= 0 && gapBefore <= 3) || (gapAfter >= 0 && gapAfter <= 3);
            if (near && between.trimmed().remove(QLatin1Char(',')).remove(QLatin1Char('(')).isEmpty()) {
                d.Weekday = number;
                d.Start = qMin(d.Start, start);
                // The mention's span grows to cover the weekday, plus a closing bracket directly
                // after it, so ")" in "To-morrow (Friday)" is inside.
                d.End = qMax(d.End, end + (text.mid(end, 1) == QLatin1String(")") ? 1 : 0));
                joined = true;
                break;
            }
        }
        if (!joined) {
            TDateMention d;
            d.Start = start;
            d.End = end;
            d.Weekday = number;
            // A lone weekday is appended without the overlap check in add.
            mentions.append(d);
        }
    }
    // The passes appended in pattern order; sorting by start restores the printed order.
    std::sort(mentions.begin(), mentions.end(),
              [](const TDateMention &a, const TDateMention &b) { return a.Start < b.Start; });
    // "12/3/1930 - 29/8/2021": the first date of a range is the birth.
    for (int i = 0; i + 1 < mentions.size(); ++i) {
        const QString between = text.mid(mentions.at(i).End, mentions.at(i + 1).Start - mentions.at(i).End).trimmed();
        // The gap between two neighbouring mentions must be, after trimming, exactly a hyphen, the
        // dash character or "to". Only the earlier of the pair is flagged.
        if (between == QLatin1String("-") || between == QString(QChar(0x2014)) || between == QLatin1String("to"))
            mentions[i].RangeStart = true;
    }
    return mentions;
}

} // namespace NoticeDates
