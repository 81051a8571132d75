// The main window's controls and how they are laid out again when the window is resized.
// The record pane and the toolbar are placed by hand, to the pixel, because the indexers'
// habits and the help page's pictures depend on where each editor stands. Every size is
// the designed one at the designed font; a larger font widens and heightens what its text
// needs, measured from the font (measureLayout), and the window's minimum size follows.
//
// The record pane is one table (recordRows): each row an editor, the field it shows, its
// column and the label at its left. The pane is built, ordered for Tab, measured and
// placed by walking that table, so an editor is added with one row.

#include "ui/window/MainForm.h"

#include "store/MainData.h"
#include "store/record/NoticeCodes.h"
#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/window/DrawnIcons.h"
#include "ui/window/Navigator.h"
#include "ui/editors/PromptEdit.h"
#include "ui/window/RecordList.h"
#include "store/record/NoticeRecord.h"
#include "ui/window/StatusMessageArea.h"
#include "ui/window/WindowFont.h"
#include "ui/notice/NoticePane.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <variant>

namespace {

constexpr int DesignedClientWidth = 604;
constexpr int DesignedClientHeight = 471;
constexpr int DesignedListWidth = 175;
constexpr int SplitterWidth = 2;
constexpr int ButtonTop = 2;

// Record pane: the first row's top (lower when the Read notice button above it needs
// more room), the left edge of the box in which each row's label
// is right-aligned, the gaps between the label box and the first column and between the
// columns, and the distance a stretching editor keeps from the pane's right edge.
constexpr int FirstRowTop = 20;
constexpr int LabelLeft = -1;
constexpr int LabelGap = 7;
constexpr int ColumnGap = 8;
constexpr int RightMargin = 9;
constexpr int DesignedItemWidth = DesignedClientWidth - DesignedListWidth - SplitterWidth;
constexpr int DesignedItemMinWidth = 339;
// The Read notice button: the room around its caption, and its gap above the first line.
constexpr int ReadButtonMargin = 6;
constexpr int ReadButtonGap = 2;

// Issue pane: the margin around its controls, the caption's top, and the gap below the
// record list.
constexpr int ListMargin = 8;
constexpr int CaptionTop = 4;
constexpr int ListBottomMargin = 9;
constexpr int CaptionRightGap = 2;

// The top of the issue editors below the pane's caption, as the caption wraps in a pane
// `paneWidth` wide; the designed 20 when it takes one line of the designed font.
int issueTopBelow(const QLabel *caption, int paneWidth)
{
    const int captionHeight = caption->heightForWidth(qMax(1, paneWidth - ListMargin - CaptionRightGap));
    return qMax(20, CaptionTop + captionHeight + 2);
}

// The record list's top below the issue editors; the designed 52 at the designed font.
int gridTopBelow(int issueTop, int editorHeight)
{
    return qMax(52, issueTop + editorHeight + 11);
}

// Samples of the widest texts the fixed editors hold: a date, an age, a year range.
constexpr const char *WidestDate = "88/88/8888";
constexpr const char *WidestAge = "888";
constexpr const char *WidestRange = "8888-8888";
// A full name the record list shows whole at any font: a long surname and a first name.
constexpr const char *ListSampleName = "HARGREAVES, Dorothy";

// A caption as it shows: "&&" is an ampersand, a single "&" marks the access key.
QString shownCaption(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

int captionWidth(const QWidget *control, const QString &caption)
{
    return control->fontMetrics().horizontalAdvance(shownCaption(caption));
}

// The width a text editor needs to show `text` whole: its frame as the style draws it,
// what lies inside the frame around the text (the margins and the buttons shown in the
// editor, as its size hint counts them), the text and the cursor. The style's own padding
// of the size hint is left out: the Windows style pads a line editor by about twenty
// pixels for looks, which made the two-letter code editor, and so the window, wider than
// designed.
int lineEditNeed(const QLineEdit *edit, const QStringList &texts)
{
    const QFontMetrics metrics = edit->fontMetrics();
    const QStyle *style = edit->style();
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, 1000, 100);
    option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const int frame = option.rect.width() - style->subElementRect(QStyle::SE_LineEditContents, &option, edit).width();
    // The size hint is the style's size around seventeen "x" and what lies inside the frame.
    const int seventeen = metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    const int styled = style->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(seventeen, metrics.height()), edit).width();
    const int inside = edit->sizeHint().width() - styled;
    int widest = 0;
    for (const QString &text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    return frame + inside + widest + 2;
}

// The width a push button needs to show its picture and caption whole, as the style lays
// them out inside the button's frame.
int pushButtonNeed(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(0, 0, 1000, 100);
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int frame = option.rect.width() - contents.width();
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    // A little room either side, so that the caption does not touch the frame.
    return frame + picture + captionWidth(button, button->text()) + 8;
}

} // namespace

