#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The dates a notice mentions, as printed, and how each is counted from the issue date.
//
// A mention is one of: a day and a month with or without a year ("3rd March, 1931",
// "April 15, 1921", "Aug. 7, 2017", "the 31st day of May", "6th August"); a day with
// "inst." or "ult."; "to-day", "this day", "to-morrow", "yesterday"; a bare weekday; a
// month and a year ("March 1932"); a year alone after "in" ("Born in 1900"). A weekday
// printed beside a date or a relative word ("Monday 11 February", "To-morrow (Friday)")
// belongs to that mention and is not a mention of its own.
struct TDateMention
{
    enum TRelative { NoRelative, Today, Tomorrow, Yesterday, Instant, Ultimo };

    int Start = 0;  // in the text searched
    int End = 0;
    int Day = 0;    // 0 when not printed
    int Month = 0;
    int Year = 0;
    int Weekday = 0; // 1 (Monday) to 7, when printed
    TRelative Relative = NoRelative;
    bool RangeStart = false; // the first date of "birth - death"

    bool hasDay() const { return Day > 0 || Relative == Today || Relative == Tomorrow || Relative == Yesterday; }
    bool isWeekdayOnly() const { return Weekday > 0 && Day == 0 && Month == 0 && Relative == NoRelative; }

    // The calendar date this mention names in a notice of the given issue. `coming` says
    // whether the event lies ahead of the issue (a funeral) or behind it (a death): a
    // bare weekday is the first such day after the issue or the latest one before it, and
    // a date without a year is in the issue's year, or the year before when a past event
    // would otherwise fall after the issue (the year after when a coming one would fall
    // more than half a year before it). Null when the mention names no whole date, or a
    // day the month does not have.
    QDate resolve(const QDate &issue, bool coming) const;
};

namespace NoticeDates {

// Every date mention in the text, in the order printed.
QList<TDateMention> find(const QString &text);

} // namespace NoticeDates
