#pragma once

#include <QString>
#include <QStringList>

#include <span>

// The three code tables of a notice record: kind of date (field DateType), age unit
// (AgeType) and kind of notice (NoticeType). A record stores the code; the selectors
// show the description. The checks and the editors refer to an entry by its position,
// so the order of each table is fixed.
namespace NoticeCodes {

// Positions in the kind-of-date table.
enum DatePosition : int {
    DateDeath = 0,
    DateFuneral = 1,
    DateMemorialService = 2,
    DateCremation = 3,
    DateBirth = 4,
    DatePublication = 5,
};

// Positions in the age-unit table.
enum AgePosition : int {
    AgeYears = 0,
    AgeMonths = 1,
    AgeWeeks = 2,
    AgeDays = 3,
    AgeInfant = 4,
    AgeStillborn = 5,
};

// Positions in the kind-of-notice table.
enum NoticePosition : int {
    NoticeDeath = 0,
    NoticeFuneral = 1,
    NoticeObituary = 2,
    NoticeLegal = 3,
    NoticeOther = 4,
};

struct TCodeEntry
{
    const char *Code;        // ASCII
    const char *Description; // ASCII
};

class TCodeTable
{
public:
    constexpr explicit TCodeTable(std::span<const TCodeEntry> entries) : FEntries(entries) {}

    int count() const { return int(FEntries.size()); }
    // The code and the description at a position; the empty text outside the table.
    QString code(int position) const;
    QString description(int position) const;
    // The position of a code, compared exactly (case matters: "D" is Death, "d" is
    // Days in the age table); -1 when the table has no such code.
    int position(const QString &code) const;

    QStringList codes() const;
    QStringList descriptions() const;

private:
    std::span<const TCodeEntry> FEntries;
};

extern const TCodeTable DateType;
extern const TCodeTable AgeType;
extern const TCodeTable NoticeType;

} // namespace NoticeCodes
