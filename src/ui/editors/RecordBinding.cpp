// Showing the current record in the editors and writing the editors back into it.

#include "ui/editors/RecordBinding.h"

#include "store/record/NoticeRecord.h"
#include "store/issue/NoticeTable.h"
#include "store/record/NoticeValue.h"
#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/editors/PromptEdit.h"

#include <QCheckBox>
#include <QScopedValueRollback>

TRecordBinding::TRecordBinding(TNoticeTable &table, TEditors editors, TRunHandler runHandler, QObject *parent)
    : QObject(parent), FTable(table), FEditors(std::move(editors)), FRunHandler(std::move(runHandler))
{
    connectEditors();
    // The editors follow the table: another record, a reset, a cancel, a value set by
    // the window (the new record's date).
    connect(&FTable, &TNoticeTable::rowsReset, this, &TRecordBinding::showRecord);
    connect(&FTable, &TNoticeTable::currentRowChanged, this, &TRecordBinding::showRecord);
    connect(&FTable, &TNoticeTable::stateChanged, this, &TRecordBinding::showRecord);
    connect(&FTable, &TNoticeTable::rowChanged, this, [this](int row) {
        if (row == FTable.CurrentRow())
            showRecord();
    });
    // A date being typed is the date editor's own until accepted; the table asks for
    // it before it posts or leaves the row, finishes the issue or keeps a draft.
    connect(&FTable, &TNoticeTable::updateRecord, this, [this] {
        if (FEditors.EventDate->hasFocus())
            FEditors.EventDate->acceptText();
    });
}

TPromptEdit *TRecordBinding::textEditor(int field) const
{
    for (const TTextField &text : FEditors.Texts) {
        if (text.Field == field)
            return text.Edit;
    }
    return nullptr;
}

TCodeCombo *TRecordBinding::combo(int field) const
{
    for (const TComboField &combo : FEditors.Combos) {
        if (combo.Field == field)
            return combo.Combo;
    }
    return nullptr;
}

TRecordSnapshot TRecordBinding::shownRecord() const
{
    const auto text = [this](int field) {
        const TPromptEdit *edit = textEditor(field);
        return edit ? edit->shownText() : QString();
    };
    const auto position = [this](int field) {
        const TCodeCombo *selector = combo(field);
        return selector ? selector->position() : -1;
    };
    const auto description = [this](int field) {
        const TCodeCombo *selector = combo(field);
        return selector ? selector->currentText() : QString();
    };
    TRecordSnapshot shown;
    shown.FullName = text(Layout3::FullName);
    shown.EventDate = FEditors.EventDate->date();
    if (FEditors.EventDate->textFormsNoDate())
        shown.UnreadableEventDate = FEditors.EventDate->text();
    shown.DateType = position(Layout3::DateType);
    shown.DateTypeText = description(Layout3::DateType);
    shown.AtLocn = text(Layout3::AtLocn);
    shown.LateOfLocn = text(Layout3::LateOfLocn);
    shown.FormerlyOfLocn = text(Layout3::FormerlyOfLocn);
    shown.BirthDate = text(Layout3::BirthDate);
    shown.BirthLocn = text(Layout3::BirthLocn);
    shown.Age = text(Layout3::Age);
    shown.AgeType = position(Layout3::AgeType);
    shown.AgeTypeText = description(Layout3::AgeType);
    shown.NoticeType = position(Layout3::NoticeType);
    const TPromptEdit *range = textEditor(Layout3::ObitRange);
    shown.ObitRangeVisible = range && !range->isHidden();
    shown.ObitRange = text(Layout3::ObitRange);
    shown.PrevName1 = text(Layout3::PrevName1);
    shown.PrevName2 = text(Layout3::PrevName2);
    shown.PrevName3 = text(Layout3::PrevName3);
    if (FEditors.IssueDate)
        shown.IssueDate = FEditors.IssueDate->date();
    return shown;
}

void TRecordBinding::focusField(Layout3::Field field)
{
    QWidget *editor = nullptr;
    if (field == Layout3::EventDate)
        editor = FEditors.EventDate;
    else if (TPromptEdit *edit = textEditor(field))
        editor = edit;
    else if (TCodeCombo *selector = combo(field))
        editor = selector;
    for (const TBoxField &box : FEditors.Boxes) {
        if (box.Field == field)
            editor = box.Box;
    }
    if (editor)
        editor->setFocus();
}