// Where an editor stands on its line of the record pane. A First editor starts a new
// line below the one before, at the column after the labels; a Second editor stands
// beside it in the second column; a Right editor at the pane's right edge. A stretching
// editor (one without a widest text) reaches to the editor beside it, or to the pane's
// right margin; a fixed one is as wide as the widest fixed text needs.
enum class TColumn { First, Second, Right };

// The window's member that holds an editor; its type says which kind of editor is built.
using TEditorSlot = std::variant<TPromptEdit *TBrenlowMainForm::*, TDateEdit *TBrenlowMainForm::*,
                                 TCodeCombo *TBrenlowMainForm::*, QCheckBox *TBrenlowMainForm::*>;

struct TBrenlowMainForm::TRecordRow
{
    TColumn Column;
    TEditorSlot Editor;
    const char *Name;      // the editor's object name; its label's is the name's stem + "Label"
    Layout3::Field Field;  // the record field the editor shows
    const char *Caption;   // the label at the line's left ("&Name:"); a check box's own text
    const char *Prompt;    // a text editor's grey prompt
    const char *Widest;    // a fixed editor's widest text; none for an editor that stretches
    const NoticeCodes::TCodeTable *Codes; // a selector's entries
    const char *Hint;
    bool ShownAtStart;     // false: shown only when the record or the options ask for it

    // A Right editor and one with a widest text keep the fixed width; the others stretch.
    bool fixed() const { return Widest || Column == TColumn::Right; }
};

std::span<const TBrenlowMainForm::TRecordRow> TBrenlowMainForm::recordRows()
{
    using W = TBrenlowMainForm;
    using enum TColumn;
    static const char *const Name = "SURNAME, First Names";
    static const char *const Place = "Location name";
    static const char *const Date = "dd/mm/yyyy";
    static const TRecordRow rows[] = {
        // column, editor, name, field, caption, prompt, widest, codes, hint, shown at start
        {First, &W::FullNameEdit, "FullNameEdit", Layout3::FullName, "&Name:", Name, nullptr, nullptr,
         "Name in \"SURNAME, First Names\" format; Ctrl+D copies details", true},
        {First, &W::DatePicker, "DatePicker", Layout3::EventDate, "&Date:", Date, WidestDate, nullptr,
         "Date of death, service or publication", true},
        {Second, &W::DateCombo, "DateCombo", Layout3::DateType, nullptr, nullptr, nullptr, &NoticeCodes::DateType,
         "Type of date being recorded", true},
        {First, &W::AtLocnEdit, "AtLocnEdit", Layout3::AtLocn, "&At:", Place, nullptr, nullptr, "\"At\" location", true},
        {First, &W::LateOfLocnEdit, "LateOfLocnEdit", Layout3::LateOfLocn, "&Late of:", Place, nullptr, nullptr,
         "\"Late of\" location", true},
        {First, &W::FormerlyLocnEdit, "FormerlyLocnEdit", Layout3::FormerlyOfLocn, "&Formerly of:", Place, nullptr,
         nullptr, "\"Formerly of\" location", true},
        {First, &W::BirthDateEdit, "BirthDateEdit", Layout3::BirthDate, "&Birth date/at", Date, WidestDate, nullptr,
         "Date of birth, to the year, month or day", true},
        {Second, &W::BirthLocnEdit, "BirthLocnEdit", Layout3::BirthLocn, nullptr, Place, nullptr, nullptr,
         "Place of birth", true},
        {First, &W::AgeEdit, "AgeEdit", Layout3::Age, "A&ge:", nullptr, WidestAge, nullptr, "Age at death", true},
        {Second, &W::AgeCombo, "AgeCombo", Layout3::AgeType, nullptr, nullptr, nullptr, &NoticeCodes::AgeType,
         "Age unit of measure", true},
        {First, &W::NoticeTypeCombo, "NoticeTypeCombo", Layout3::NoticeType, "Notice &type:", nullptr, nullptr,
         &NoticeCodes::NoticeType, "Type of notice in the newspaper", true},
        {Right, &W::ObitRangeEdit, "ObitRangeEdit", Layout3::ObitRange, nullptr, "YYYY-YYYY", WidestRange, nullptr,
         "Obituary year range in \"YYYY-YYYY\" format", false},
        {First, &W::PrevName1Edit, "PrevName1Edit", Layout3::PrevName1, "Prev name &1:", Name, nullptr, nullptr,
         "Previous or maiden name", true},
        {First, &W::PrevName2Edit, "PrevName2Edit", Layout3::PrevName2, "Prev name &2:", Name, nullptr, nullptr,
         "Previous or maiden name 2", true},
        {First, &W::PrevName3Edit, "PrevName3Edit", Layout3::PrevName3, "Prev name &3:", Name, nullptr, nullptr,
         "Previous or maiden name 3", true},
        {First, &W::NewNoticeBox, "NewNoticeBox", Layout3::NewNotice, "New notice today", nullptr, nullptr, nullptr,
         "Is this the first notice for this death?", false},
        {First, &W::ToBeCheckedBox, "ToBeCheckedBox", Layout3::CheckNotice, "To be checked - notice partially illegible",
         nullptr, nullptr, nullptr, "Is this notice partly illegible such as to require further checking? ", true},
    };
    return rows;
}

