// The record editors: showing the current record, writing what the indexer changes
// into it, the grey prompts and colours, the selection of the day on entry, the age
// unit that empties the age, the obituary range shown only for obituaries, and the
// check boxes.

#include "ui/MainForm.h"

#include "store/IssueSession.h"
#include "store/MainData.h"
#include "ui/CodeCombo.h"
#include "ui/CrashReporter.h"
#include "ui/DateEdit.h"
#include "ui/PromptEdit.h"
#include "ui/TypingHelp.h"

#include <QCheckBox>
#include <QPointer>
#include <QScopedValueRollback>

QList<TBrenlowMainForm::TTextBinding> TBrenlowMainForm::textBindings() const
{
    return {
        {FullNameEdit, Layout3::FullName},     {AtLocnEdit, Layout3::AtLocn},
        {LateOfLocnEdit, Layout3::LateOfLocn}, {FormerlyLocnEdit, Layout3::FormerlyOfLocn},
        {BirthDateEdit, Layout3::BirthDate},   {BirthLocnEdit, Layout3::BirthLocn},
        {AgeEdit, Layout3::Age},               {ObitRangeEdit, Layout3::ObitRange},
        {PrevName1Edit, Layout3::PrevName1},   {PrevName2Edit, Layout3::PrevName2},
        {PrevName3Edit, Layout3::PrevName3},
    };
}

QList<TBrenlowMainForm::TComboBinding> TBrenlowMainForm::comboBindings() const
{
    return {{DateCombo, Layout3::DateType}, {AgeCombo, Layout3::AgeType}, {NoticeTypeCombo, Layout3::NoticeType}};
}

QList<TBrenlowMainForm::TBoxBinding> TBrenlowMainForm::boxBindings() const
{
    return {{NewNoticeBox, Layout3::NewNotice}, {ToBeCheckedBox, Layout3::CheckNotice}};
}

void TBrenlowMainForm::connectEditorHandlers()
{
    if (!FSeams.DataModule)
        return;
    TNoticeTable &table = DataSet3();
    const TNoticeLayout &layout = table.Layout();

    // What the indexer changes goes into the current record at once; what the window
    // shows of a record (showRecord) is not a change.
    auto write = [this](QWidget *editor, const char *activity, std::function<void()> change) {
        return [this, editor, activity, change] {
            if (FShowingRecord)
                return;
            // A selector or check box changed while no issue is open goes back to
            // showing nothing.
            if (!DataSet3().Active()) {
                showRecord();
                return;
            }
            const QScopedValueRollback<QWidget *> writing(FWritingEditor, editor);
            runHandler(activity, change);
        };
    };

    for (const TTextBinding &binding : textBindings()) {
        TPromptEdit *edit = binding.Edit;
        const int field = binding.Field;
        edit->setFieldSize(layout.Fields[field].Size);
        // A text editor is read-only while no issue is open, so no text of the indexer's
        // can arrive then.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, field] {
            if (FShowingRecord || !DataSet3().Active())
                return;
            const QScopedValueRollback<QWidget *> writing(FWritingEditor, edit);
            runHandler("changing a field", [this, edit, field] {
                // An emptied field holds no value rather than an empty text.
                if (edit->text().isEmpty())
                    DataSet3().Clear(field);
                else
                    DataSet3().SetAsString(field, edit->text());
            });
        });
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { TextEditChange(edit); });
        connect(edit, &TPromptEdit::entered, this, [this, edit] { TextEditEnter(edit); });
    }

    connect(DatePicker, &TDateEdit::dateChanged, this, write(DatePicker, "changing the date", [this] {
        DataSet3().SetAsDate(Layout3::EventDate, DatePicker->date());
    }));
    for (TDateEdit *picker : {DatePicker, IssuePicker})
        connect(picker, &TPromptEdit::entered, this, [this, picker] { TextEditEnter(picker); });

    for (const TComboBinding &binding : comboBindings()) {
        TCodeCombo *combo = binding.Combo;
        const int field = binding.Field;
        connect(combo, &QComboBox::currentIndexChanged, this, write(combo, "changing a field", [this, combo, field] {
            DataSet3().SetAsString(field, combo->code());
        }));
    }
    connect(AgeCombo, &QComboBox::currentIndexChanged, this,
            write(AgeCombo, "changing the age unit", [this] { AgeTypeChange(); }));
    connect(NoticeTypeCombo, &QComboBox::currentIndexChanged, this, [this] { NoticeTypeComboChange(); });
    connect(NoticeTypeCombo, &TCodeCombo::keyReleased, this, [this] { NoticeTypeComboKeyUp(); });

    for (const TBoxBinding &binding : boxBindings()) {
        QCheckBox *box = binding.Box;
        const int field = binding.Field;
        connect(box, &QCheckBox::toggled, this, write(box, "changing a flag", [this, box, field] {
            DataSet3().SetAsBoolean(field, box->isChecked());
        }));
    }

    // The editors follow the table: another record, a reset, a cancel, a value set by
    // the window (the new record's date).
    connect(&table, &TNoticeTable::RowsReset, this, &TBrenlowMainForm::showRecord);
    connect(&table, &TNoticeTable::CurrentRowChanged, this, &TBrenlowMainForm::showRecord);
    connect(&table, &TNoticeTable::StateChanged, this, &TBrenlowMainForm::showRecord);
    connect(&table, &TNoticeTable::RowChanged, this, [this](int row) {
        if (row == DataSet3().CurrentRow())
            showRecord();
    });
    showRecord();

    FTypingHelp = new TTypingHelp(*FSeams.DataModule, *FIssue,
                                  {FullNameEdit,
                                   {AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit, BirthLocnEdit},
                                   {FullNameEdit, PrevName1Edit, PrevName2Edit, PrevName3Edit}},
                                  StatusNote, [this](const QString &message) { showStatus(message); }, this);
}

