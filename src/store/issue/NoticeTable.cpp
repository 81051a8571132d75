/*
 * Keeps the rows of a notice table in memory with a current row and a Browse, Edit or Insert
 * state, the way a dataset does. Rows come in through createDataSet, LoadRows (fitted to the
 * layout and sorted by its sort field), loadRowsOf (taken from another table) or openStored, which
 * decodes each record only when row() first reads it. Moves and edits first call checkBrowseMode,
 * which posts a modified row or cancels an unmodified one. Post, Delete, putPostedRow and
 * removePostedRow count each change and emit the row as it was. View signals go through notify,
 * which holds them back while controls are disabled, and the handlers run through runEvent.
 */
#include "store/issue/NoticeTable.h"

#include "platform/AnsiCodec.h"
#include "store/format/Datapacket.h"
#include "store/record/NoticeValue.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <utility>

// The rows of a file read that nothing has read yet. A working file of thousands of
// records opens once they are checked; each row is decoded from the file's bytes the
// first time it is read, and the bytes are let go once every row has been.
struct TNoticeTable::TStoredRows
{
    std::unique_ptr<TPacketRecords> Records;
    // Brings a decoded record to the table's layout; row() calls it once per record.
    std::function<void(TNoticeRow &)> Fit;
    QList<qint32> RecordOf; // for each row of the table: its record, or -1 once decoded or new
    qsizetype Left = 0;     // rows still to decode
};

TNoticeTable::TNoticeTable(const TNoticeLayout &layout, QObject *parent)
    : QObject(parent), FLayout(layout)
{
}

TNoticeTable::~TNoticeTable() = default;

// --- Opening and closing -----------------------------------------------------------------

void TNoticeTable::createDataSet()
{
    openWith({});
}

void TNoticeTable::LoadRows(QList<TNoticeRow> rows)
{
    // Every field is checked, so each value is fitted to its field.
    loadRows(std::move(rows), QList<bool>(FieldCount(), true));
}

// Resizes the row to the layout's field count, padding with invalid values or dropping extras.
// Example: a 3-value row in a 5-field layout gets two invalid values. Each checked field that does
// not fit is replaced by its fitted value.
void TNoticeTable::fitRow(const TNoticeLayout &layout, TNoticeRow &row, const QList<bool> &checkField)
{
    const int fieldCount = layout.fieldCount();
    if (row.size() != fieldCount) {
        row.reserve(fieldCount); // exactly: growing would round the block up
        row.resize(fieldCount);
    }
    for (int field = 0; field < fieldCount; ++field) {
        // An unchecked field keeps whatever value it holds.
        if (!checkField[field])
            continue;
        QVariant &value = row[field];
        if (NoticeValue::fits(layout.Fields[field], value))
            continue;
        // A stored empty text stays an empty text, not an empty field, so that a file
        // read and saved again keeps what it held.
        if (layout.Fields[field].Type == TNoticeFieldType::Text && !value.isNull() && value.toByteArray().isEmpty())
            value = QVariant(QByteArray(""));
        else
            value = NoticeValue::fitted(layout.Fields[field], value);
    }
}

void TNoticeTable::loadRows(QList<TNoticeRow> rows, const QList<bool> &checkField)
{
    // Rows are fitted in place: a file of thousands of rows is not copied again.
    for (TNoticeRow &row : rows)
        fitRow(FLayout, row, checkField);
    // A negative SortField leaves the rows in the order given; otherwise a stable sort keeps rows
    // with equal keys in their input order.
    if (FLayout.SortField >= 0) {
        const int key = FLayout.SortField;
        // A fixed English collation, so the order is the same whatever the system locale.
        QCollator collator{QLocale(QLocale::English)};
        std::stable_sort(rows.begin(), rows.end(), [&](const TNoticeRow &a, const TNoticeRow &b) {
            return collator.compare(NoticeValue::text(FLayout.Fields[key], a[key]),
                                    NoticeValue::text(FLayout.Fields[key], b[key])) < 0;
        });
    }
    openWith(std::move(rows));
}

