// What completion and Ctrl+D save the indexer, and what they cost: the keystrokes for a
// realistic issue keyed plain and with both helps, one completion lookup in the history
// of years of a daily newspaper, and that history's memory.
#include "Measures.h"
#include "NoticeGenerator.h"

#include "platform/AnsiCodec.h"
#include "store/issue/IssuePeople.h"
#include "store/record/NoticeCodes.h"
#include "store/typing/TypingHistory.h"
#include "ui/editors/InlineCompletion.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <random>

namespace {

const QDate kIssueDate(2021, 3, 5);
constexpr int IssueNotices = 40;
// The earlier issues in the data folder: a month of the same newspaper.
constexpr int EarlierIssues = 26;
constexpr int HistoryRecords = 250000;

QString textOf(const TNoticeRow &row, int field)
{
    return AnsiCodec::decode(row.value(field).toByteArray());
}

// A realistic issue: the generated notices, and for about a third of the people a second
// notice (a funeral notice after a death notice) that repeats the name, the places, the
// birth, the age and the previous names.
QList<TNoticeRow> realisticIssue(quint32 seed)
{
    const QList<TNoticeRow> people = NoticeGenerator::layout3Rows(IssueNotices * 3 / 4, kIssueDate, seed);
    QList<TNoticeRow> issue;
    std::mt19937 random(seed);
    for (const TNoticeRow &person : people) {
        if (issue.size() >= IssueNotices)
            break;
        TNoticeRow death = person;
        death[Layout3::NoticeType] = QByteArray("D");
        death[Layout3::DateType] = QByteArray("D");
        issue << death;
        if (issue.size() < IssueNotices && random() % 3 == 0) {
            TNoticeRow funeral = death;
            funeral[Layout3::NoticeType] = QByteArray("F");
            funeral[Layout3::DateType] = QByteArray("F");
            issue << funeral;
        }
    }
    return issue;
}

// What a name or place editor shows once `typed` has been typed at its end: what the
// editor's own completion offers, by its own rule.
QString shownAfterTyping(const QString &typed, const TCompletionHistory &history)
{
    const QString best = history.Best(typed);
    return TInlineCompletion::offers(typed, best) ? typed + best.mid(typed.size()) : typed;
}

// The keys for one text: plain, every character; with completion, the characters typed
// until the editor shows the value, and Delete when it then shows more than the value.
int keysForText(const QString &value, const TCompletionHistory *history)
{
    if (!history)
        return int(value.size());
    for (qsizetype typed = 1; typed <= value.size(); ++typed) {
        if (shownAfterTyping(value.left(typed), *history) == value)
            return int(typed);
    }
    return int(value.size()) + 1; // the value typed in full, the longer completion deleted
}

// The keys for an issue, every record keyed into a new record: Ctrl+N, then for each
// field that holds something one key to reach it (an access key or Tab) and its keys;
// the event date has its day typed, the selectors a first letter. With `helped`,
// completion offers the places and names from the history (and what this issue posts),
// and Ctrl+D fills a repeated person's fields.
int keysForIssue(const QList<TNoticeRow> &issue, TTypingHistory history, bool helped,
                 const QHash<QString, TNoticeRow> &earlierPeople)
{
    // The latest record of each name keyed so far, as Ctrl+D finds it: in this issue,
    // else in the earlier issues of the data folder.
    QHash<QString, TNoticeRow> people = earlierPeople;
    int keys = 0;
    quint64 stamp = quint64(1) << 40;
    const QList<int> textFields{Layout3::AtLocn,    Layout3::LateOfLocn, Layout3::FormerlyOfLocn, Layout3::BirthDate,
                                Layout3::BirthLocn, Layout3::Age,        Layout3::PrevName1,      Layout3::PrevName2,
                                Layout3::PrevName3, Layout3::ObitRange};
    for (const TNoticeRow &row : issue) {
        keys += 1; // Ctrl+N; the focus goes to the name
        const QString name = textOf(row, Layout3::FullName);
        keys += keysForText(name, helped ? &history.Names : nullptr);
        TNoticeRow filled(Layout3::FieldCount);
        if (helped) {
            if (const auto earlier = people.constFind(TIssuePeople::Key(name)); earlier != people.constEnd()) {
                keys += 1; // Ctrl+D
                for (const int field : {Layout3::AtLocn, Layout3::LateOfLocn, Layout3::FormerlyOfLocn,
                                        Layout3::BirthDate, Layout3::BirthLocn, Layout3::Age, Layout3::AgeType,
                                        Layout3::PrevName1, Layout3::PrevName2, Layout3::PrevName3})
                    filled[field] = earlier->value(field);
            }
        }
        if (row.value(Layout3::EventDate).toDate() != kIssueDate)
            keys += 1 + 2; // to the date, the day
        if (textOf(row, Layout3::DateType) != QStringLiteral("D"))
            keys += 2;
        if (textOf(row, Layout3::NoticeType) != QStringLiteral("D"))
            keys += 2;
        if (textOf(row, Layout3::AgeType) != textOf(filled, Layout3::AgeType) && textOf(row, Layout3::AgeType) != QStringLiteral("y"))
            keys += 2;
        for (const int field : textFields) {
            const QString value = textOf(row, field);
            if (value.isEmpty() || value == textOf(filled, field))
                continue;
            const bool place = TTypingHistory::placeFields().contains(field);
            const bool aName = TTypingHistory::nameFields().contains(field);
            const TCompletionHistory *source = !helped ? nullptr : place ? &history.Places : aName ? &history.Names : nullptr;
            keys += 1 + keysForText(value, source);
        }
        keys += 0; // the next Ctrl+N posts the record
        history.AddRecord(row, ++stamp);
        people.insert(TIssuePeople::Key(name), row);
    }
    return keys;
}

// The records of the earlier issues in the data folder, oldest issue first.
QList<TNoticeRow> earlierRecords()
{
    QList<TNoticeRow> rows;
    for (int issue = 0; issue < EarlierIssues; ++issue)
        rows += realisticIssue(1000 + quint32(issue));
    return rows;
}

TTypingHistory earlierHistory()
{
    TTypingHistory history;
    quint64 stamp = 0;
    for (const TNoticeRow &row : earlierRecords())
        history.AddRecord(row, ++stamp);
    return history;
}

// The latest record of each name in the earlier issues, as Ctrl+D finds it there.
QHash<QString, TNoticeRow> earlierPeople()
{
    QHash<QString, TNoticeRow> people;
    for (const TNoticeRow &row : earlierRecords())
        people.insert(TIssuePeople::Key(textOf(row, Layout3::FullName)), row);
    return people;
}

// The records of an issue keyed as a plain typist keys it, every name and place typed in
// full and Tab pressed, with completion on: how many come out other than as typed.
int recordsChangedByCompletion(const QList<TNoticeRow> &issue, TTypingHistory history)
{
    int changed = 0;
    quint64 stamp = quint64(1) << 40;
    for (const TNoticeRow &row : issue) {
        bool same = true;
        for (const int field : TTypingHistory::placeFields() + TTypingHistory::nameFields()) {
            const QString value = textOf(row, field);
            const bool place = TTypingHistory::placeFields().contains(field);
            if (!value.isEmpty() && shownAfterTyping(value, place ? history.Places : history.Names) != value)
                same = false;
        }
        changed += same ? 0 : 1;
        history.AddRecord(row, ++stamp);
    }
    return changed;
}

const TTypingHistory &bigHistory()
{
    static const TTypingHistory history = [] {
        TTypingHistory built;
        quint64 stamp = 0;
        for (const TNoticeRow &row : NoticeGenerator::layout3Rows(HistoryRecords, kIssueDate, 7))
            built.AddRecord(row, ++stamp);
        return built;
    }();
    return history;
}

// What the indexer types into a name or place editor, one prefix per key.
QStringList typedPrefixes()
{
    QStringList prefixes;
    for (const TNoticeRow &row : NoticeGenerator::layout3Rows(50, kIssueDate, 99)) {
        for (const int field : {Layout3::FullName, Layout3::LateOfLocn}) {
            const QString value = textOf(row, field);
            for (qsizetype typed = 1; typed <= value.size(); ++typed)
                prefixes << value.left(typed);
        }
    }
    return prefixes;
}

} // namespace

