/*
 * Holds the three fixed code tables as static arrays and answers lookups on them by position or by
 * code; each TCodeTable only views its array through a span, so the arrays must outlive every
 * table.
 */
#include "store/record/NoticeCodes.h"

namespace NoticeCodes {

namespace {

constexpr TCodeEntry DateEntries[] = {
    {"D", "Death"},
    {"F", "Funeral"},
    {"S", "Memorial Service"},
    {"C", "Cremation"},
    {"B", "Birth"},
    {"P", "Publication"},
};

constexpr TCodeEntry AgeEntries[] = {
    {"y", "Years"},
    {"m", "Months"},
    {"w", "Weeks"},
    {"d", "Days"},
    {"inf", "Infant"},
    {"s/b", "Stillborn"},
};

constexpr TCodeEntry NoticeEntries[] = {
    {"D", "Death notice"},
    {"F", "Funeral notice"},
    {"O", "Obituary"},
    {"L", "Legal/probate notice"},
    {"X", "X - Other"},
};

} // namespace

const TCodeTable DateType{DateEntries};
const TCodeTable AgeType{AgeEntries};
const TCodeTable NoticeType{NoticeEntries};

QString TCodeTable::code(int position) const
{
    // An out-of-range position, -1 included, gives the empty text instead of reading past the
    // array.
    if (position < 0 || position >= count())
        return {};
    return QString::fromLatin1(FEntries[position].Code);
}

QString TCodeTable::description(int position) const
{
    if (position < 0 || position >= count())
        return {};
    return QString::fromLatin1(FEntries[position].Description);
}

int TCodeTable::position(const QString &code) const
{
    // A linear scan in table order that compares the whole code exactly, so looking up "D" in the
    // age table gives -1.
    for (int i = 0; i < count(); ++i) {
        if (code == QLatin1String(FEntries[i].Code))
            return i;
    }
    return -1;
}

QStringList TCodeTable::codes() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << code(i);
    return result;
}

QStringList TCodeTable::descriptions() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << description(i);
    return result;
}

} // namespace NoticeCodes