QWidget *TBrenlowMainForm::recordEditor(const TRecordRow &row) const
{
    return std::visit([this](auto slot) -> QWidget * { return this->*slot; }, row.Editor);
}

QWidget *TBrenlowMainForm::editorOf(Layout3::Field field) const
{
    for (const TRecordRow &row : recordRows())
        if (row.Field == field)
            return recordEditor(row);
    return nullptr;
}

namespace {

bool isCheckBox(const QWidget *editor)
{
    return qobject_cast<const QCheckBox *>(editor) != nullptr;
}

// The label's name: the editor's without its kind ("FullNameEdit", "DatePicker",
// "NoticeTypeCombo" give "FullNameLabel", "DateLabel", "NoticeTypeLabel").
QString labelName(const QString &editorName)
{
    QString stem = editorName;
    for (const QLatin1String kind : {QLatin1String("Edit"), QLatin1String("Picker"), QLatin1String("Combo")})
        if (stem.endsWith(kind))
            stem.chop(kind.size());
    return stem + QLatin1String("Label");
}

// The width an editor needs to show its prompt and `texts` whole: a text editor as
// measured for its texts, a selector or a check box as its style sizes it.
int editorNeed(const QWidget *editor, QStringList texts)
{
    const auto *edit = qobject_cast<const QLineEdit *>(editor);
    if (!edit)
        return editor->sizeHint().width();
    if (const auto *prompted = qobject_cast<const TPromptEdit *>(edit))
        texts << prompted->prompt();
    return lineEditNeed(edit, texts);
}

} // namespace

void TBrenlowMainForm::buildControls()
{
    setObjectName(QStringLiteral("BrenlowMainForm"));
    setWindowTitle(QStringLiteral("Brenlow Indexer 7"));
    setWindowIcon(DrawnIcons::program());
    // The outer size is never less than 620 by 510, which leaves the designed client area;
    // a larger font asks for more (measureLayout).
    setMinimumSize(DesignedClientWidth, DesignedClientHeight);
    resize(DesignedClientWidth, DesignedClientHeight);
    setAttribute(Qt::WA_AlwaysShowToolTips);

    buildToolPanel();

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusHint = new QLabel(StatusBar);
    StatusHint->setObjectName(QStringLiteral("StatusHint"));
    StatusHint->setFixedWidth(FSizes.HintWidth);
    StatusBar->addWidget(StatusHint);
    StatusHint->hide(); // until there is a hint to show (showHint)
    // The message line takes the rest of the bar, and the whole bar while no hint is
    // shown; a long message is elided in its middle and can be read whole (StatusMessageArea.h).
    StatusNote = new TStatusMessageArea(StatusBar);
    StatusNote->setObjectName(QStringLiteral("StatusNote"));
    StatusBar->addWidget(StatusNote, 1);
    // The status bar's passing notes are kept with the messages, to be read again.
    connect(StatusBar, &QStatusBar::messageChanged, StatusNote, &TStatusMessageArea::keepMessage);
    // A hint that came while the note was passing shows once it has gone.
    connect(StatusBar, &QStatusBar::messageChanged, StatusHint, [this](const QString &passing) {
        if (passing.isEmpty())
            StatusHint->setVisible(!StatusHint->text().isEmpty());
    });

    PaneSplitter = new QSplitter(Qt::Horizontal, this);
    PaneSplitter->setObjectName(QStringLiteral("PaneSplitter"));
    PaneSplitter->setHandleWidth(SplitterWidth);
    PaneSplitter->setChildrenCollapsible(false);
    PaneSplitter->setOpaqueResize(true);

    buildListPanel();
    buildItemPanel();
    // The record pane is shown whole wherever the screen has room for it; on a screen too
    // small for the font it scrolls rather than being cut.
    ItemScroll = new QScrollArea(this);
    ItemScroll->setObjectName(QStringLiteral("ItemScroll"));
    ItemScroll->setFrameShape(QFrame::NoFrame);
    ItemScroll->setWidgetResizable(true);
    ItemScroll->setFocusPolicy(Qt::NoFocus); // the Tab walk goes through its editors only
    ItemScroll->setWidget(ItemPanel);

    // The notice being keyed stands at the right of the record's editors, hidden while
    // there is none (its key is the window's); the window makes room for it when it opens.
    NoticePane = new TNoticePane(this);
    NoticePane->installEventFilter(this);
    addAction(NoticePane->showHideAction());

    PaneSplitter->addWidget(ListPanel);
    PaneSplitter->addWidget(ItemScroll);
    PaneSplitter->addWidget(NoticePane);
    // The record pane takes what the window gains or loses; the list and the notice keep
    // their widths.
    PaneSplitter->setStretchFactor(0, 0);
    PaneSplitter->setStretchFactor(1, 1);
    PaneSplitter->setStretchFactor(2, 0);
    PaneSplitter->setSizes({DesignedListWidth, DesignedClientWidth - DesignedListWidth - SplitterWidth});

    setTabOrder();
    measureLayout();
    layOutWindow();

    // The date editors read and show dates in the indexer's short date format.
    IssuePicker->setRegional(FData.Services().Regional);
    DatePicker->setRegional(FData.Services().Regional);
}

