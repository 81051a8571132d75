// The record editors: binding them to the current record (RecordBinding.h), the grey
// prompts and colours, the selection of the day on entry, the age unit that empties the
// age, and the obituary range shown only for obituaries.

#include "ui/window/MainForm.h"

#include "control/IssueControl.h"
#include "store/MainData.h"
#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/editors/EditorKeys.h"
#include "ui/editors/PromptEdit.h"
#include "ui/editors/RecordBinding.h"
#include "ui/editors/TypingHelp.h"
#include "ui/window/StatusMessageArea.h"

#include <QCheckBox>
#include <QPointer>

void TBrenlowMainForm::connectEditorHandlers()
{
    TNoticeTable &table = DataSet3();

    // What the indexer changes goes into the current record at once; what the window
    // shows of a record is not a change.
    FRecord = new TRecordBinding(table,
                                 {{
                                      {FullNameEdit, Layout3::FullName},
                                      {AtLocnEdit, Layout3::AtLocn},
                                      {LateOfLocnEdit, Layout3::LateOfLocn},
                                      {FormerlyLocnEdit, Layout3::FormerlyOfLocn},
                                      {BirthDateEdit, Layout3::BirthDate},
                                      {BirthLocnEdit, Layout3::BirthLocn},
                                      {AgeEdit, Layout3::Age},
                                      {ObitRangeEdit, Layout3::ObitRange},
                                      {PrevName1Edit, Layout3::PrevName1},
                                      {PrevName2Edit, Layout3::PrevName2},
                                      {PrevName3Edit, Layout3::PrevName3},
                                  },
                                  DatePicker,
                                  IssuePicker,
                                  {{DateCombo, Layout3::DateType}, {AgeCombo, Layout3::AgeType},
                                   {NoticeTypeCombo, Layout3::NoticeType}},
                                  {{NewNoticeBox, Layout3::NewNotice}, {ToBeCheckedBox, Layout3::CheckNotice}}},
                                 [this](const char *activity, const std::function<void()> &handler) {
                                     return runHandler(activity, handler);
                                 },
                                 this);

    for (TPromptEdit *edit : {FullNameEdit, AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit, BirthDateEdit, BirthLocnEdit,
                              AgeEdit, ObitRangeEdit, PrevName1Edit, PrevName2Edit, PrevName3Edit}) {
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { TextEditChange(edit); });
        connect(edit, &TPromptEdit::entered, this, [this, edit] { TextEditEnter(edit); });
    }
    for (TDateEdit *picker : {DatePicker, IssuePicker})
        connect(picker, &TPromptEdit::entered, this, [this, picker] { TextEditEnter(picker); });

    connect(AgeCombo, &QComboBox::currentIndexChanged, this,
            [this] { FRecord->write(AgeCombo, "changing the age unit", [this] { AgeTypeChange(); }); });
    connect(NoticeTypeCombo, &QComboBox::currentIndexChanged, this, [this] { NoticeTypeComboChange(); });
    connect(NoticeTypeCombo, &TCodeCombo::keyReleased, this, [this] { NoticeTypeComboKeyUp(); });

    FRecord->showRecord();
    // Every post is checked on what the editors show; a refusal gives the focus to the
    // editor of the field at fault.
    FControl->setRecordView(FRecord);

    // Enter moves on as Tab does, Esc puts back what the editor held (EditorKeys.h). What
    // Esc puts back follows the record the editor shows: another record shown, or the
    // record posted or cancelled, while the focus stays in the editor.
    auto *keys = new TEditorKeys({FullNameEdit, DatePicker, DateCombo, AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit,
                                  BirthDateEdit, BirthLocnEdit, AgeEdit, AgeCombo, NoticeTypeCombo, ObitRangeEdit,
                                  PrevName1Edit, PrevName2Edit, PrevName3Edit, NewNoticeBox, ToBeCheckedBox},
                                 this);
    connect(&table, &TNoticeTable::currentRowChanged, keys, &TEditorKeys::rememberValue);
    connect(&table, &TNoticeTable::rowsReset, keys, &TEditorKeys::rememberValue);
    connect(&table, &TNoticeTable::stateChanged, keys, [keys](TNoticeTable::TState state) {
        if (state == TNoticeTable::TState::Browse)
            keys->rememberValue();
    });

    FTypingHelp = new TTypingHelp(FData, FControl->session(),
                                  {FullNameEdit,
                                   {AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit, BirthLocnEdit},
                                   {FullNameEdit, PrevName1Edit, PrevName2Edit, PrevName3Edit}},
                                  StatusNote, [this](const QString &message) { showStatus(message); }, this);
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
