#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

// The values the indexer has typed into one kind of field (the places, or the names),
// each with how often and how recently it was used, for completing what is being typed.
//
// A value is kept exactly as it was typed; "Westbury" and "WESTBURY" are two values.
// Best() ignores letter case: it finds the most used value that starts with the text
// typed, and among equally used ones the one used last. Uses are stamped by the caller:
// a higher stamp is a later use.
//
// The values stand in one vector sorted by their case-folded text, so the values that
// start with a text form one run found by binary search. The best of a long run (what a
// first letter or two finds) is remembered until the next change, so that no key of the
// indexer's waits for a walk over tens of thousands of values.
class TCompletionHistory
{
public:
    // One use of `value` (trimmed; an empty value is no use) at `stamp`.
    void Add(const QString &value, quint64 stamp) { Add(value, 1, stamp); }
    void Add(const QString &value, quint32 uses, quint64 stamp);
    // Takes in every value of `other`, adding its uses; the later stamp of each stands.
    void Merge(const TCompletionHistory &other);
    void Merge(TCompletionHistory &&other);
    // One use of each value at its stamp, exactly as Add() for each one after the other
    // would leave it, but in one sort and one merging walk: thousands of records taken
    // in at once (an older issue converted) cost no search and insertion per value.
    using TUses = QList<std::pair<QString, quint64>>;
    void AddAll(const TUses &uses);

    // Uses gathered one after another, from any number of records, and sorted once into
    // a history of their own: what reading years of working files takes in. Each value
    // is kept once however often it is used, so that only the distinct values are sorted.
    class TGatherer;

    // The best value that starts with `typed`, letter case ignored; empty when none does
    // or `typed` is empty. A value that is `typed` itself (letter case ignored) is the
    // best whatever the longer ones: it completes nothing.
    QString Best(QStringView typed) const;

    // How often `value` (exactly) was used; 0 for a value never used.
    quint32 Uses(const QString &value) const;
    // Every value, each once, in the order Best() searches them (letter case ignored):
    // what the notice reader takes as the places or names the indexer has keyed before.
    QStringList Values() const;
    qsizetype Count() const { return qsizetype(FEntries.size()); }
    // Bytes held, the texts included (an estimate from the sizes of what is held).
    qsizetype memoryBytes() const;

    // The same values with the same uses and stamps.
    friend bool operator==(const TCompletionHistory &a, const TCompletionHistory &b);

private:
    struct TEntry
    {
        QString Value;
        quint32 Uses = 0;
        quint64 Stamp = 0;
        bool operator==(const TEntry &) const = default;
    };
    static bool before(const TEntry &a, const TEntry &b);
    static bool better(const TEntry &a, const TEntry &b);
    // Merge() of a history much smaller than this one.
    void mergeFew(const TCompletionHistory &other);

    std::vector<TEntry> FEntries; // sorted by before()
    // Best() of a long run, by the case-folded text typed: the entry's index.
    mutable QHash<QString, qsizetype> FBestOfRun;
};

class TCompletionHistory::TGatherer
{
public:
    // One use of `value` (trimmed; an empty value is no use) at `stamp`.
    void Add(const QString &value, quint64 stamp);
    qsizetype Count() const { return qsizetype(FEntries.size()); }
    // The history of every use gathered, as Add() for each in turn would leave an
    // empty history; the gatherer is left empty.
    TCompletionHistory Take();

private:
    QHash<QString, size_t> FWhere; // the index of each value's entry
    std::vector<TEntry> FEntries;
};
