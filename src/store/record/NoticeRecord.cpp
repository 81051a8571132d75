/*
 * Builds each of the three record layouts once, on first use. Layout 3 is spelled out field by
 * field, layout 2 is made from it by removing two fields, and layout 1 is made from layout 2 by
 * retyping Age and adding a sort field. Callers get a reference to a function-local static.
 */
#include "store/record/NoticeRecord.h"

#include <QByteArray>

int TNoticeLayout::indexOf(const QString &fieldName) const
{
    for (int i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name == fieldName)
            return i;
    return -1;
}

namespace {

TNoticeField text(const char *name, int size, const char *newRowValue = nullptr)
{
    // A default new-row value is held as bytes, the form a text field has in a row.
    return {QString::fromLatin1(name), TNoticeFieldType::Text, size,
            newRowValue ? QVariant(QByteArray(newRowValue)) : QVariant()};
}

TNoticeField date(const char *name)
{
    return {QString::fromLatin1(name), TNoticeFieldType::Date, 0, {}};
}

TNoticeField flag(const char *name)
{
    return {QString::fromLatin1(name), TNoticeFieldType::Boolean, 0, {}};
}

TNoticeLayout makeLayout3()
{
    TNoticeLayout layout;
    layout.Name = QStringLiteral("layout 3");
    layout.Fields = {
        text("FullName", 100),
        text("DateType", 1, "D"),
        date("EventDate"),
        text("ObitRange", 9),
        text("BirthDate", 10),
        text("BirthLocn", 100),
        text("AgeType", 3, "y"),
        text("Age", 4),
        text("NoticeType", 1, "D"),
        text("AtLocn", 100),
        text("LateOfLocn", 100),
        text("FormerlyOfLocn", 100),
        text("PrevName1", 100),
        text("PrevName2", 100),
        text("PrevName3", 100),
        flag("NewNotice"),
        flag("CheckNotice"),
    };
    // In debug builds, checks that the list has exactly one field for each Layout3 position.
    Q_ASSERT(layout.Fields.size() == Layout3::FieldCount);
    return layout;
}

TNoticeLayout makeLayout2()
{
    TNoticeLayout layout = makeLayout3();
    layout.Name = QStringLiteral("layout 2");
    // BirthLocn (5) is removed before BirthDate (4); removing BirthDate first would shift
    // BirthLocn to 4, and removeAt(5) would then take AgeType.
    layout.Fields.removeAt(Layout3::BirthLocn);
    layout.Fields.removeAt(Layout3::BirthDate);
    return layout;
}

TNoticeLayout makeLayout1()
{
    TNoticeLayout layout = makeLayout2();
    layout.Name = QStringLiteral("layout 1");
    // Looked up by name, since after the removals layout 2's positions no longer match the Layout3
    // numbers.
    TNoticeField &age = layout.Fields[layout.indexOf(QStringLiteral("Age"))];
    age.Type = TNoticeFieldType::Integer;
    age.Size = 0;
    // FullName stays first, so the sort field is 0.
    layout.SortField = layout.indexOf(QStringLiteral("FullName"));
    return layout;
}

} // namespace

namespace NoticeRecord {

const TNoticeLayout &layout3()
{
    static const TNoticeLayout layout = makeLayout3();
    return layout;
}

const TNoticeLayout &layout2()
{
    static const TNoticeLayout layout = makeLayout2();
    return layout;
}

const TNoticeLayout &layout1()
{
    static const TNoticeLayout layout = makeLayout1();
    return layout;
}

} // namespace NoticeRecord