void TBrenlowMainForm::showRecord()
{
    if (!FSeams.DataModule)
        return;
    const QScopedValueRollback showing(FShowingRecord, true);
    const TNoticeTable &table = DataSet3();
    const bool open = table.Active();
    const bool onRow = open && table.CurrentRow() >= 0;

    // Only what differs is set, and never the editor whose change is being written:
    // the editor being typed in keeps its cursor and its undo steps.
    for (const TTextBinding &binding : textBindings()) {
        const QString value = onRow ? table.AsString(binding.Field) : QString();
        if (binding.Edit != FWritingEditor && binding.Edit->text() != value)
            binding.Edit->setText(value);
    }
    const QDate date = onRow ? table.AsDate(Layout3::EventDate) : QDate();
    // A date being typed stays until it is accepted. A text that formed no date has left
    // the record without one; it stays, with its error icon, while that record is being
    // edited, so that the indexer sees what the post will refuse rather than an empty
    // editor.
    const bool keepsUnreadableText = onRow && table.IsEditing() && !date.isValid() && !DatePicker->date().isValid()
        && DatePicker->textFormsNoDate();
    if (DatePicker != FWritingEditor && !keepsUnreadableText
        && (DatePicker->date() != date || (!DatePicker->hasFocus() && DatePicker->text() != DatePicker->regional().formatDate(date))))
        DatePicker->setDate(date);
    for (const TComboBinding &binding : comboBindings()) {
        const QString code = onRow ? table.AsString(binding.Field) : QString();
        if (binding.Combo != FWritingEditor
            && (binding.Combo->code() != code || (code.isEmpty() && binding.Combo->currentIndex() >= 0)))
            binding.Combo->setCode(code);
    }
    for (const TBoxBinding &binding : boxBindings()) {
        const bool ticked = onRow && table.AsBoolean(binding.Field);
        if (binding.Box != FWritingEditor && binding.Box->isChecked() != ticked)
            binding.Box->setChecked(ticked);
    }

    // While no issue is open the editors show nothing and accept nothing; they keep
    // their places in the tab order.
    for (const TTextBinding &binding : textBindings())
        binding.Edit->setReadOnly(!open);
    DatePicker->setReadOnly(!open);
}

void TBrenlowMainForm::TextEditChange(QWidget *editor)
{
    // Text and date editors only; emptying the field is done where the value is written.
    if (auto *edit = qobject_cast<TPromptEdit *>(editor))
        edit->applyColourRule();
}

void TBrenlowMainForm::TextEditEnter(QWidget *editor)
{
    auto *edit = qobject_cast<TPromptEdit *>(editor);
    if (!edit)
        return;
    edit->setGrey(false);
    if (edit == IssuePicker || edit == DatePicker || edit == BirthDateEdit) {
        // After the editor's own handling of the focus and its selection.
        QMetaObject::invokeMethod(this, [this, target = QPointer<TPromptEdit>(edit)] {
            if (target)
                SelectOnlyDayMessage(target);
        }, Qt::QueuedConnection);
    }
}

void TBrenlowMainForm::SelectOnlyDayMessage(QWidget *editor)
{
    auto *edit = qobject_cast<QLineEdit *>(editor);
    if (!edit)
        return;
    const QString text = edit->text();
    if (text.isEmpty()) {
        edit->deselect();
        return;
    }
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    edit->setSelection(0, int(slash < 0 ? text.size() : slash));
}

void TBrenlowMainForm::AgeTypeChange()
{
    // Infant and Stillborn carry no number.
    if (AgeCombo->position() > NoticeCodes::AgeDays) {
        AgeEdit->clear();
        TextEditChange(AgeEdit);
    }
}

void TBrenlowMainForm::NoticeTypeComboChange()
{
    // Hiding the range keeps its value: only an obituary's range reaches the text file.
    ObitRangeEdit->setVisible(NoticeTypeCombo->position() == NoticeCodes::NoticeObituary);
}

void TBrenlowMainForm::NoticeTypeComboKeyUp()
{
    NoticeTypeComboChange();
}
