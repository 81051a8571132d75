#include "store/CompletionHistory.h"

#include <algorithm>

namespace {

// A run longer than this has its best value remembered: a walk over a few hundred values
// costs microseconds, one over the tens of thousands of names that start with "S" does not.
constexpr qsizetype LongRun = 256;

int compareFolded(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

bool TCompletionHistory::before(const TEntry &a, const TEntry &b)
{
    // Folded text first, so that every value starting with a text stands in one run;
    // the exact text after, so that two spellings of one value have a fixed order.
    const int folded = compareFolded(a.Value, b.Value);
    if (folded != 0)
        return folded < 0;
    return a.Value < b.Value;
}

bool TCompletionHistory::better(const TEntry &a, const TEntry &b)
{
    if (a.Uses != b.Uses)
        return a.Uses > b.Uses;
    return a.Stamp > b.Stamp;
}

void TCompletionHistory::Add(const QString &value, quint32 uses, quint64 stamp)
{
    const QString kept = value.trimmed();
    if (kept.isEmpty() || uses == 0)
        return;
    FBestOfRun.clear();
    TEntry probe{kept, uses, stamp};
    auto at = std::lower_bound(FEntries.begin(), FEntries.end(), probe, before);
    if (at != FEntries.end() && at->Value == kept) {
        at->Uses += uses;
        at->Stamp = std::max(at->Stamp, stamp);
        return;
    }
    FEntries.insert(at, std::move(probe));
}

void TCompletionHistory::Merge(const TCompletionHistory &other)
{
    if (other.FEntries.empty())
        return;
    FBestOfRun.clear();
    // Both are sorted: one merging walk, not one insertion per value.
    std::vector<TEntry> merged;
    merged.reserve(FEntries.size() + other.FEntries.size());
    auto mine = FEntries.begin();
    auto theirs = other.FEntries.begin();
    while (mine != FEntries.end() || theirs != other.FEntries.end()) {
        if (theirs == other.FEntries.end() || (mine != FEntries.end() && before(*mine, *theirs))) {
            merged.push_back(std::move(*mine++));
        } else if (mine == FEntries.end() || before(*theirs, *mine)) {
            merged.push_back(*theirs++);
        } else {
            TEntry both = std::move(*mine++);
            both.Uses += theirs->Uses;
            both.Stamp = std::max(both.Stamp, theirs->Stamp);
            ++theirs;
            merged.push_back(std::move(both));
        }
    }
    FEntries = std::move(merged);
}

void TCompletionHistory::AddAll(const TUses &uses)
{
    // Each value gathered once by its exact text (a hash, no comparison of letters), so
    // that only the distinct values are sorted; a place used a thousand times is one.
    TCompletionHistory taken;
    std::vector<TEntry> &entries = taken.FEntries;
    QHash<QString, size_t> where;
    where.reserve(uses.size());
    for (const auto &[value, stamp] : uses) {
        const QString kept = value.trimmed();
        if (kept.isEmpty())
            continue;
        const auto known = where.constFind(kept);
        if (known != where.constEnd()) {
            TEntry &entry = entries[*known];
            ++entry.Uses;
            entry.Stamp = std::max(entry.Stamp, stamp);
            continue;
        }
        where.insert(kept, entries.size());
        entries.push_back(TEntry{kept, 1, stamp});
    }
    // No two are the same text, so before() orders them one way only: the order Add()
    // would have given them.
    std::sort(entries.begin(), entries.end(), before);
    Merge(taken);
}

QString TCompletionHistory::Best(QStringView typed) const
{
    if (typed.isEmpty())
        return {};
    auto first = std::lower_bound(FEntries.begin(), FEntries.end(), typed, [](const TEntry &entry, QStringView text) {
        return compareFolded(entry.Value, text) < 0;
    });
    auto last = std::partition_point(first, FEntries.end(), [typed](const TEntry &entry) {
        return QStringView(entry.Value).startsWith(typed, Qt::CaseInsensitive);
    });
    if (first == last)
        return {};
    // A value typed in full is what the indexer meant, however many longer values start
    // with it: "Westbury" stays "Westbury" beside "Westbury General Hospital". The runs
    // are sorted by folded text, so such a value stands first.
    if (compareFolded(first->Value, typed) == 0)
        return first->Value;
    const bool longRun = last - first > LongRun;
    QString key;
    if (longRun) {
        key = typed.toString().toCaseFolded();
        const auto known = FBestOfRun.constFind(key);
        if (known != FBestOfRun.constEnd())
            return FEntries[size_t(*known)].Value;
    }
    auto best = first;
    for (auto at = first + 1; at != last; ++at) {
        if (better(*at, *best))
            best = at;
    }
    if (longRun)
        FBestOfRun.insert(key, best - FEntries.begin());
    return best->Value;
}

quint32 TCompletionHistory::Uses(const QString &value) const
{
    const TEntry probe{value};
    const auto at = std::lower_bound(FEntries.begin(), FEntries.end(), probe, before);
    return at != FEntries.end() && at->Value == value ? at->Uses : 0;
}

bool operator==(const TCompletionHistory &a, const TCompletionHistory &b)
{
    return a.FEntries == b.FEntries;
}

qsizetype TCompletionHistory::memoryBytes() const
{
    qsizetype bytes = qsizetype(FEntries.capacity() * sizeof(TEntry));
    for (const TEntry &entry : FEntries) {
        // A text's block: its header, then its characters and the closing zero.
        bytes += 16 + (entry.Value.capacity() + 1) * qsizetype(sizeof(QChar));
    }
    return bytes;
}