void TNoticeTable::loadRowsOf(TNoticeTable &source)
{
    // The source's rows are already fitted to this same layout, so they are moved over without
    // being fitted or sorted again.
    const bool fitted = source.FState == TState::Browse && source.FLayout.Name == FLayout.Name
                        && source.FieldCount() == FieldCount();
    if (fitted) {
        // Rows not yet decoded come over as they are, with what decodes them.
        std::unique_ptr<TStoredRows> stored = std::move(source.FStored);
        QList<TNoticeRow> rows = std::exchange(source.FRows, {});
        QStringList warnings = std::move(source.FLoadWarnings);
        // The source ends closed, with no rows left to decode.
        source.Close();
        openWith(std::move(rows), std::move(stored));
        // openWith clears the warnings, so the source's are set only after it.
        FLoadWarnings = std::move(warnings);
        return;
    }
    QStringList warnings = std::move(source.FLoadWarnings);
    // Otherwise releaseRows decodes and closes the source, and LoadRows fits every field and
    // sorts.
    LoadRows(source.releaseRows());
    FLoadWarnings = std::move(warnings);
}

// Each row starts as an empty placeholder mapped to record r; the rows keep record order, without
// sorting. records must not be null.
void TNoticeTable::openStored(std::unique_ptr<TPacketRecords> records, std::function<void(TNoticeRow &)> fit)
{
    const qsizetype count = records->Count();
    auto stored = std::make_unique<TStoredRows>();
    stored->Records = std::move(records);
    stored->Fit = std::move(fit);
    stored->RecordOf.resize(count);
    for (qsizetype r = 0; r < count; ++r)
        stored->RecordOf[r] = qint32(r);
    stored->Left = count;
    // With no records no TStoredRows is kept, so Left never has to count down from zero.
    openWith(QList<TNoticeRow>(count), count > 0 ? std::move(stored) : nullptr);
}

// Decodes the row on its first read and returns a reference that callers may assign to (Cancel,
// putPostedRow). Example: with 3 records, reading row 1 leaves RecordOf [0, -1, 2] and Left 2.
TNoticeRow &TNoticeTable::row(int index) const
{
    TNoticeRow &values = FRows[index];
    if (FStored) {
        qint32 &record = FStored->RecordOf[index];
        if (record >= 0) {
            values = FStored->Records->Row(record);
            FStored->Fit(values);
            record = -1;
            if (--FStored->Left == 0)
                FStored.reset(); // every row read: the file's bytes go
        }
    }
    return values;
}

void TNoticeTable::decodeAll() const
{
    // The loop stops as soon as the last undecoded row frees FStored.
    for (int index = 0; FStored && index < FRows.size(); ++index)
        row(index);
}

const QList<TNoticeRow> &TNoticeTable::Rows() const
{
    decodeAll();
    return FRows;
}

void TNoticeTable::removeRow(int index)
{
    FRows.removeAt(index);
    // Keeps RecordOf aligned with FRows; removing an undecoded row also counts down Left. Example:
    // RecordOf [-1, 2], removing index 1 takes 2, Left goes from 1 to 0, and the bytes go.
    if (FStored && FStored->RecordOf.takeAt(index) >= 0 && --FStored->Left == 0)
        FStored.reset();
}

void TNoticeTable::openWith(QList<TNoticeRow> rows, std::unique_ptr<TStoredRows> stored)
{
    FRows = std::move(rows);
    FStored = std::move(stored);
    FLoadWarnings.clear();
    FOriginal.clear();
    FModified = false;
    FChangeCount = 0;
    // The first row becomes current, or -1 for an empty table; AfterScroll runs only when a row is
    // current.
    FCurrent = FRows.isEmpty() ? -1 : 0;
    FBof = true;
    FEof = FRows.isEmpty();
    FState = TState::Browse;
    notify(TSignal::Reset);
    notify(TSignal::Current, FCurrent);
    notify(TSignal::State);
    if (!FRows.isEmpty())
        runEvent(AfterScroll);
}

QList<TNoticeRow> TNoticeTable::takeRows()
{
    // Settles a row in edit first; releaseRows does not, and loadRowsOf calls it on a table it is
    // emptying.
    checkBrowseMode();
    return releaseRows();
}

