/*
 * Builds synthetic notice rows from one seeded random engine drawing from fixed word lists:
 * `layout3Rows` fills every row in layout 3, and `project` maps those rows onto another layout by
 * field name. The engine is passed by reference through the helpers, so every draw moves one
 * shared sequence. Adding, removing or reordering any draw changes every row after it for the same
 * seed. `project` reads its source positions from `NoticeRecord::layout3()`, so it expects rows
 * that `layout3Rows` produced.
 */
#include "NoticeGenerator.h"

#include <QByteArray>

#include <array>
#include <random>

namespace {

constexpr std::array Surnames{
    "SMITH", "JONES", "WILLIAMS", "BROWN", "TAYLOR", "DAVIES", "WILSON", "EVANS", "THOMAS",
    "JOHNSON", "ROBERTS", "WALKER", "WRIGHT", "ROBINSON", "THOMPSON", "WHITE", "HUGHES",
    "EDWARDS", "GREEN", "HALL", "WOOD", "HARRIS", "LEWIS", "MARTIN", "JACKSON", "CLARKE",
    "CLARK", "TURNER", "HILL", "SCOTT", "COOPER", "MORRIS", "WARD", "MOORE", "KING", "WATSON",
    "BAKER", "HARRISON", "MORGAN", "PATEL", "YOUNG", "ALLEN", "MITCHELL", "JAMES", "ANDERSON",
    "PHILLIPS", "LEE", "BELL", "PARKER", "DAVIS", "O'CONNOR", "MACDONALD", "FITZGERALD",
    "VAN DER BERG", "KOWALCZYK", "NGUYEN", "PAPADOPOULOS", "McLAUGHLIN", "ST JOHN", "DE LA MARE",
};
constexpr std::array MaleNames{
    "John", "William", "James", "George", "Thomas", "Charles", "Robert", "Arthur", "Frederick",
    "Albert", "Edward", "Henry", "Walter", "Harold", "Ernest", "Alfred", "Joseph", "Francis",
    "Leslie", "Kenneth", "Ronald", "Stanley", "Raymond", "Douglas", "Keith", "Graham",
};
constexpr std::array FemaleNames{
    "Mary", "Margaret", "Elizabeth", "Dorothy", "Joan", "Jean", "Doris", "Kathleen", "Betty",
    "Florence", "Irene", "Edith", "Winifred", "Gladys", "Phyllis", "Marjorie", "Ethel", "Lilian",
    "Ruth", "Valerie", "Patricia", "Beryl", "Sheila", "Barbara", "Maureen", "Evelyn",
};
constexpr std::array Places{
    "Springvale", "Millbrook", "Riverton", "Lakeside", "Hillcrest", "Ashford", "Brookfield",
    "Cedar Creek", "Eastwood", "Fairview", "Glenhaven", "Harbourside", "Kingsbury", "Longreach",
    "Maple Grove", "Northcote", "Oakleigh", "Pine Ridge", "Queenscliff", "Rosedale",
    "Stony Point", "Thornbury", "Upper Ferntree Gully", "Valley View", "Westmeadows",
    "Yarra Junction", "Bendigo, Victoria", "Dunedin, New Zealand", "Glasgow, Scotland",
    "Cork, Ireland", "Port Elizabeth, South Africa",
};
constexpr std::array Institutions{
    "General Hospital", "St Vincent's Hospital", "the Royal Infirmary", "Mercy Private Hospital",
    "Rosedale Aged Care", "Pine Ridge Nursing Home", "her home", "his home",
    "Eastwood Community Hospital", "the Hospice of St Mary",
};

class TRandom
{
public:
    explicit TRandom(quint32 seed) : FEngine(seed) {}
    // Uniform over 0 to n − 1. `n` must be at least 1, since the distribution needs its lower
    // bound not above its upper.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(FEngine); }
    // `below(100)` gives 0 to 99. For `chance(30)` the 30 values 0 to 29 pass, so the result is
    // true 30 times in 100.
    bool chance(int percent) { return below(100) < percent; }
    template <typename Array> const char *pick(const Array &from) { return from[below(int(from.size()))]; }

private:
    // The standard fixes this engine's output for a given seed. How `uniform_int_distribution`
    // maps that output onto a range is left to the standard library.
    std::mt19937 FEngine;
};

QByteArray givenNames(TRandom &random, bool female)
{
    QByteArray names = female ? random.pick(FemaleNames) : random.pick(MaleNames);
    // Extra given names: 60% of rows get one. Of the other 40%, a second draw gives two to a
    // quarter of them (10% overall) and none to the rest (30%). That second `below(4)` is only
    // drawn when the first test fails.
    const int more = random.below(10) < 6 ? 1 : random.below(4) == 0 ? 2 : 0;
    for (int i = 0; i < more; ++i)
        names += ' ' + QByteArray(female ? random.pick(FemaleNames) : random.pick(MaleNames));
    return names;
}

QByteArray place(TRandom &random)
{
    return random.pick(Places);
}

QVariant text(const QByteArray &bytes)
{
    // An empty text becomes a null variant, so it reads as an absent field rather than an empty
    // one.
    return bytes.isEmpty() ? QVariant() : QVariant(bytes);
}

} // namespace

