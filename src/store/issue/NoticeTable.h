#pragma once

#include "store/record/NoticeRecord.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TNoticeTable;
class TPacketRecords;

// One row: one value per field of the layout, in field order (null = empty). Text
// fields hold their ANSI bytes, dates a QDate, flags a bool, integers an int.
using TNoticeRow = QList<QVariant>;
using TDataSetNotifyEvent = std::function<void(TNoticeTable &)>;

// The rows of one issue (or of an older working file being converted) in memory: the
// in-memory client table the windows and the issue files work on.
//
// A table is closed, browsing, or has one row in edit or insert. That row's changes
// stand in the row list at once, so a list shows them while they are typed; Cancel puts
// the row back as it was (an inserted row disappears), Post keeps it. Leaving a row
// (a move, Append, Insert) first posts it when it was modified and cancels it otherwise.
// BeforePost may refuse with EAbort: the post, and whatever asked for it, end there and
// the table stays exactly as it was.
//
// Rows are counted from 1 in RecNo/setRecNo (as the navigator and the indexer count
// them) and from 0 everywhere else (CurrentRow, rowValue and the signals).
//
// Operations on a closed table do nothing, as the navigator's buttons do when no issue
// is open; reading a field of a closed or empty table gives an empty value.
//
// Names: the dataset's operations and properties keep the design's names (Active, State,
// RecordCount, RecNo, First, Prior, Next, Last, Append, Insert, Edit, Post, Cancel,
// Delete, Value, FieldCount, LoadRows, Close, ChangeCount and the four events
// BeforeInsert, AfterInsert, AfterScroll, BeforePost); every other method and every
// signal is camelCase.
class TNoticeTable : public QObject
{
    Q_OBJECT

public:
    enum class TState { Closed, Browse, Edit, Insert };
    Q_ENUM(TState)

    explicit TNoticeTable(const TNoticeLayout &layout, QObject *parent = nullptr);
    ~TNoticeTable() override;

    const TNoticeLayout &Layout() const { return FLayout; }
    int FieldCount() const { return FLayout.fieldCount(); }
    int FieldIndex(const QString &fieldName) const { return FLayout.indexOf(fieldName); }

    // --- Opening and closing -------------------------------------------------------
    // Opens the table empty.
    void createDataSet();
    // Opens the table with these rows (each row is fitted to the layout: missing cells
    // become empty, texts are cut to their field's size). A layout with a sort field
    // puts the rows in ascending order of that field, equal ones keeping their order.
    // The change count starts at zero.
    void LoadRows(QList<TNoticeRow> rows);
    // Opens the table with the rows of `source`, which is left closed. Rows that a
    // browsing table of the same layout holds are fitted already and are taken over as
    // they are, neither copied nor fitted again (a file read by a table of its own on a
    // worker thread); any others are fitted as LoadRows fits them.
    void loadRowsOf(TNoticeTable &source);
    // Closes the table, handing its rows over (a row in edit is first posted or
    // cancelled, as a move would).
    QList<TNoticeRow> takeRows();
    // Reads a working file, matching its fields to the layout by name; throws
    // EStoreError naming the file when it cannot be read (the table then stays as it
    // was). Every record is checked at once, but a row is decoded from the file's bytes
    // only when something first reads it. Saves the rows with every change merged,
    // atomically; throws EStoreError.
    void loadFromFile(const QString &fileName);
    // Returns the bytes written, for a caller that keeps the saved file's checksum.
    QByteArray saveToFile(const QString &fileName) const;
    // What the last loadFromFile found out of the ordinary without refusing the file
    // (bytes after the last record the header counts, texts cut to their field's
    // width); empty for a file as this program writes it.
    const QStringList &loadWarnings() const { return FLoadWarnings; }
    // Drops every row and a pending edit; the change count starts again at zero.
    void Close();
    bool Active() const { return FState != TState::Closed; }
    TState State() const { return FState; }
    bool isEditing() const { return FState == TState::Edit || FState == TState::Insert; }
    // Whether the row in edit or insert has had a value changed since it was begun.
    bool Modified() const { return FModified; }

