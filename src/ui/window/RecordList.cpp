#include "ui/window/RecordList.h"

#include "ui/program/CrashReporter.h"
#include "store/issue/NoticeTable.h"
#include "ui/window/RowLineDelegate.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

// --- The model ---------------------------------------------------------------------------

TRecordListModel::TRecordListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TRecordListModel::setTable(TNoticeTable *table)
{
    if (FTable)
        disconnect(FTable, nullptr, this, nullptr);
    FTable = table;
    FNameField = FTable ? FTable->FieldIndex(QStringLiteral("FullName")) : -1;
    if (FTable) {
        connect(FTable, &TNoticeTable::rowsReset, this, &TRecordListModel::reset);
        connect(FTable, &TNoticeTable::rowInserted, this, &TRecordListModel::rowInserted);
        connect(FTable, &TNoticeTable::rowRemoved, this, &TRecordListModel::rowRemoved);
        connect(FTable, &TNoticeTable::rowChanged, this, &TRecordListModel::rowChanged);
        connect(FTable, &TNoticeTable::currentRowChanged, this, &TRecordListModel::currentChanged);
        connect(FTable, &TNoticeTable::stateChanged, this, [this] { currentChanged(FMarkedRow); });
    }
    reset();
}

void TRecordListModel::reset()
{
    beginResetModel();
    FRowCount = FTable && FTable->Active() ? FTable->RecordCount() : 0;
    FMarkedRow = FTable && FTable->Active() ? FTable->CurrentRow() : -1;
    endResetModel();
}

int TRecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FRowCount;
}

int TRecordListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant TRecordListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !FTable || !index.isValid() || index.row() >= FTable->RecordCount())
        return {};
    return FTable->rowAsString(index.row(), FNameField);
}

QVariant TRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Vertical || role != Qt::DisplayRole || section != FMarkedRow || !FTable)
        return {};
    switch (FTable->State()) {
    case TNoticeTable::TState::Edit: return editMark();
    case TNoticeTable::TState::Insert: return insertMark();
    default: return browseMark();
    }
}

Qt::ItemFlags TRecordListModel::flags(const QModelIndex &index) const
{
    // Selectable, never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString TRecordListModel::browseMark()
{
    return QStringLiteral("\u25B6");
}

QString TRecordListModel::editMark()
{
    return QStringLiteral("I");
}

QString TRecordListModel::insertMark()
{
    return QStringLiteral("*");
}

void TRecordListModel::rowInserted(int row)
{
    if (row < 0 || row > FRowCount)
        return reset();
    beginInsertRows({}, row, row);
    ++FRowCount;
    if (FMarkedRow >= row)
        ++FMarkedRow;
    endInsertRows();
}

void TRecordListModel::rowRemoved(int row)
{
    if (row < 0 || row >= FRowCount)
        return reset();
    beginRemoveRows({}, row, row);
    --FRowCount;
    if (FMarkedRow == row)
        FMarkedRow = -1;
    else if (FMarkedRow > row)
        --FMarkedRow;
    endRemoveRows();
}

void TRecordListModel::rowChanged(int row)
{
    if (row < 0 || row >= FRowCount)
        return;
    const QModelIndex cell = index(row, 0);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void TRecordListModel::currentChanged(int row)
{
    const int previous = FMarkedRow;
    FMarkedRow = row < FRowCount ? row : -1;
    if (previous >= 0 && previous < FRowCount && previous != FMarkedRow)
        Q_EMIT headerDataChanged(Qt::Vertical, previous, previous);
    if (FMarkedRow >= 0)
        Q_EMIT headerDataChanged(Qt::Vertical, FMarkedRow, FMarkedRow);
}

// --- The view ------------------------------------------------------------------------------

namespace {

// The indicator column. Its width is fixed, so its size hint is that width: the view
// asks for the hint at every reset and resize, and the header's own answer measures the
// marks of the first and last hundred rows each time the rows change.
class TIndicatorHeader : public QHeaderView
{
public:
    explicit TIndicatorHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the view's own row header is made.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        if (minimumWidth() != maximumWidth())
            return QHeaderView::sizeHint();
        return QSize(maximumWidth(), defaultSectionSize());
    }
};

} // namespace

TRecordList::TRecordList(QWidget *parent)
    : QTableView(parent), FModel(new TRecordListModel(this))
{
    setVerticalHeader(new TIndicatorHeader(this));
    // The headers are set up before the list gets its model: the view measures them when
    // the model comes, and a column header still shown, or an indicator without its fixed
    // width, is measured in a bold face the list never draws (a font loaded at start for
    // nothing).
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    // Fixed row heights and a fixed indicator width keep a list of 100,000 records as
    // quick as a short one: nothing is measured row by row.
    QHeaderView *indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setSectionsClickable(false);
    indicator->setDefaultAlignment(Qt::AlignCenter);
    fitRowsToFont();
    setModel(FModel);
    setItemDelegate(new TRowLineDelegate(this));
    setShowGrid(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);

    RunHandler = [](const std::function<void()> &action) {
        TCrashReporter::guard(QStringLiteral("moving between records"), action);
    };
    connect(FModel, &QAbstractItemModel::modelReset, this, &TRecordList::followTable);
    connect(FModel, &QAbstractItemModel::headerDataChanged, this, &TRecordList::followTable);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TRecordList::followTable);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TRecordList::followTable);
}

void TRecordList::setTable(TNoticeTable *table)
{
    FModel->setTable(table);
    fitColumn();
}

void TRecordList::fitColumn()
{
    setColumnWidth(0, viewport()->width());
}

void TRecordList::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumn();
}

// The rows and the indicator are measured in the list's own font, which is the window's:
// a larger screen font gives taller rows instead of names cut off at the foot.
void TRecordList::fitRowsToFont()
{
    const QFontMetrics metrics = fontMetrics();
    verticalHeader()->setDefaultSectionSize(metrics.height() + 4);
    verticalHeader()->setFixedWidth(metrics.horizontalAdvance(QLatin1Char('W')) + 6);
}

void TRecordList::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowsToFont();
}

void TRecordList::followTable()
{
    // Put the list's current row on the table's current record without moving the table.
    TNoticeTable *table = FModel->table();
    const int row = table && table->Active() ? table->CurrentRow() : -1;
    if (row >= FModel->rowCount())
        return; // the model catches up with the table in a moment
    FFollowing = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
        clearSelection();
    } else if (currentIndex().row() != row) {
        const QModelIndex target = FModel->index(row, 0);
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(target);
    }
    FFollowing = false;
}

void TRecordList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    TNoticeTable *table = FModel->table();
    // Only the indexer's own choice moves the table: the list's current row also moves
    // by itself when rows come and go, and that must never move the table.
    if (!FIndexerMoves || FFollowing || !current.isValid() || !table || !table->Active() || current.row() == table->CurrentRow())
        return;
    const int recNo = current.row() + 1;
    // The table posts a record in edit before it moves; when the post is refused, the
    // list goes back to the record that stays current.
    RunHandler([table, recNo] { table->setRecNo(recNo); });
    followTable();
}

void TRecordList::mousePressEvent(QMouseEvent *event)
{
    FIndexerMoves = true;
    QTableView::mousePressEvent(event);
    FIndexerMoves = false;
}

void TRecordList::mouseMoveEvent(QMouseEvent *event)
{
    FIndexerMoves = true;
    QTableView::mouseMoveEvent(event);
    FIndexerMoves = false;
}

void TRecordList::keyPressEvent(QKeyEvent *event)
{
    FIndexerMoves = true;
    QTableView::keyPressEvent(event);
    FIndexerMoves = false;
}
