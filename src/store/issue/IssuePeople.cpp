/*
 * Keeps a count of records for each name key: Posted and Removed adjust it as rows change, while
 * ReadFile (from the name and notice-type fields of a working file) and fromRows (from rows in
 * memory) build a fresh count. Every path goes through add, so lookups and updates share one key
 * form.
 */
#include "store/issue/IssuePeople.h"

#include "platform/AnsiCodec.h"
#include "store/issue/WorkingFileScan.h"

QString TIssuePeople::Key(const QString &name)
{
    return name.trimmed().toCaseFolded();
}

namespace {

QString nameOf(const TNoticeRow &row)
{
    return AnsiCodec::decode(row.value(Layout3::FullName).toByteArray());
}

} // namespace

void TIssuePeople::add(const QString &name, int count, const QByteArray &noticeType)
{
    const QString key = Key(name);
    if (key.isEmpty())
        return;
    // A name whose count falls to zero or below is dropped, so Find then gives a default person
    // with count 0. A removal leaves the notice type as it was.
    TPerson &person = FPeople[key];
    person.Count += count;
    if (count > 0)
        person.NoticeType = noticeType;
    if (person.Count <= 0)
        FPeople.remove(key);
}

void TIssuePeople::Posted(const TNoticeRow &row, const TNoticeRow &before)
{
    // A record posted again under the same name first loses one and then gains one, so it still
    // counts once.
    if (!before.isEmpty())
        add(nameOf(before), -1);
    add(nameOf(row), 1, row.value(Layout3::NoticeType).toByteArray());
}

void TIssuePeople::Removed(const TNoticeRow &row)
{
    add(nameOf(row), -1);
}

TIssuePeople TIssuePeople::ReadFile(const QString &fileName, const std::atomic<bool> *stop)
{
    TIssuePeople people;
    WorkingFileScan::Records(fileName, {Layout3::FullName, Layout3::NoticeType},
                             [&people](const TNoticeRow &row) { people.Posted(row); }, stop);
    return people;
}

TIssuePeople TIssuePeople::fromRows(const QList<TNoticeRow> &rows)
{
    TIssuePeople people;
    for (const TNoticeRow &row : rows)
        people.Posted(row);
    return people;
}