    // --- Rows and moving -------------------------------------------------------------
    // The rows the table shows, a new row not yet posted included.
    int RecordCount() const { return int(FRows.size()); }
    bool IsEmpty() const { return FRows.isEmpty(); }
    int RecNo() const { return FCurrent + 1; }          // 0 when there is no row
    void setRecNo(int recNo);                           // clamped to 1..RecordCount
    int CurrentRow() const { return FCurrent; }         // -1 when there is no row
    bool Bof() const { return FBof; }
    bool Eof() const { return FEof; }
    void First();
    void Prior();
    void Next();
    void Last();
    // Moves up to `distance` rows (negative: backwards); returns how far it moved.
    // Eof or Bof is set when the move runs into the end.
    int moveBy(int distance);

    // --- Editing ---------------------------------------------------------------------
    // A new row with the layout's new-row values, at the end (Append) or in front of
    // the current row (Insert). Runs BeforeInsert, then AfterInsert and AfterScroll.
    void Append();
    void Insert();
    // Puts the current row in edit; on an empty table it inserts a new row instead.
    void Edit();
    // Keeps the row in edit or insert after BeforePost has accepted it.
    void Post();
    // Drops the changes of the row in edit; a row in insert disappears.
    void Cancel();
    // Removes the current row; a row in insert is only cancelled.
    void Delete();
    // Brings the table to browse: posts a modified row, cancels an unmodified one.
    void checkBrowseMode();
    // Asks the editors for what they hold typed and not yet written (updateRecord).
    // Post and checkBrowseMode, and so every move, Append and Insert, do it first; a
    // finish and the journal's draft call it before they read the row.
    void takeTypedValues();

    // The rows of an older working file, appended at the end as Append, setting every
    // field and Post would leave them: each row fitted to the layout and counted as a
    // change, the last one current, the table browsing. Only for a table without event
    // handlers (they are detached while a file is converted): there the row-by-row way
    // runs nothing more, and thousands of rows are taken over in one step.
    void appendPosted(QList<TNoticeRow> rows);
    // The row as last posted: for a row in edit, its values before the edit.
    TNoticeRow postedRow(int index) const;
    bool hasEventHandlers() const { return BeforeInsert || AfterInsert || AfterScroll || BeforePost; }
    // A row as Append starts it.
    TNoticeRow NewRow() const;

    // A posted row put at `index` (from 0) as a post leaves it: inserted in front of the
    // row there (or at the end), or in place of it. Counted as a change and sent as
    // rowPosted; no event runs. A row in edit or insert is cancelled first. The journal
    // puts kept rows back with it; undoing a delete puts the row back the same way.
    void putPostedRow(int index, TNoticeRow values, bool inserted);
    // Removes the row at `index` as Delete removes the current one, without events;
    // counted as a change and sent as rowDeleted.
    void removePostedRow(int index);

    // Posts and deletions since the table was opened or its changes last merged.
    int ChangeCount() const { return FChangeCount; }
    void mergeChangeLog() { FChangeCount = 0; }
    // Rows put back from the journal whole stand for this many changes not yet saved.
    void countChanges(int count) { FChangeCount += count; }

    // While disabled (the calls nest) no signal is sent; the last enableControls sends
    // one rowsReset when anything happened meanwhile. The events still run.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return FDisableCount > 0; }

    // --- Fields of the current row ------------------------------------------------------
    // Setting a field of a browsed row puts it in edit first (an empty table gets a new
    // row). Setting a field to the value it holds changes nothing. A text field takes
    // ANSI bytes or a QString (encoded) and keeps at most its size in bytes; an empty
    // text, an invalid date or a null QVariant empties the field.
    QVariant Value(int field) const;
    void setValue(int field, const QVariant &value);
    bool IsNull(int field) const { return Value(field).isNull(); }
    void Clear(int field) { setValue(field, QVariant()); }
    QByteArray asAnsi(int field) const;
    QString asString(int field) const;          // text decoded from the ANSI code page
    void setAsString(int field, const QString &text);
    QDate asDate(int field) const;              // invalid when empty
    void setAsDate(int field, const QDate &date);
    bool asBoolean(int field) const;            // an empty flag reads as false
    void setAsBoolean(int field, bool value);
    int asInteger(int field) const;             // 0 when empty

