// The main window's controls and how they are laid out again when the window is resized.
// The record pane and the toolbar are placed by hand, to the pixel, because the indexers'
// habits and the help page's pictures depend on where each editor stands. Every size is
// the designed one at the designed font; a larger font widens and heightens what its text
// needs, measured from the font (measureLayout), and the window's minimum size follows.

#include "ui/window/MainForm.h"

#include "store/MainData.h"
#include "store/record/NoticeCodes.h"
#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/window/DrawnIcons.h"
#include "ui/window/Navigator.h"
#include "ui/editors/PromptEdit.h"
#include "ui/window/RecordList.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>

#include <algorithm>

namespace {

constexpr int DesignedClientWidth = 604;
constexpr int DesignedClientHeight = 471;
constexpr int DesignedListWidth = 175;
constexpr int SplitterWidth = 2;
constexpr int ButtonTop = 2;

// Record pane: the first row's top, the left edge of the box in which each row's label
// is right-aligned, the gaps between the label box and the first column and between the
// columns, and the distance a stretching editor keeps from the pane's right edge.
constexpr int FirstRowTop = 20;
constexpr int LabelLeft = -1;
constexpr int LabelGap = 7;
constexpr int ColumnGap = 8;
constexpr int RightMargin = 9;
constexpr int DesignedItemWidth = DesignedClientWidth - DesignedListWidth - SplitterWidth;
constexpr int DesignedItemMinWidth = 339;
constexpr int RowCount = 11; // the rows of editors; the two check boxes follow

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
const QString WidestDate = QStringLiteral("88/88/8888");
const QString WidestAge = QStringLiteral("888");
const QString WidestRange = QStringLiteral("8888-8888");

enum class TAnchor { Stretch, Fixed, Right };

struct TItemPlace
{
    QWidget *Editor;
    int Left;
    int Top;
    int Width;    // as designed, or the fixed width
    int RightGap; // a stretching editor's distance from the pane's right edge
    int Height;
    TAnchor Anchor;
};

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

// The width a text editor needs to show `text` whole: what its size hint adds to the
// seventeen "x" it is measured for (frame, margins, its buttons inside), plus the text and
// the cursor.
int lineEditNeed(const QLineEdit *edit, const QStringList &texts)
{
    const QFontMetrics metrics = edit->fontMetrics();
    const int overhead = edit->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    int widest = 0;
    for (const QString &text : texts)
        widest = qMax(widest, metrics.horizontalAdvance(text));
    return overhead + widest + 2;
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

void TBrenlowMainForm::buildControls()
{
    setObjectName(QStringLiteral("BrenlowMainForm"));
    setWindowTitle(QStringLiteral("Brenlow Indexer 7"));
    setWindowIcon(DrawnIcons::index());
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
    StatusNote = new QLabel(StatusBar);
    StatusNote->setObjectName(QStringLiteral("StatusNote"));
    // A long hint takes the room it needs; the status line beside it gives way meanwhile,
    // and a long status (a fault with its reason and remedy) takes more lines rather
    // than be cut off.
    StatusNote->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusNote->setWordWrap(true);
    StatusBar->addWidget(StatusNote, 1);

    PaneSplitter = new QSplitter(Qt::Horizontal, this);
    PaneSplitter->setObjectName(QStringLiteral("PaneSplitter"));
    PaneSplitter->setHandleWidth(SplitterWidth);
    PaneSplitter->setChildrenCollapsible(false);
    PaneSplitter->setOpaqueResize(true);

    buildListPanel();
    buildItemPanel();

    PaneSplitter->addWidget(ListPanel);
    PaneSplitter->addWidget(ItemPanel);
    // The record pane takes what the window gains or loses; the list keeps its width.
    PaneSplitter->setStretchFactor(0, 0);
    PaneSplitter->setStretchFactor(1, 1);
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

TPromptEdit *TBrenlowMainForm::addTextEdit(const QString &name, const QString &hint, const QString &prompt)
{
    auto *edit = new TPromptEdit(ItemPanel);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setPrompt(prompt);
    return edit;
}

TCodeCombo *TBrenlowMainForm::addCombo(const QString &name, const QString &hint, const NoticeCodes::TCodeTable &table)
{
    auto *combo = new TCodeCombo(ItemPanel);
    combo->setObjectName(name);
    combo->setToolTip(hint);
    combo->setTable(table);
    return combo;
}

QLabel *TBrenlowMainForm::addItemLabel(const QString &name, const QString &caption, QWidget *target)
{
    // Placed beside its editor by layOutItemPanel.
    auto *label = new QLabel(caption, ItemPanel);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setBuddy(target);
    return label;
}

void TBrenlowMainForm::buildItemPanel()
{
    ItemPanel = new QWidget(this); // as the list pane
    ItemPanel->setObjectName(QStringLiteral("ItemPanel"));
    ItemPanel->setMinimumWidth(FSizes.ItemMinWidth);
    ItemPanel->installEventFilter(this);

    const QString namePrompt = QStringLiteral("SURNAME, First Names");
    const QString placePrompt = QStringLiteral("Location name");
    const QString datePrompt = QStringLiteral("dd/mm/yyyy");

    FullNameEdit = addTextEdit(QStringLiteral("FullNameEdit"), QStringLiteral("Name in \"SURNAME, First Names\" format; Ctrl+D copies details"), namePrompt);
    DatePicker = new TDateEdit(ItemPanel);
    DatePicker->setObjectName(QStringLiteral("DatePicker"));
    DatePicker->setToolTip(QStringLiteral("Date of death, service or publication"));
    DatePicker->setPrompt(datePrompt);
    DateCombo = addCombo(QStringLiteral("DateCombo"), QStringLiteral("Type of date being recorded"), NoticeCodes::DateType);
    AtLocnEdit = addTextEdit(QStringLiteral("AtLocnEdit"), QStringLiteral("\"At\" location"), placePrompt);
    LateOfLocnEdit = addTextEdit(QStringLiteral("LateOfLocnEdit"), QStringLiteral("\"Late of\" location"), placePrompt);
    FormerlyLocnEdit = addTextEdit(QStringLiteral("FormerlyLocnEdit"), QStringLiteral("\"Formerly of\" location"), placePrompt);
    BirthDateEdit = addTextEdit(QStringLiteral("BirthDateEdit"), QStringLiteral("Date of birth, to the year, month or day"), datePrompt);
    BirthLocnEdit = addTextEdit(QStringLiteral("BirthLocnEdit"), QStringLiteral("Place of birth"), placePrompt);
    AgeEdit = addTextEdit(QStringLiteral("AgeEdit"), QStringLiteral("Age at death"), QString());
    AgeCombo = addCombo(QStringLiteral("AgeCombo"), QStringLiteral("Age unit of measure"), NoticeCodes::AgeType);
    NoticeTypeCombo = addCombo(QStringLiteral("NoticeTypeCombo"), QStringLiteral("Type of notice in the newspaper"),
                               NoticeCodes::NoticeType);
    ObitRangeEdit = addTextEdit(QStringLiteral("ObitRangeEdit"), QStringLiteral("Obituary year range in \"YYYY-YYYY\" format"),
                                QStringLiteral("YYYY-YYYY"));
    ObitRangeEdit->hide();
    PrevName1Edit = addTextEdit(QStringLiteral("PrevName1Edit"), QStringLiteral("Previous or maiden name"), namePrompt);
    PrevName2Edit = addTextEdit(QStringLiteral("PrevName2Edit"), QStringLiteral("Previous or maiden name 2"), namePrompt);
    PrevName3Edit = addTextEdit(QStringLiteral("PrevName3Edit"), QStringLiteral("Previous or maiden name 3"), namePrompt);
    NewNoticeBox = new QCheckBox(QStringLiteral("New notice today"), ItemPanel);
    NewNoticeBox->setObjectName(QStringLiteral("NewNoticeBox"));
    NewNoticeBox->setToolTip(QStringLiteral("Is this the first notice for this death?"));
    NewNoticeBox->hide();
    ToBeCheckedBox = new QCheckBox(QStringLiteral("To be checked - notice partially illegible"), ItemPanel);
    ToBeCheckedBox->setObjectName(QStringLiteral("ToBeCheckedBox"));
    ToBeCheckedBox->setToolTip(
        QStringLiteral("Is this notice partly illegible such as to require further checking? "));

    addItemLabel(QStringLiteral("FullNameLabel"), QStringLiteral("&Name:"), FullNameEdit);
    addItemLabel(QStringLiteral("DateLabel"), QStringLiteral("&Date:"), DatePicker);
    addItemLabel(QStringLiteral("AtLocnLabel"), QStringLiteral("&At:"), AtLocnEdit);
    addItemLabel(QStringLiteral("LateOfLocnLabel"), QStringLiteral("&Late of:"), LateOfLocnEdit);
    addItemLabel(QStringLiteral("FormerlyLocnLabel"), QStringLiteral("&Formerly of:"), FormerlyLocnEdit);
    addItemLabel(QStringLiteral("BirthDateLabel"), QStringLiteral("&Birth date/at"), BirthDateEdit);
    addItemLabel(QStringLiteral("AgeLabel"), QStringLiteral("A&ge:"), AgeEdit);
    addItemLabel(QStringLiteral("NoticeTypeLabel"), QStringLiteral("Notice &type:"), NoticeTypeCombo);
    addItemLabel(QStringLiteral("PrevName1Label"), QStringLiteral("Prev name &1:"), PrevName1Edit);
    addItemLabel(QStringLiteral("PrevName2Label"), QStringLiteral("Prev name &2:"), PrevName2Edit);
    addItemLabel(QStringLiteral("PrevName3Label"), QStringLiteral("Prev name &3:"), PrevName3Edit);
}

void TBrenlowMainForm::setTabOrder()
{
    // The issue selector and list first, then the record in reading order, then the toolbar.
    const QList<QWidget *> order = {
        NewspaperEdit, IssuePicker, RecordList,
        FullNameEdit, DatePicker, DateCombo, AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit,
        BirthDateEdit, BirthLocnEdit, AgeEdit, AgeCombo, NoticeTypeCombo, ObitRangeEdit,
        PrevName1Edit, PrevName2Edit, PrevName3Edit, NewNoticeBox, ToBeCheckedBox,
        DBNavigator, SendButton, HelpButton, OptsButton, FontButton,
    };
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
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{FullNameEdit, DatePicker, NewspaperEdit})
        s.EditorHeight = qMax(s.EditorHeight, edit->minimumSizeHint().height());
    const int comboFrame = DateCombo->style()->pixelMetric(QStyle::PM_ComboBoxFrameWidth, nullptr, DateCombo);
    s.EditorHeight = qMax(s.EditorHeight, metrics.height() + 2 * comboFrame + 2);
    for (QCheckBox *box : {NewNoticeBox, ToBeCheckedBox})
        s.CheckHeight = qMax(s.CheckHeight, box->sizeHint().height());

    // Issue pane: the caption above the code and date editors, the record list below.
    // The caption takes a second line rather than a wider pane when the pane is too
    // narrow for it, so a large font does not push the window past the screen's width.
    s.CodeWidth = qMax(s.CodeWidth, lineEditNeed(NewspaperEdit, {QStringLiteral("WW")}));
    s.IssueLeft = ListMargin + s.CodeWidth + ListMargin;
    s.IssueWidth = qMax(s.IssueWidth, lineEditNeed(IssuePicker, {WidestDate, IssuePicker->prompt()}));
    int longestWord = 0;
    const QStringList words = shownCaption(NewspaperLabel->text()).split(QLatin1Char(' '));
    for (const QString &word : words)
        longestWord = qMax(longestWord, NewspaperLabel->fontMetrics().horizontalAdvance(word));
    s.ListMinWidth = std::max({s.ListMinWidth, ListMargin + longestWord + CaptionRightGap,
                               s.IssueLeft + s.IssueWidth + ListMargin});
    // The editors' top and the list's top below the caption at its tallest, in the
    // narrowest pane; ListPanelResize places them below the caption as it stands.
    s.IssueTop = issueTopBelow(NewspaperLabel, s.ListMinWidth);
    s.GridTop = gridTopBelow(s.IssueTop, s.EditorHeight);

    // Record pane: the rows, the label box, the fixed editors' width and the columns.
    s.RowPitch = qMax(s.RowPitch, s.EditorHeight + 11);
    const int lastRowTop = FirstRowTop + (RowCount - 1) * s.RowPitch;
    s.CheckTops[0] = lastRowTop + qMax(30, s.EditorHeight + 9);
    s.CheckTops[1] = s.CheckTops[0] + qMax(24, s.CheckHeight + 3);
    s.ItemMinHeight = qMax(s.ItemMinHeight, s.CheckTops[1] + s.CheckHeight + 5);
    const auto labels = ItemPanel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (const QLabel *label : labels)
        s.LabelWidth = qMax(s.LabelWidth, captionWidth(label, label->text()) + 2);
    s.LabelHeight = qMax(s.LabelHeight, metrics.height());
    s.LabelDrop = qBound(0, s.EditorHeight - s.LabelHeight, 3);
    s.FirstColumn = LabelLeft + s.LabelWidth + LabelGap;
    s.FixedWidth = std::max({s.FixedWidth, lineEditNeed(DatePicker, {WidestDate, DatePicker->prompt()}),
                         lineEditNeed(BirthDateEdit, {WidestDate, BirthDateEdit->prompt()}),
                         lineEditNeed(AgeEdit, {WidestAge}),
                         lineEditNeed(ObitRangeEdit, {WidestRange, ObitRangeEdit->prompt()})});
    s.SecondColumn = s.FirstColumn + s.FixedWidth + ColumnGap;
    int firstNeed = 0;
    for (TPromptEdit *edit : {FullNameEdit, AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit, PrevName1Edit})
        firstNeed = qMax(firstNeed, lineEditNeed(edit, {edit->prompt()}));
    for (QCheckBox *box : {NewNoticeBox, ToBeCheckedBox})
        firstNeed = qMax(firstNeed, box->sizeHint().width());
    const int secondNeed = std::max({DateCombo->sizeHint().width(), AgeCombo->sizeHint().width(),
                                 lineEditNeed(BirthLocnEdit, {BirthLocnEdit->prompt()})});
    // The pane's width in a window of the designed size, and its narrowest, grow by what
    // the font needs beyond the design.
    s.ItemWidth = std::max({s.ItemWidth, s.FirstColumn + firstNeed + RightMargin,
                        s.SecondColumn + secondNeed + RightMargin,
                        s.FirstColumn + NoticeTypeCombo->sizeHint().width() + ColumnGap + s.FixedWidth + RightMargin});
    s.ItemMinWidth = DesignedItemMinWidth + (s.ItemWidth - DesignedItemWidth);

    FSizes = s;

    // The window: both panes as designed, a toolbar that shows every caption, and a
    // status bar wide enough for the longest hint.
    int longestHint = 0;
    const auto controls = findChildren<QWidget *>();
    for (const QWidget *control : controls)
        longestHint = qMax(longestHint, metrics.horizontalAdvance(control->toolTip()));
    const int toolbarNeed = s.NavigatorNeed + s.SendNeed + 3 * s.CommandNeed + 12;
    const int minWidth = std::max({DesignedClientWidth, s.ListMinWidth + SplitterWidth + s.ItemWidth, toolbarNeed,
                               longestHint + 12});
    const int listMinHeight = s.GridTop + 5 * (metrics.height() + 4) + ListBottomMargin;
    const int minHeight = qMax(DesignedClientHeight,
                               s.ToolHeight + s.StatusHeight + qMax(s.ItemMinHeight, listMinHeight));
    ListPanel->setMinimumWidth(s.ListMinWidth);
    ItemPanel->setMinimumWidth(s.ItemMinWidth);
    setMinimumSize(minWidth, minHeight);
}

void TBrenlowMainForm::layOutWindow()
{
    const int w = width();
    const int h = height();
    ToolPanel->setGeometry(0, 0, w, FSizes.ToolHeight);
    StatusBar->setGeometry(0, h - FSizes.StatusHeight, w, FSizes.StatusHeight);
    PaneSplitter->setGeometry(0, FSizes.ToolHeight, w, qMax(0, h - FSizes.ToolHeight - FSizes.StatusHeight));
}

void TBrenlowMainForm::layOutItemPanel()
{
    const TLayoutSizes &s = FSizes;
    const int paneWidth = ItemPanel->width();
    const int h = s.EditorHeight;
    auto row = [&s](int index) { return FirstRowTop + index * s.RowPitch; };
    const int fullWidth = DesignedItemWidth - RightMargin - s.FirstColumn;
    const int secondWidth = DesignedItemWidth - RightMargin - s.SecondColumn;
    // The notice type leaves room at its right for the obituary range.
    const int noticeGap = ColumnGap + s.FixedWidth + RightMargin;
    const TItemPlace places[] = {
        {FullNameEdit, s.FirstColumn, row(0), fullWidth, RightMargin, h, TAnchor::Stretch},
        {DatePicker, s.FirstColumn, row(1), s.FixedWidth, 0, h, TAnchor::Fixed},
        {DateCombo, s.SecondColumn, row(1), secondWidth, RightMargin, h, TAnchor::Stretch},
        {AtLocnEdit, s.FirstColumn, row(2), fullWidth, RightMargin, h, TAnchor::Stretch},
        {LateOfLocnEdit, s.FirstColumn, row(3), fullWidth, RightMargin, h, TAnchor::Stretch},
        {FormerlyLocnEdit, s.FirstColumn, row(4), fullWidth, RightMargin, h, TAnchor::Stretch},
        {BirthDateEdit, s.FirstColumn, row(5), s.FixedWidth, 0, h, TAnchor::Fixed},
        {BirthLocnEdit, s.SecondColumn, row(5), secondWidth, RightMargin, h, TAnchor::Stretch},
        {AgeEdit, s.FirstColumn, row(6), s.FixedWidth, 0, h, TAnchor::Fixed},
        {AgeCombo, s.SecondColumn, row(6), secondWidth, RightMargin, h, TAnchor::Stretch},
        {NoticeTypeCombo, s.FirstColumn, row(7), 0, noticeGap, h, TAnchor::Stretch},
        {ObitRangeEdit, 0, row(7), s.FixedWidth, RightMargin, h, TAnchor::Right},
        {PrevName1Edit, s.FirstColumn, row(8), fullWidth, RightMargin, h, TAnchor::Stretch},
        {PrevName2Edit, s.FirstColumn, row(9), fullWidth, RightMargin, h, TAnchor::Stretch},
        {PrevName3Edit, s.FirstColumn, row(10), fullWidth, RightMargin, h, TAnchor::Stretch},
        {NewNoticeBox, s.FirstColumn, s.CheckTops[0], fullWidth, RightMargin, s.CheckHeight, TAnchor::Stretch},
        {ToBeCheckedBox, s.FirstColumn, s.CheckTops[1], fullWidth, RightMargin, s.CheckHeight, TAnchor::Stretch},
    };
    for (const TItemPlace &p : places) {
        switch (p.Anchor) {
        case TAnchor::Stretch:
            p.Editor->setGeometry(p.Left, p.Top, qMax(0, paneWidth - p.RightGap - p.Left), p.Height);
            break;
        case TAnchor::Fixed:
            p.Editor->setGeometry(p.Left, p.Top, p.Width, p.Height);
            break;
        case TAnchor::Right:
            p.Editor->setGeometry(paneWidth - p.RightGap - p.Width, p.Top, p.Width, p.Height);
            break;
        }
    }
    // Each label stands in the box at the left of its editor's row.
    const auto labels = ItemPanel->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *label : labels)
        if (QWidget *target = label->buddy())
            label->setGeometry(LabelLeft, target->y() + s.LabelDrop, s.LabelWidth, s.LabelHeight);
}

void TBrenlowMainForm::ToolPanelResize()
{
    const TLayoutSizes &s = FSizes;
    const int w = ToolPanel->contentsRect().width();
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

QString TBrenlowMainForm::hintAt(QWidget *widget) const
{
    // A part of a compound control (the date editor's text, a navigator button without a
    // hint of its own) shows the hint of the control it belongs to.
    for (QWidget *w = widget; w && w != this; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    return QString();
}

void TBrenlowMainForm::showHint(const QString &hint, QWidget *source)
{
    FHintSource = hint.isEmpty() ? nullptr : source;
    // The hint panel keeps its designed width unless the hint needs more; then it takes
    // what the whole hint needs, up to the status bar's width.
    const QMargins margins = StatusHint->contentsMargins();
    const int need = StatusHint->fontMetrics().horizontalAdvance(hint) + margins.left() + margins.right() + 2;
    const int room = qMax(FSizes.HintWidth, StatusBar->contentsRect().width() - 8);
    StatusHint->setFixedWidth(qBound(FSizes.HintWidth, need, room));
    StatusHint->setText(hint);
}

void TBrenlowMainForm::showStatus(const QString &message)
{
    StatusNote->setText(message);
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