void registerCompletionMeasures()
{
    for (const bool helped : {false, true}) {
        benchmark::RegisterBenchmark(benchName("keystrokes", helped ? "helped" : "plain", IssueNotices).c_str(),
                                     [helped](benchmark::State &state) {
            const TTypingHistory history = earlierHistory();
            const QList<TNoticeRow> issue = realisticIssue(1);
            int keys = 0;
            for (auto _ : state)
                keys = keysForIssue(issue, history, helped, helped ? earlierPeople() : QHash<QString, TNoticeRow>());
            state.counters["value"] = keys;
        })->Iterations(1);
    }

    // Keyed whole with Tab and the helps on, every record must come out as typed: 0.
    benchmark::RegisterBenchmark(benchName("records-changed", "whole-values", IssueNotices).c_str(),
                                 [](benchmark::State &state) {
        const TTypingHistory history = earlierHistory();
        const QList<TNoticeRow> issue = realisticIssue(1);
        int changed = 0;
        for (auto _ : state)
            changed = recordsChangedByCompletion(issue, history);
        state.counters["value"] = changed;
    })->Iterations(1);

    benchmark::RegisterBenchmark(benchName("lookup-us", "completion", HistoryRecords).c_str(), [](benchmark::State &state) {
        const TTypingHistory &history = bigHistory();
        const QStringList prefixes = typedPrefixes();
        qint64 lookups = 0;
        QElapsedTimer clock;
        clock.start();
        for (auto _ : state) {
            for (const QString &prefix : prefixes)
                benchmark::DoNotOptimize(history.Names.Best(prefix).size() + history.Places.Best(prefix).size());
            lookups += 2 * prefixes.size();
        }
        state.counters["value"] = double(clock.nsecsElapsed()) / 1000.0 / double(lookups);
    })->Iterations(20);

    // The worst key: the first after a post, which forgets the remembered best values,
    // when what is typed is a single letter.
    benchmark::RegisterBenchmark(benchName("lookup-after-post-us", "completion", HistoryRecords).c_str(),
                                 [](benchmark::State &state) {
        TTypingHistory history = bigHistory();
        qint64 lookups = 0;
        quint64 stamp = quint64(1) << 40;
        QElapsedTimer clock;
        qint64 nanoseconds = 0;
        for (auto _ : state) {
            for (const char letter : {'S', 'M', 'W', 'B'}) {
                history.Names.Add(QStringLiteral("SMITH, New Person"), ++stamp);
                clock.start();
                benchmark::DoNotOptimize(history.Names.Best(QString(QLatin1Char(letter))).size());
                nanoseconds += clock.nsecsElapsed();
                ++lookups;
            }
        }
        state.counters["value"] = double(nanoseconds) / 1000.0 / double(lookups);
    })->Iterations(50);

    benchmark::RegisterBenchmark(benchName("history-MiB", "completion", HistoryRecords).c_str(), [](benchmark::State &state) {
        const TTypingHistory &history = bigHistory();
        for (auto _ : state)
            benchmark::DoNotOptimize(history.Records);
        state.counters["value"] = double(history.Names.memoryBytes() + history.Places.memoryBytes()) / 1024.0 / 1024.0;
    })->Iterations(1);
}
