#pragma once

#include "control/IssueView.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <functional>

class QCheckBox;
class QWidget;
class TCodeCombo;
class TDateEdit;
class TNoticeTable;
class TPromptEdit;

// The record pane's editors bound to the open issue's current record: they show it, and
// what the indexer changes in one of them goes into it at once. The window owns one and
// hands it the editors; it follows the table on its own (another record, a reset, a
// cancel, a value the window set), and a date still being typed goes into the record
// whenever the table asks for typed values (updateRecord). As the issue controller's
// record view it tells what the editors show at a post and gives the focus to the
// editor of a field the checks refuse.
class TRecordBinding : public QObject, public IRecordView
{
    Q_OBJECT

public:
    struct TTextField { TPromptEdit *Edit; int Field; };
    struct TComboField { TCodeCombo *Combo; int Field; };
    struct TBoxField { QCheckBox *Box; int Field; };
    struct TEditors
    {
        QList<TTextField> Texts;
        TDateEdit *EventDate = nullptr; // the event date, a field of its own kind
        TDateEdit *IssueDate = nullptr; // the issue date editor, read for the checks only
        QList<TComboField> Combos;
        QList<TBoxField> Boxes;
    };
    // Runs a write as the window runs its handlers; false when it did not finish.
    using TRunHandler = std::function<bool(const char *activity, const std::function<void()> &handler)>;

    TRecordBinding(TNoticeTable &table, TEditors editors, TRunHandler runHandler, QObject *parent = nullptr);

    // The editors show the table's current record, or nothing while no issue is open.
    void showRecord();
    // Writes a change the indexer made in `editor` into the current record by running
    // `change`; showing the record meanwhile leaves that editor as typed. A change that
    // arrives while the editors are being shown is none of the indexer's; one made while
    // no issue is open goes back to showing nothing.
    void write(QWidget *editor, const char *activity, const std::function<void()> &change);
    // The window is going: the table no longer moves the editors.
    void detach();

    // What the editors show, as the checks read it: an empty editor without the focus
    // shows its prompt, and the checks know the prompts.
    TRecordSnapshot shownRecord() const override;
    void focusField(Layout3::Field field) override;

private:
    void connectEditors();
    TPromptEdit *textEditor(int field) const;
    TCodeCombo *combo(int field) const;
    // Remembers what the indexer typed into `edit` for the record being edited.
    void noteTyped(TPromptEdit *edit);
    // Whether the editor shows what the indexer typed into this record, which the field
    // holds as far as the ANSI code page can: a letter the page lacks ("Ł") stays in the
    // editor, where the checks refuse it by name at the post, instead of the field's "?".
    bool keepsTyped(const TTextField &text) const;

    TNoticeTable &FTable;
    TEditors FEditors;
    TRunHandler FRunHandler;
    // The editors are being set from the record: their change signals are not the
    // indexer's, and must not be written back.
    bool FShowingRecord = false;
    // The editor whose change is being written: showing the record leaves it alone, so
    // that it keeps its cursor and its undo steps.
    QWidget *FWritingEditor = nullptr;
    // The texts typed into the record being edited (row FTypedRow), by editor.
    QHash<const TPromptEdit *, QString> FTyped;
    int FTypedRow = -1;
};