void TBrenlowMainForm::buildToolPanel()
{
    ToolPanel = new QWidget(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    ToolPanel->installEventFilter(this);

    // The record buttons; the navigator widget itself is put in place by the record
    // navigation code.
    DBNavigator = new TDBNavigator(ToolPanel);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));

    auto button = [this](const QString &name, const QString &caption, const QString &hint, const QIcon &icon) {
        auto *b = new QPushButton(icon, caption, ToolPanel);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setAutoDefault(false);
        b->setGeometry(0, ButtonTop, 75, FSizes.ButtonHeight);
        return b;
    };
    SendButton = button(QStringLiteral("SendButton"), QStringLiteral("Create Text file"),
                        QStringLiteral("Save and prepare to Send (Ctrl+S)"), DrawnIcons::save());
    HelpButton = button(QStringLiteral("HelpButton"), QStringLiteral("&Help"), QStringLiteral("Get Help (F1)"),
                        DrawnIcons::help());
    OptsButton = button(QStringLiteral("OptsButton"), QStringLiteral("Options"), QStringLiteral("Update program settings"),
                        DrawnIcons::index());
    FontButton = button(QStringLiteral("FontButton"), QStringLiteral("Font"), QStringLiteral("Change screen font"),
                        DrawnIcons::font());
    DBNavigator->setGeometry(2, ButtonTop, 254, FSizes.ButtonHeight);
}

