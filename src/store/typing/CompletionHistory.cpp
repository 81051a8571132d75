#include "store/typing/CompletionHistory.h"

#include <algorithm>
#include <utility>

namespace {

// A run longer than this has its best value remembered: a walk over a few hundred values
// costs microseconds, one over the tens of thousands of names that start with "S" does not.
constexpr qsizetype LongRun = 256;

// A merge of fewer values than this share of the history (an issue converted into years
// of history) finds each by binary search instead of walking the whole history.
constexpr size_t FewFactor = 32;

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
    if (other.FEntries.size() * FewFactor < FEntries.size()) {
        mergeFew(other);
        return;
    }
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

void TCompletionHistory::Merge(TCompletionHistory &&other)
{
    // Into nothing, the other's values are taken over as they stand.
    if (FEntries.empty()) {
        FBestOfRun.clear();
        FEntries = std::move(other.FEntries);
        other.FEntries.clear();
        other.FBestOfRun.clear();
        return;
    }
    Merge(std::as_const(other));
}

void TCompletionHistory::mergeFew(const TCompletionHistory &other)
{
    // Each of the few values found by binary search, from where the one before it stood;
    // the values new here are then moved in from the back, every block of this history
    // moved once and no letters compared again. Years of history cost a move of each
    // entry, not a comparison of each.
    std::vector<std::pair<size_t, const TEntry *>> added; // where each goes, in order
    auto from = FEntries.begin();
    for (const TEntry &entry : other.FEntries) {
        from = std::lower_bound(from, FEntries.end(), entry, before);
        if (from != FEntries.end() && from->Value == entry.Value) {
            from->Uses += entry.Uses;
            from->Stamp = std::max(from->Stamp, entry.Stamp);
        } else {
            added.emplace_back(size_t(from - FEntries.begin()), &entry);
        }
    }
    if (added.empty())
        return;
    size_t end = FEntries.size();
    FEntries.resize(end + added.size());
    auto to = FEntries.end();
    for (auto at = added.rbegin(); at != added.rend(); ++at) {
        const auto blockStart = FEntries.begin() + qsizetype(at->first);
        to = std::move_backward(blockStart, FEntries.begin() + qsizetype(end), to);
        *--to = *at->second;
        end = at->first;
    }
}

void TCompletionHistory::AddAll(const TUses &uses)
{
    TGatherer gathered;
    for (const auto &[value, stamp] : uses)
        gathered.Add(value, stamp);
    Merge(gathered.Take());
}

void TCompletionHistory::TGatherer::Add(const QString &value, quint64 stamp)
{
    // Each value found again by its exact text (a hash, no comparison of letters).
    const QString kept = value.trimmed();
    if (kept.isEmpty())
        return;
    const auto known = FWhere.constFind(kept);
    if (known != FWhere.constEnd()) {
        TEntry &entry = FEntries[*known];
        ++entry.Uses;
        entry.Stamp = std::max(entry.Stamp, stamp);
        return;
    }
    FWhere.insert(kept, FEntries.size());
    FEntries.push_back(TEntry{kept, 1, stamp});
}

TCompletionHistory TCompletionHistory::TGatherer::Take()
{
    FWhere.clear();
    TCompletionHistory taken;
    taken.FEntries = std::move(FEntries);
    FEntries.clear();
    // No two are the same text, so before() orders them one way only: the order Add()
    // would have given them.
    std::sort(taken.FEntries.begin(), taken.FEntries.end(), before);
    return taken;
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

QStringList TCompletionHistory::Values() const
{
    QStringList values;
    values.reserve(qsizetype(FEntries.size()));
    for (const TEntry &entry : FEntries)
        values.append(entry.Value);
    return values;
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