void TRecordBinding::connectEditors()
{
    const TNoticeLayout &layout = FTable.Layout();
    for (const TTextField &text : FEditors.Texts) {
        TPromptEdit *edit = text.Edit;
        const int field = text.Field;
        edit->setFieldSize(layout.Fields[field].Size);
        // A text editor is read-only while no issue is open, so no text of the indexer's
        // can arrive then.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, field] {
            if (FShowingRecord || !FTable.Active())
                return;
            const QScopedValueRollback<QWidget *> writing(FWritingEditor, edit);
            FRunHandler("changing a field", [this, edit, field] {
                noteTyped(edit);
                // An emptied field holds no value rather than an empty text.
                if (edit->text().isEmpty())
                    FTable.Clear(field);
                else
                    FTable.setAsString(field, edit->text());
            });
        });
    }

    TDateEdit *date = FEditors.EventDate;
    connect(date, &TDateEdit::dateChanged, this, [this, date] {
        write(date, "changing the date", [this, date] { FTable.setAsDate(Layout3::EventDate, date->date()); });
    });
    for (const TComboField &combo : FEditors.Combos) {
        connect(combo.Combo, &QComboBox::currentIndexChanged, this, [this, combo] {
            write(combo.Combo, "changing a field", [this, combo] { FTable.setAsString(combo.Field, combo.Combo->code()); });
        });
    }
    for (const TBoxField &box : FEditors.Boxes) {
        connect(box.Box, &QCheckBox::toggled, this, [this, box] {
            write(box.Box, "changing a flag", [this, box] { FTable.setAsBoolean(box.Field, box.Box->isChecked()); });
        });
    }
}

void TRecordBinding::write(QWidget *editor, const char *activity, const std::function<void()> &change)
{
    if (FShowingRecord)
        return;
    // A selector or check box changed while no issue is open goes back to showing
    // nothing.
    if (!FTable.Active()) {
        showRecord();
        return;
    }
    const QScopedValueRollback<QWidget *> writing(FWritingEditor, editor);
    FRunHandler(activity, change);
}

void TRecordBinding::noteTyped(TPromptEdit *edit)
{
    const int row = FTable.CurrentRow();
    if (row != FTypedRow) {
        FTyped.clear();
        FTypedRow = row;
    }
    FTyped.insert(edit, edit->text());
}

bool TRecordBinding::keepsTyped(const TTextField &text) const
{
    const auto typed = FTyped.constFind(text.Edit);
    if (typed == FTyped.constEnd() || *typed != text.Edit->text())
        return false;
    // The field holds what the editor shows, as far as the code page holds it.
    const TNoticeField &field = FTable.Layout().Fields[text.Field];
    return NoticeValue::same(FTable.Value(text.Field), NoticeValue::fitted(field, *typed));
}

void TRecordBinding::detach()
{
    disconnect(&FTable, nullptr, this, nullptr);
}

void TRecordBinding::showRecord()
{
    const QScopedValueRollback showing(FShowingRecord, true);
    const bool open = FTable.Active();
    const bool onRow = open && FTable.CurrentRow() >= 0;

    // What the indexer typed into the record being edited is kept only while it is that
    // record, still in editing.
    const int editedRow = onRow && FTable.isEditing() ? FTable.CurrentRow() : -1;
    if (editedRow != FTypedRow) {
        FTyped.clear();
        FTypedRow = editedRow;
    }

    // Only what differs is set, and never the editor whose change is being written:
    // the editor being typed in keeps its cursor and its undo steps.
    for (const TTextField &text : FEditors.Texts) {
        const QString value = onRow ? FTable.asString(text.Field) : QString();
        if (text.Edit != FWritingEditor && text.Edit->text() != value && !keepsTyped(text))
            text.Edit->setText(value);
    }
    TDateEdit *picker = FEditors.EventDate;
    const QDate date = onRow ? FTable.asDate(Layout3::EventDate) : QDate();
    // A date being typed stays until it is accepted. A text that formed no date has left
    // the record without one; it stays, with its error icon, while that record is being
    // edited, so that the indexer sees what the post will refuse rather than an empty
    // editor.
    const bool keepsUnreadableText = onRow && FTable.isEditing() && !date.isValid() && !picker->date().isValid()
        && picker->textFormsNoDate();
    if (picker != FWritingEditor && !keepsUnreadableText
        && (picker->date() != date || (!picker->hasFocus() && picker->text() != picker->regional().formatDate(date))))
        picker->setDate(date);
    for (const TComboField &combo : FEditors.Combos) {
        const QString code = onRow ? FTable.asString(combo.Field) : QString();
        if (combo.Combo != FWritingEditor
            && (combo.Combo->code() != code || (code.isEmpty() && combo.Combo->currentIndex() >= 0)))
            combo.Combo->setCode(code);
    }
    for (const TBoxField &box : FEditors.Boxes) {
        const bool ticked = onRow && FTable.asBoolean(box.Field);
        if (box.Box != FWritingEditor && box.Box->isChecked() != ticked)
            box.Box->setChecked(ticked);
    }

    // While no issue is open the editors show nothing and accept nothing, and look it:
    // disabled, so that nobody types into a record that is not there (the status bar
    // says what to type first). Read-only as well, for what watches for that.
    for (const TTextField &text : FEditors.Texts) {
        text.Edit->setReadOnly(!open);
        text.Edit->setEnabled(open);
    }
    picker->setReadOnly(!open);
    picker->setEnabled(open);
    for (const TComboField &combo : FEditors.Combos)
        combo.Combo->setEnabled(open);
    for (const TBoxField &box : FEditors.Boxes)
        box.Box->setEnabled(open);
}