void TBrenlowMainForm::buildListPanel()
{
    // Made inside the window, which gives it the window's font at once; the splitter
    // then takes it over without the font changing on the way.
    ListPanel = new QWidget(this);
    ListPanel->setObjectName(QStringLiteral("ListPanel"));
    ListPanel->setMinimumWidth(FSizes.ListMinWidth);
    ListPanel->installEventFilter(this);

    NewspaperEdit = new TPromptEdit(ListPanel);
    NewspaperEdit->setObjectName(QStringLiteral("NewspaperEdit"));
    NewspaperEdit->setUpperCaseLetters(true);
    NewspaperEdit->setToolTip(QStringLiteral("Newspaper code"));

    NewspaperLabel = new QLabel(QStringLiteral("Newspaper Code and Issue Date"), ListPanel);
    NewspaperLabel->setObjectName(QStringLiteral("NewspaperLabel"));
    NewspaperLabel->setBuddy(NewspaperEdit);
    NewspaperLabel->setWordWrap(true);
    NewspaperLabel->move(ListMargin, CaptionTop);

    IssuePicker = new TDateEdit(ListPanel);
    IssuePicker->setObjectName(QStringLiteral("IssuePicker"));
    IssuePicker->setToolTip(QStringLiteral("Newspaper issue date"));

    RecordList = new TRecordList(ListPanel);
    RecordList->setObjectName(QStringLiteral("RecordList"));
    RecordList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TBrenlowMainForm::buildItemPanel()
{
    ItemPanel = new QWidget(this); // as the list pane
    ItemPanel->setObjectName(QStringLiteral("ItemPanel"));
    ItemPanel->setMinimumWidth(FSizes.ItemMinWidth);
    ItemPanel->installEventFilter(this);

    // The editors in the table's order, then their labels, each placed by layOutItemPanel.
    auto text = [](const char *latin1) { return latin1 ? QString::fromUtf8(latin1) : QString(); };
    for (const TRecordRow &row : recordRows()) {
        QWidget *editor = std::visit(
            [&](auto slot) -> QWidget * {
                using TEditor = std::remove_pointer_t<std::remove_reference_t<decltype(this->*slot)>>;
                auto *made = new TEditor(ItemPanel);
                if constexpr (std::is_base_of_v<TPromptEdit, TEditor>)
                    made->setPrompt(text(row.Prompt));
                else if constexpr (std::is_same_v<TEditor, TCodeCombo>)
                    made->setTable(*row.Codes);
                else
                    made->setText(text(row.Caption));
                this->*slot = made;
                return made;
            },
            row.Editor);
        editor->setObjectName(QString::fromLatin1(row.Name));
        editor->setToolTip(text(row.Hint));
        if (!row.ShownAtStart)
            editor->hide();
    }
    // Reading a notice fills the record pane, so its button stands at the pane's top
    // right, nearest the notice pane that opens beside it. It takes no focus: the keys
    // stay in the editor being typed in, as with the record buttons.
    ReadButton = new QToolButton(ItemPanel);
    ReadButton->setObjectName(QStringLiteral("ReadButton"));
    ReadButton->setText(QStringLiteral("Read notice"));
    ReadButton->setToolTip(QStringLiteral("Read the notice on the clipboard (Ctrl+Shift+V)"));
    ReadButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ReadButton->setFocusPolicy(Qt::NoFocus);

    FRowLabels.clear();
    for (const TRecordRow &row : recordRows()) {
        QWidget *editor = recordEditor(row);
        QLabel *label = nullptr;
        if (row.Caption && !isCheckBox(editor)) {
            label = new QLabel(text(row.Caption), ItemPanel);
            label->setObjectName(labelName(editor->objectName()));
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->setBuddy(editor);
        }
        FRowLabels << label;
    }
}

void TBrenlowMainForm::setTabOrder()
{
    // The issue selector and list first, then the record in reading order, then the toolbar.
    QList<QWidget *> order = {NewspaperEdit, IssuePicker, RecordList};
    for (const TRecordRow &row : recordRows())
        order << recordEditor(row);
    order << QList<QWidget *>{DBNavigator, SendButton, HelpButton, OptsButton, FontButton};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TBrenlowMainForm::measureLayout()
{
    TLayoutSizes s; // the designed sizes; each grows where the font needs more
    const QFontMetrics metrics = fontMetrics();

    // Toolbar: the buttons' height, and the widths that show each caption whole.
    for (QPushButton *button : {SendButton, HelpButton, OptsButton, FontButton})
        s.ButtonHeight = qMax(s.ButtonHeight, button->sizeHint().height());
    s.ButtonHeight = qMax(s.ButtonHeight, DBNavigator->minimumSizeHint().height());
    s.ToolHeight = qMax(s.ToolHeight, s.ButtonHeight + 6);
    s.NavigatorNeed = DBNavigator->sizeHint().width();
    s.SendNeed = pushButtonNeed(SendButton);
    for (QPushButton *button : {HelpButton, OptsButton, FontButton})
        s.CommandNeed = qMax(s.CommandNeed, pushButtonNeed(button));
    s.StatusHeight = qMax(s.StatusHeight, metrics.height() + 7);

    // Editors: one height for the text and date editors and the selectors, one for the
    // check boxes.
    s.EditorHeight = qMax(s.EditorHeight, NewspaperEdit->minimumSizeHint().height());
    for (const TRecordRow &row : recordRows()) {
        const QWidget *editor = recordEditor(row);
        if (isCheckBox(editor)) {
            s.CheckHeight = qMax(s.CheckHeight, editor->sizeHint().height());
        } else if (qobject_cast<const QLineEdit *>(editor)) {
            s.EditorHeight = qMax(s.EditorHeight, editor->minimumSizeHint().height());
        } else {
            const int frame = editor->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, editor);
            s.EditorHeight = qMax(s.EditorHeight, metrics.height() + 2 * frame + 2);
        }
    }

    // Issue pane: the caption above the code and date editors, the record list below.
    // The caption takes a second line rather than a wider pane when the pane is too
    // narrow for it, so a large font does not push the window past the screen's width.
    s.CodeWidth = qMax(s.CodeWidth, lineEditNeed(NewspaperEdit, {QStringLiteral("WW")}));
    s.IssueLeft = ListMargin + s.CodeWidth + ListMargin;
    s.IssueWidth = qMax(s.IssueWidth, lineEditNeed(IssuePicker, {QString::fromLatin1(WidestDate), IssuePicker->prompt()}));
    int longestWord = 0;
    const QStringList words = shownCaption(NewspaperLabel->text()).split(QLatin1Char(' '));
    for (const QString &word : words)
        longestWord = qMax(longestWord, NewspaperLabel->fontMetrics().horizontalAdvance(word));
    // The record list shows a full name of the usual length whole at any font larger than
    // the designed one: the name, the cell's margins, the indicator column (which widens
    // with the font), the frame and the scroll bar. At the designed font the list keeps its
    // designed width.
    const int listFrame = 2 * RecordList->frameWidth()
                          + RecordList->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, RecordList)
                          + 2 * (RecordList->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, RecordList) + 1);
    const bool largerThanDesigned =
        RecordList->fontMetrics().height() > QFontMetrics(TWindowFont().toFont()).height();
    const int indicator = largerThanDesigned ? RecordList->verticalHeader()->maximumWidth() : 0;
    const int listNeed =
        RecordList->fontMetrics().horizontalAdvance(QString::fromLatin1(ListSampleName)) + listFrame + indicator;
    s.ListMinWidth = std::max({s.ListMinWidth, ListMargin + longestWord + CaptionRightGap,
                               s.IssueLeft + s.IssueWidth + ListMargin, ListMargin + listNeed + ListMargin});
    // The editors' top and the list's top below the caption at its tallest, in the
    // narrowest pane; ListPanelResize places them below the caption as it stands.
    s.IssueTop = issueTopBelow(NewspaperLabel, s.ListMinWidth);
    s.GridTop = gridTopBelow(s.IssueTop, s.EditorHeight);

    // Record pane: the lines' tops, one pitch apart; the check boxes' lines stand a little
    // apart from the editors' and closer to each other.
    s.RowPitch = qMax(s.RowPitch, s.EditorHeight + 11);
    // The Read notice button above the first line, its caption whole; the first line
    // stands lower only when the font needs a taller button than the designed gap holds.
    const QFontMetrics readMetrics = ReadButton->fontMetrics();
    s.ReadButtonSize = QSize(readMetrics.horizontalAdvance(ReadButton->text()) + 2 * ReadButtonMargin,
                             readMetrics.height() + ReadButtonMargin);
    s.FirstRowTop = qMax(FirstRowTop, s.ReadButtonSize.height() + ReadButtonGap);
    const auto rows = recordRows();
    s.RowTops.clear();
    int top = s.FirstRowTop;
    int lineHeight = 0; // of the line above; none before the first
    bool boxLine = false;
    for (const TRecordRow &row : rows) {
        const bool box = isCheckBox(recordEditor(row));
        if (row.Column == TColumn::First && lineHeight > 0) {
            top += !box ? s.RowPitch : boxLine ? qMax(24, s.CheckHeight + 3) : qMax(30, s.EditorHeight + 9);
        }
        if (row.Column == TColumn::First) {
            boxLine = box;
            lineHeight = box ? s.CheckHeight : s.EditorHeight;
        }
        s.RowTops << top;
    }
    s.ItemMinHeight = qMax(s.ItemMinHeight, top + lineHeight + 5);

    // The label box as wide as the widest caption; the fixed editors as wide as the widest
    // fixed text; the second column beside them.
    for (const QLabel *label : std::as_const(FRowLabels))
        if (label)
            s.LabelWidth = qMax(s.LabelWidth, captionWidth(label, label->text()) + 2);
    s.LabelHeight = qMax(s.LabelHeight, metrics.height());
    s.LabelDrop = qBound(0, s.EditorHeight - s.LabelHeight, 3);
    s.FirstColumn = LabelLeft + s.LabelWidth + LabelGap;
    for (const TRecordRow &row : rows)
        if (row.Widest)
            s.FixedWidth = qMax(s.FixedWidth, editorNeed(recordEditor(row), {QString::fromUtf8(row.Widest)}));
    s.SecondColumn = s.FirstColumn + s.FixedWidth + ColumnGap;

    // The pane's width in a window of the designed size, and its narrowest, grow by what
    // the font needs beyond the design: each line as wide as its editors need, a
    // stretching editor its prompt or its entries, a fixed one the fixed width.
    int lineEnd = 0;
    for (const TRecordRow &row : rows) {
        if (row.Column == TColumn::First && lineEnd > 0)
            s.ItemWidth = qMax(s.ItemWidth, lineEnd + RightMargin);
        const int left = row.Column == TColumn::First    ? s.FirstColumn
                         : row.Column == TColumn::Second ? s.SecondColumn
                                                         : lineEnd + ColumnGap;
        lineEnd = left + (row.fixed() ? s.FixedWidth : editorNeed(recordEditor(row), {}));
    }
    s.ItemWidth = qMax(s.ItemWidth, lineEnd + RightMargin);
    s.ItemMinWidth = DesignedItemMinWidth + (s.ItemWidth - DesignedItemWidth);

    // The window: both panes as designed, a toolbar that shows every caption, and a
    // status bar wide enough for the longest hint.
    int longestHint = 0;
    const auto controls = findChildren<QWidget *>();
    for (const QWidget *control : controls) {
        // The notice pane's hint shows only while the pane is open, in a window grown
        // to hold it.
        if (NoticePane->isAncestorOf(control))
            continue;
        longestHint = qMax(longestHint, metrics.horizontalAdvance(control->toolTip()));
    }
    s.ToolOneRowNeed = s.NavigatorNeed + s.SendNeed + 3 * s.CommandNeed + 12;
    s.ToolTwoRowHeight = 2 * (s.ButtonHeight + ButtonTop) + 4;
    const int listMinHeight = s.GridTop + 5 * (metrics.height() + 4) + ListBottomMargin;
    s.WindowNeed = QSize(std::max({DesignedClientWidth, s.ListMinWidth + SplitterWidth + s.ItemWidth,
                                   s.ToolOneRowNeed, longestHint + 12}),
                         qMax(DesignedClientHeight, s.ToolHeight + s.StatusHeight + qMax(s.ItemMinHeight, listMinHeight)));
    FSizes = s;
    ListPanel->setMinimumWidth(s.ListMinWidth);
    ItemPanel->setMinimumHeight(s.ItemMinHeight);
    applyMinimumSizes();
}