QList<TNoticeRow> TNoticeTable::releaseRows()
{
    decodeAll();
    QList<TNoticeRow> rows = std::exchange(FRows, {});
    Close();
    return rows;
}

void TNoticeTable::Close()
{
    // A closed table stays as it is; FLoadWarnings are kept and no handler runs.
    if (!Active())
        return;
    FRows.clear();
    FStored.reset();
    FOriginal.clear();
    FModified = false;
    FChangeCount = 0;
    FCurrent = -1;
    FBof = FEof = true;
    FState = TState::Closed;
    notify(TSignal::Reset);
    notify(TSignal::Current, FCurrent);
    notify(TSignal::State);
}

// --- Moving ---------------------------------------------------------------------------------

void TNoticeTable::First()
{
    if (!Active())
        return;
    checkBrowseMode();
    FBof = true;
    FEof = FRows.isEmpty();
    if (!FRows.isEmpty())
        setCurrent(0, true);
}

void TNoticeTable::Last()
{
    if (!Active())
        return;
    checkBrowseMode();
    FEof = true;
    FBof = FRows.isEmpty();
    if (!FRows.isEmpty())
        setCurrent(int(FRows.size()) - 1, true);
}

void TNoticeTable::Prior()
{
    moveBy(-1);
}

void TNoticeTable::Next()
{
    moveBy(1);
}

int TNoticeTable::moveBy(int distance)
{
    if (!Active())
        return 0;
    checkBrowseMode();
    if (FRows.isEmpty()) {
        FBof = FEof = true;
        return 0;
    }
    const int last = int(FRows.size()) - 1;
    // Computed in 64 bits, so a distance near the int limits cannot overflow. Example: 5 rows,
    // current 3, distance 4: wanted 7, target 4, Eof set, and 1 is returned.
    const qint64 wanted = qint64(FCurrent) + distance;
    const int target = int(std::clamp<qint64>(wanted, 0, last));
    // Bof and Eof are set only by a move that tried to pass that end.
    FBof = distance < 0 && wanted < 0;
    FEof = distance > 0 && wanted > last;
    const int moved = target - FCurrent;
    if (moved != 0)
        setCurrent(target, true);
    return moved;
}

void TNoticeTable::setRecNo(int recNo)
{
    if (!Active())
        return;
    checkBrowseMode();
    if (FRows.isEmpty())
        return;
    // recNo counts from 1 and is clamped: with 5 rows, 0 gives row 0 and 9 gives row 4.
    const int target = std::clamp(recNo, 1, int(FRows.size())) - 1;
    FBof = FEof = false;
    if (target != FCurrent)
        setCurrent(target, true);
}

void TNoticeTable::setCurrent(int row, bool moved)
{
    FCurrent = row;
    notify(TSignal::Current, FCurrent);
    if (moved)
        runEvent(AfterScroll);
}

// --- Editing --------------------------------------------------------------------------------

void TNoticeTable::Append()
{
    if (!Active())
        return;
    checkBrowseMode();
    // BeforeInsert runs after any pending edit is settled; a handler that throws stops the insert
    // before a row is added.
    runEvent(BeforeInsert);
    insertRow(int(FRows.size()));
}

void TNoticeTable::Insert()
{
    if (!Active())
        return;
    checkBrowseMode();
    runEvent(BeforeInsert);
    // On an empty table FCurrent is -1, so the row goes in at 0.
    insertRow(std::max(FCurrent, 0));
}

TNoticeRow TNoticeTable::NewRow() const
{
    TNoticeRow row;
    row.reserve(FieldCount());
    for (const TNoticeField &field : FLayout.Fields)
        row.append(field.NewRowValue);
    return row;
}