    // Any row, without moving to it: the record list shows rows and the index file is
    // written from them this way, so no event runs and the current row stays.
    QVariant rowValue(int row, int field) const;
    bool rowIsNull(int row, int field) const { return rowValue(row, field).isNull(); }
    QByteArray rowAsAnsi(int row, int field) const;
    QString rowAsString(int row, int field) const;
    QDate rowAsDate(int row, int field) const;
    bool rowAsBoolean(int row, int field) const;
    // Every row, each decoded by now.
    const QList<TNoticeRow> &Rows() const;

    // Events, as the window attaches them; empty when detached.
    TDataSetNotifyEvent BeforeInsert;
    TDataSetNotifyEvent AfterInsert;
    TDataSetNotifyEvent AfterScroll;
    TDataSetNotifyEvent BeforePost;

Q_SIGNALS:
    // The whole row list changed (opened, loaded, closed, or many changes while the
    // controls were disabled).
    void rowsReset();
    void rowInserted(int row);
    void rowRemoved(int row);
    // The values of one row changed (a field set, a post, a cancel).
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(TNoticeTable::TState state);
    // A field of the current row was set.
    void fieldChanged(int field);
    // The current row is about to be posted or left (takeTypedValues): editors that
    // keep typed text of their own (the event date being typed) write it into the row
    // now, so that it is posted with the rest; a browsed row written to goes into edit.
    // Sent even while the controls are disabled.
    void updateRecord();
    // A row was posted (or put back), deleted, or an edit was dropped by Cancel. Sent at
    // once even while the controls are disabled, after the table has changed, so that
    // what follows the posts misses none: the journal keeps each change on disk before
    // the window goes on, the typing history learns it. `before` holds the row's values
    // as last posted, empty for a row new to the table; `values` a deleted row's.
    void rowPosted(int row, const TNoticeRow &before);
    void rowDeleted(int row, const TNoticeRow &values);
    void editCancelled();

private:
    enum class TSignal { Reset, Inserted, Removed, Changed, Current, State, Field };

    void insertRow(int position);
    void setCurrent(int row, bool moved);
    void setState(TState state);
    void notify(TSignal kind, int value = 0);
    void runEvent(const TDataSetNotifyEvent &event);
    struct TStoredRows;
    void openWith(QList<TNoticeRow> rows, std::unique_ptr<TStoredRows> stored = {});
    // Opens the table with the records of a file read, each decoded when first read and
    // then brought to the layout by `fit` (which must not refer to this table: the rows
    // may be handed over to another).
    void openStored(std::unique_ptr<TPacketRecords> records, std::function<void(TNoticeRow &)> fit);
    // A row as it stands; a row of the file still undecoded is decoded first.
    TNoticeRow &row(int index) const;
    void decodeAll() const;
    void removeRow(int index);
    // The fitting of LoadRows for one row, the fields marked only.
    static void fitRow(const TNoticeLayout &layout, TNoticeRow &row, const QList<bool> &checkField);
    // Closes the table and hands its rows over as they stand.
    QList<TNoticeRow> releaseRows();
    // LoadRows, fitting only the fields marked: the others are known to fit already.
    void loadRows(QList<TNoticeRow> rows, const QList<bool> &checkField);
    // The value in place, without a copy; a shared empty value outside the rows.
    const QVariant &cell(int row, int field) const;

    TNoticeLayout FLayout;
    // Undecoded rows stand here empty until read; reading them changes nothing the
    // table shows, so even a const read decodes.
    mutable QList<TNoticeRow> FRows;
    mutable std::unique_ptr<TStoredRows> FStored;
    QStringList FLoadWarnings;
    TNoticeRow FOriginal;     // the row in edit as it was before the edit
    TState FState = TState::Closed;
    int FCurrent = -1;
    bool FBof = true;
    bool FEof = true;
    bool FModified = false;
    int FChangeCount = 0;
    int FDisableCount = 0;
    bool FNotifyPending = false;
};