int TBrenlowMainForm::toolHeightAt(int width) const
{
    return width >= FSizes.ToolOneRowNeed ? FSizes.ToolHeight : FSizes.ToolTwoRowHeight;
}

void TBrenlowMainForm::layOutWindow()
{
    const int w = width();
    const int h = height();
    const int toolHeight = toolHeightAt(w);
    ToolPanel->setGeometry(0, 0, w, toolHeight);
    StatusBar->setGeometry(0, h - FSizes.StatusHeight, w, FSizes.StatusHeight);
    PaneSplitter->setGeometry(0, toolHeight, w, qMax(0, h - toolHeight - FSizes.StatusHeight));
}

void TBrenlowMainForm::layOutItemPanel()
{
    const TLayoutSizes &s = FSizes;
    const auto rows = recordRows();
    if (s.RowTops.size() != qsizetype(rows.size()))
        return; // not measured yet
    const int paneWidth = ItemPanel->width();
    ReadButton->setGeometry(paneWidth - RightMargin - s.ReadButtonSize.width(),
                            s.FirstRowTop - ReadButtonGap - s.ReadButtonSize.height(), s.ReadButtonSize.width(),
                            s.ReadButtonSize.height());
    auto leftOf = [&](const TRecordRow &row) {
        switch (row.Column) {
        case TColumn::First: return s.FirstColumn;
        case TColumn::Second: return s.SecondColumn;
        case TColumn::Right: break;
        }
        return paneWidth - RightMargin - s.FixedWidth;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRecordRow &row = rows[i];
        QWidget *editor = recordEditor(row);
        const int top = s.RowTops[qsizetype(i)];
        const int left = leftOf(row);
        // A stretching editor reaches to the editor beside it, or to the right margin.
        const bool lineGoesOn = i + 1 < rows.size() && rows[i + 1].Column != TColumn::First;
        const int right = lineGoesOn ? leftOf(rows[i + 1]) - ColumnGap : paneWidth - RightMargin;
        const int width = row.fixed() ? s.FixedWidth : qMax(0, right - left);
        editor->setGeometry(left, top, width, isCheckBox(editor) ? s.CheckHeight : s.EditorHeight);
        // The label stands in the box at the left of its editor's line.
        if (QLabel *label = FRowLabels.value(qsizetype(i)))
            label->setGeometry(LabelLeft, top + s.LabelDrop, s.LabelWidth, s.LabelHeight);
    }
}