void TNoticeTable::appendPosted(QList<TNoticeRow> rows)
{
    Q_ASSERT(!hasEventHandlers());
    if (!Active() || rows.isEmpty())
        return;
    checkBrowseMode();
    // Decoding everything first frees FStored, so the appended rows need no RecordOf entries.
    decodeAll();
    // A field set to what it holds keeps it, and an empty text empties a field: fitting
    // each value gives the same row as setting it would.
    const int fieldCount = FieldCount();
    for (TNoticeRow &row : rows) {
        row.reserve(fieldCount); // exactly: growing would round the block up
        row.resize(fieldCount);
        for (int field = 0; field < fieldCount; ++field) {
            QVariant &value = row[field];
            const TNoticeField &def = FLayout.Fields[field];
            if (value.isValid() && (!NoticeValue::fits(def, value) || NoticeValue::isEmpty(value)))
                value = NoticeValue::fitted(def, value);
        }
    }
    // Appends rows in bulk with the handlers detached. Each row counts as one change; no rowPosted
    // is emitted and no AfterScroll runs, only one reset.
    FChangeCount += int(rows.size());
    FRows.append(std::move(rows));
    FOriginal.clear();
    FModified = false;
    FBof = FEof = false;
    FCurrent = int(FRows.size()) - 1;
    FState = TState::Browse;
    notify(TSignal::Reset);
    notify(TSignal::Current, FCurrent);
    notify(TSignal::State);
}

TNoticeRow TNoticeTable::postedRow(int index) const
{
    // A row in edit gives its values from before the edit, so a delete reports what was posted.
    if (index == FCurrent && FState == TState::Edit)
        return FOriginal;
    return row(index);
}

void TNoticeTable::insertRow(int position)
{
    FRows.insert(position, NewRow());
    // -1 marks the new row as having no record to decode.
    if (FStored)
        FStored->RecordOf.insert(position, -1);
    FOriginal.clear();
    FModified = false;
    FBof = FEof = false;
    FCurrent = position;
    setState(TState::Insert);
    notify(TSignal::Inserted, position);
    notify(TSignal::Current, FCurrent);
    runEvent(AfterInsert);
    runEvent(AfterScroll);
}

void TNoticeTable::Edit()
{
    if (!Active() || isEditing())
        return;
    if (FRows.isEmpty()) {
        Insert();
        return;
    }
    // The copy lets Cancel restore the row and Post report it as it was.
    FOriginal = row(FCurrent);
    FModified = false;
    setState(TState::Edit);
}

void TNoticeTable::takeTypedValues()
{
    if (Active())
        Q_EMIT updateRecord();
}

void TNoticeTable::Post()
{
    // A value still being typed (a date) belongs to the row posted; taking it may put
    // a browsed row in edit, as any field set does.
    takeTypedValues();
    if (!isEditing())
        return;
    // A refusal throws out of here with the row still in edit, exactly as it was.
    runEvent(BeforePost);
    // A BeforePost handler may itself post or cancel the row.
    if (!isEditing())
        return;
    // An inserted row reports an empty row as its former values.
    const TNoticeRow before = FState == TState::Edit ? FOriginal : TNoticeRow();
    ++FChangeCount;
    FOriginal.clear();
    FModified = false;
    setState(TState::Browse);
    notify(TSignal::Changed, FCurrent);
    Q_EMIT rowPosted(FCurrent, before);
}

void TNoticeTable::Cancel()
{
    if (!isEditing())
        return;
    if (FState == TState::Insert) {
        const int removed = FCurrent;
        removeRow(removed);
        // The current row stays at the same index or moves to the last row. Example: cancelling an
        // insert at index 4 of what is now 4 rows makes row 3 current; an emptied table gets -1.
        FCurrent = std::min(removed, int(FRows.size()) - 1);
        notify(TSignal::Removed, removed);
    } else {
        row(FCurrent) = FOriginal;
        notify(TSignal::Changed, FCurrent);
    }
    FOriginal.clear();
    FModified = false;
    FBof = FEof = FRows.isEmpty();
    setState(TState::Browse);
    // AfterScroll runs even when the index does not change.
    setCurrent(FCurrent, true);
    Q_EMIT editCancelled();
}

