#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include <functional>

#include "store/issue/NoticeTable.h"

// The open issue's records as a read-only list of names, one row per record in the
// table's order. It follows the table through the table's signals, one row at a time,
// so that typing in a name or moving between records never rebuilds the list; a table
// whose controls are disabled sends nothing, and one reset follows at the end.
class TRecordListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TRecordListModel(QObject *parent = nullptr);

    void setTable(TNoticeTable *table);
    TNoticeTable *table() const { return FTable; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // The vertical header is the indicator column: a mark for the current record that
    // also tells whether it is being edited or is new.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The mark of the current record in each state of the table.
    static QString browseMark();
    static QString editMark();
    static QString insertMark();

    // Rebuilds the list from the table.
    void reset();

private:
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);

    QPointer<TNoticeTable> FTable;
    int FRowCount = 0;   // the rows the views know of; follows the table's signals
    int FMarkedRow = -1; // the row whose indicator shows the mark
    int FNameField = -1; // FullName in the table's layout
};

// The list view: no title row, the indicator column at the left, lines between rows.
// Selecting a row makes that record the current one; the table posts a record being
// edited first, and when that post is refused the list goes back to the current record.
class TRecordList : public QTableView
{
    Q_OBJECT

public:
    explicit TRecordList(QWidget *parent = nullptr);

    void setTable(TNoticeTable *table);
    TRecordListModel *listModel() const { return FModel; }

    // Runs a move the indexer makes in the list; the window hands in its own runHandler.
    // By default a refused post ends the move quietly and anything else goes to the
    // crash reporter.
    std::function<void(const std::function<void()> &)> RunHandler;

    // Sets the one column's width to the list's client width.
    void fitColumn();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void followTable();
    void fitRowsToFont();

    TRecordListModel *FModel;
    bool FFollowing = false; // the list is being put on the table's current row
    bool FIndexerMoves = false; // the indexer is clicking or keying in the list
};