void TBrenlowMainForm::ToolPanelResize()
{
    const TLayoutSizes &s = FSizes;
    const int w = ToolPanel->contentsRect().width();
    if (w < s.ToolOneRowNeed) {
        // Too narrow for one row (a large font on a small screen): the record buttons
        // take the first row, the commands the second, each caption whole.
        const int secondTop = ButtonTop + s.ButtonHeight + ButtonTop;
        DBNavigator->setGeometry(2, ButtonTop, qMax(s.NavigatorNeed, w - 4), s.ButtonHeight);
        FontButton->setGeometry(w - s.CommandNeed - 2, secondTop, s.CommandNeed, s.ButtonHeight);
        OptsButton->setGeometry(FontButton->x() - s.CommandNeed - 2, secondTop, s.CommandNeed, s.ButtonHeight);
        HelpButton->setGeometry(OptsButton->x() - s.CommandNeed - 2, secondTop, s.CommandNeed, s.ButtonHeight);
        SendButton->setGeometry(2, secondTop, qMax(s.SendNeed, HelpButton->x() - 4), s.ButtonHeight);
        return;
    }
    // The navigator takes 43 % and each of the three right-hand buttons 12.5 % of the
    // width less 12; the Send button fills the space between. A font whose captions need
    // more takes it from the navigator first, then from the three buttons.
    int navigatorWidth = qMax(s.NavigatorNeed, (w - 12) * 430 / 1000);
    int f = qMax(s.CommandNeed, (w - 12) * 125 / 1000);
    const int sendRoom = w - 2 - navigatorWidth - 2 - 2 - 3 * (f + 2);
    if (sendRoom < s.SendNeed) {
        int lacking = s.SendNeed - sendRoom;
        const int fromNavigator = qMin(lacking, qMax(0, navigatorWidth - s.NavigatorNeed));
        navigatorWidth -= fromNavigator;
        lacking -= fromNavigator;
        f -= qMin((lacking + 2) / 3, qMax(0, f - s.CommandNeed));
    }
    DBNavigator->setGeometry(2, ButtonTop, navigatorWidth, s.ButtonHeight);
    FontButton->setGeometry(w - f - 2, ButtonTop, f, s.ButtonHeight);
    OptsButton->setGeometry(FontButton->x() - f - 2, ButtonTop, f, s.ButtonHeight);
    HelpButton->setGeometry(OptsButton->x() - f - 2, ButtonTop, f, s.ButtonHeight);
    const int sendLeft = DBNavigator->x() + DBNavigator->width() + 2;
    SendButton->setGeometry(sendLeft, ButtonTop, HelpButton->x() - sendLeft - 2, s.ButtonHeight);
}