void TNoticeTable::Delete()
{
    if (!Active())
        return;
    if (FState == TState::Insert) {
        // A row not yet posted is only cancelled: no change is counted and no rowDeleted is
        // emitted.
        Cancel();
        return;
    }
    if (FRows.isEmpty())
        return;
    const int removed = FCurrent;
    // Read before removal; in edit this is FOriginal.
    const TNoticeRow posted = postedRow(removed);
    removeRow(removed);
    ++FChangeCount;
    FOriginal.clear();
    FModified = false;
    FCurrent = std::min(removed, int(FRows.size()) - 1);
    FBof = FEof = FRows.isEmpty();
    setState(TState::Browse);
    notify(TSignal::Removed, removed);
    setCurrent(FCurrent, true);
    Q_EMIT rowDeleted(removed, posted);
}

// Sets or inserts a whole row at index without BeforePost; a row in edit is cancelled, not posted.
// index may equal the row count only for an insert, and an index out of range does nothing.
// rowPosted reports the former values, or an empty row for an insert.
void TNoticeTable::putPostedRow(int index, TNoticeRow values, bool inserted)
{
    if (!Active())
        return;
    if (isEditing())
        Cancel();
    const int count = int(FRows.size());
    if (index < 0 || index > count || (!inserted && index == count))
        return;
    fitRow(FLayout, values, QList<bool>(FieldCount(), true));
    TNoticeRow before;
    if (inserted) {
        FRows.insert(index, std::move(values));
        if (FStored)
            FStored->RecordOf.insert(index, -1);
    } else {
        before = std::exchange(row(index), std::move(values));
    }
    ++FChangeCount;
    FBof = FEof = false;
    FCurrent = index;
    if (inserted)
        notify(TSignal::Inserted, index);
    else
        notify(TSignal::Changed, index);
    setCurrent(index, true);
    Q_EMIT rowPosted(index, before);
}

// Removes the row at index without BeforePost; a row in edit is cancelled first and an index out
// of range does nothing.
void TNoticeTable::removePostedRow(int index)
{
    if (!Active())
        return;
    if (isEditing())
        Cancel();
    if (index < 0 || index >= FRows.size())
        return;
    const TNoticeRow posted = row(index);
    removeRow(index);
    ++FChangeCount;
    FCurrent = std::min(index, int(FRows.size()) - 1);
    FBof = FEof = FRows.isEmpty();
    notify(TSignal::Removed, index);
    setCurrent(FCurrent, true);
    Q_EMIT rowDeleted(index, posted);
}

void TNoticeTable::checkBrowseMode()
{
    takeTypedValues();
    if (!isEditing())
        return;
    // A modified row is posted, which runs BeforePost and may throw; an unmodified one is
    // cancelled.
    if (FModified)
        Post();
    else
        Cancel();
}

void TNoticeTable::setState(TState state)
{
    if (FState == state)
        return;
    FState = state;
    notify(TSignal::State);
}

// --- Controls and events ----------------------------------------------------------------------

void TNoticeTable::disableControls()
{
    ++FDisableCount;
}

void TNoticeTable::enableControls()
{
    // Disables nest: only the outermost enable, and only when a notification was held back, sends
    // one reset, current and state in place of them. An enable at zero is ignored.
    if (FDisableCount == 0 || --FDisableCount > 0 || !FNotifyPending)
        return;
    FNotifyPending = false;
    Q_EMIT rowsReset();
    Q_EMIT currentRowChanged(FCurrent);
    Q_EMIT stateChanged(FState);
}

void TNoticeTable::notify(TSignal kind, int value)
{
    if (FDisableCount > 0) {
        // Every kind of notification collapses into this one flag while controls are disabled.
        FNotifyPending = true;
        return;
    }
    switch (kind) {
    case TSignal::Reset: Q_EMIT rowsReset(); break;
    case TSignal::Inserted: Q_EMIT rowInserted(value); break;
    case TSignal::Removed: Q_EMIT rowRemoved(value); break;
    case TSignal::Changed: Q_EMIT rowChanged(value); break;
    case TSignal::Current: Q_EMIT currentRowChanged(value); break;
    case TSignal::State: Q_EMIT stateChanged(FState); break;
    case TSignal::Field: Q_EMIT fieldChanged(value); break;
    }
}

void TNoticeTable::runEvent(const TDataSetNotifyEvent &event)
{
    // A copy, so that a handler that detaches the events does not destroy itself
    // while it runs.
    const TDataSetNotifyEvent handler = event;
    if (handler)
        handler(*this);
}