namespace NoticeGenerator {

QList<TNoticeRow> layout3Rows(int count, const QDate &issueDate, quint32 seed)
{
    TRandom random(seed);
    QList<TNoticeRow> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Sized to every layout-3 field; a field not set below stays a null variant.
        TNoticeRow row(Layout3::FieldCount);
        const bool female = random.chance(50);
        const QByteArray surname = random.pick(Surnames);
        row[Layout3::FullName] = surname + ", " + givenNames(random, female);

        // Repeats set the weights: "D" 4 in 10, "F" 3 in 10, and each other code 1 in 10.
        static constexpr std::array NoticeTypes{"D", "D", "D", "D", "F", "F", "F", "O", "L", "X"};
        const QByteArray noticeType = random.pick(NoticeTypes);
        row[Layout3::NoticeType] = noticeType;
        // Only "F" rows draw the 70% test (short-circuit). A row failing it, or any other type,
        // gets "D" at 90% and "S" otherwise.
        row[Layout3::DateType] = QByteArray(noticeType == "F" && random.chance(70) ? "F"
                                            : random.chance(90)                       ? "D"
                                                                                      : "S");
        // 0 to 20 days before the issue.
        row[Layout3::EventDate] = issueDate.addDays(-random.below(21));
        // For issue year Y, the birth year falls from Y − 99 to Y − 40, so yearly ages run 40 to
        // 99.
        const int born = issueDate.year() - 40 - random.below(60);
        if (noticeType == "O")
            row[Layout3::ObitRange] = QByteArray::number(born) + '-' + QByteArray::number(issueDate.year());
        // 30% of rows get a birth date, 60% of those as "d/m/yyyy". The day is kept to 1–28 so
        // every day and month pair is a real date.
        if (random.chance(30))
            row[Layout3::BirthDate] = random.chance(60) ? QByteArray::number(1 + random.below(28)) + '/'
                                                              + QByteArray::number(1 + random.below(12)) + '/'
                                                              + QByteArray::number(born)
                                                        : QByteArray::number(born);
        if (random.chance(25))
            row[Layout3::BirthLocn] = place(random);
        // 2% are infants, with age type "m" or "inf" evenly; every other row gets "y".
        const bool infant = random.chance(2);
        row[Layout3::AgeType] = QByteArray(infant ? (random.chance(50) ? "m" : "inf") : "y");
        // An "inf" row never gets an age. Other rows get one 85% of the time, 10% of those with a
        // leading "C". Infant values run 1–11; the others are the year difference, 40–99.
        if (row[Layout3::AgeType].toByteArray() != "inf" && random.chance(85))
            row[Layout3::Age] = (random.chance(10) ? QByteArray("C") : QByteArray())
                                + QByteArray::number(infant ? 1 + random.below(11) : issueDate.year() - born);
        if (random.chance(50))
            row[Layout3::AtLocn] = QByteArray(random.pick(Institutions)) + ", " + place(random);
        if (random.chance(85))
            row[Layout3::LateOfLocn] = place(random);
        if (random.chance(30))
            row[Layout3::FormerlyOfLocn] = place(random);
        // A first previous name is only given to women, 70% of them.
        if (female && random.chance(70))
            row[Layout3::PrevName1] = QByteArray(random.pick(Surnames)) + ", " + givenNames(random, true);
        if (random.chance(5))
            row[Layout3::PrevName2] = QByteArray(random.pick(Surnames)) + ", " + givenNames(random, female);
        // The rare third previous name is a surname alone, passed through `text()`.
        if (random.chance(1))
            row[Layout3::PrevName3] = text(QByteArray(random.pick(Surnames)));
        // Every row gets a boolean here, whereas `CheckNotice` is either true or left null.
        row[Layout3::NewNotice] = random.chance(50);
        if (random.chance(5))
            row[Layout3::CheckNotice] = true;
        rows.append(std::move(row));
    }
    return rows;
}

// Looks up, once, the layout-3 position of each target field by name, then builds each output row
// in the target layout's field order.
QList<TNoticeRow> project(const QList<TNoticeRow> &rows, const TNoticeLayout &layout)
{
    const TNoticeLayout &from = NoticeRecord::layout3();
    QList<int> source;
    for (const TNoticeField &field : layout.Fields)
        source.append(from.indexOf(field.Name));
    QList<TNoticeRow> projected;
    projected.reserve(rows.size());
    for (const TNoticeRow &row : rows) {
        TNoticeRow out;
        out.reserve(source.size());
        for (int i = 0; i < source.size(); ++i) {
            const QVariant &value = row[source[i]];
            // An integer age where the layout keeps one.
            if (layout.Fields[i].Type == TNoticeFieldType::Integer && !value.isNull())
                out.append(value.toByteArray().mid(value.toByteArray().startsWith('C') ? 1 : 0).toInt());
            else
                out.append(value);
        }
        projected.append(std::move(out));
    }
    return projected;
}

} // namespace NoticeGenerator