void TBrenlowMainForm::ListPanelResize()
{
    const TLayoutSizes &s = FSizes;
    const int w = ListPanel->width();
    const int h = ListPanel->height();
    const int captionWidth = qMax(1, w - ListMargin - CaptionRightGap);
    NewspaperLabel->setGeometry(ListMargin, CaptionTop, captionWidth, NewspaperLabel->heightForWidth(captionWidth));
    const int issueTop = issueTopBelow(NewspaperLabel, w);
    const int gridTop = gridTopBelow(issueTop, s.EditorHeight);
    NewspaperEdit->setGeometry(ListMargin, issueTop, s.CodeWidth, s.EditorHeight);
    // The date editor follows the pane's right edge but never grows past its width.
    IssuePicker->setGeometry(s.IssueLeft, issueTop, qMin(s.IssueWidth, qMax(0, w - ListMargin - s.IssueLeft)),
                             s.EditorHeight);
    RecordList->setGeometry(ListMargin, gridTop, qMax(0, w - 2 * ListMargin), qMax(0, h - gridTop - ListBottomMargin));
    if (RecordList->model() && RecordList->model()->columnCount() > 0)
        RecordList->setColumnWidth(0, RecordList->viewport()->width());
}

bool TBrenlowMainForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == ToolPanel && type == QEvent::Resize)
        ToolPanelResize();
    else if (watched == ListPanel && type == QEvent::Resize)
        ListPanelResize();
    else if (watched == ItemPanel && type == QEvent::Resize)
        layOutItemPanel();
    else if (watched == NoticePane && (type == QEvent::Show || type == QEvent::Hide))
        // Hidden with the window (minimized) the pane still stands open in it.
        noticePaneShown(NoticePane->isVisibleTo(this));
    else if (watched == this && type == QEvent::ScreenChangeInternal)
        fitToScreen();
    else if (watched == this && type == QEvent::Show)
        // Once the window stands on the screen with its frame, after the show has
        // placed it.
        QMetaObject::invokeMethod(this, [this] { fitToScreen(); }, Qt::QueuedConnection);
    else if (watched->isWidgetType() && (type == QEvent::Enter || type == QEvent::Leave || type == QEvent::Hide)) {
        auto *widget = static_cast<QWidget *>(watched);
        if (widget == this) {
            if (type == QEvent::Leave)
                showHint(QString());
        } else if (widget->window() == this) {
            if (type == QEvent::Enter) {
                showHint(hintAt(widget), widget);
            } else if (FHintSource && (widget == FHintSource || widget->isAncestorOf(FHintSource))) {
                // Leaving the control, or the control going from the screen under the
                // pointer, takes its hint away. Leaving a part of a compound control (the
                // date editor's calendar button, a record button) shows the hint of the
                // control around it, where the pointer now is.
                QWidget *around = widget->parentWidget();
                const bool stillInside = type == QEvent::Leave && around && around != this && around->underMouse();
                if (stillInside)
                    showHint(hintAt(around), around);
                else
                    showHint(QString());
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
