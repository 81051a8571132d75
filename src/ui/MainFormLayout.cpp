// The main window's controls and how they are laid out again when the window is resized.
// The record pane and the toolbar are placed by hand, to the pixel, because the indexers'
// habits and the help page's pictures depend on where each editor stands.

#include "ui/MainForm.h"

#include "store/MainData.h"
#include "store/NoticeCodes.h"
#include "ui/CodeCombo.h"
#include "ui/DateEdit.h"
#include "ui/DrawnIcons.h"
#include "ui/Navigator.h"
#include "ui/PromptEdit.h"
#include "ui/RecordList.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>

namespace {

// The window's starting size and also its minimum size. The splitter's first sizes and the record
// pane's designed width are both worked out from the width.
constexpr int DesignedClientWidth = 604;
constexpr int DesignedClientHeight = 471;
// layOutWindow gives the splitter what is left between the tool panel and the status bar. At the
// designed height that is 471 - 32 - 19 = 420 pixels.
constexpr int ToolPanelHeight = 32;
constexpr int StatusBarHeight = 19;
// The hint panel keeps this fixed width. The note panel beside it takes whatever width is left.
constexpr int StatusPanelWidth = 300;
// The designed and minimum list widths are equal, so the list pane starts at its minimum and the
// splitter can only widen it.
constexpr int DesignedListWidth = 175;
constexpr int MinListWidth = 175;
// With the list at 175 and the handle at 2, the window's client area must be at least 175 + 2 +
// 339 = 516 wide before the splitter has to squeeze a pane.
constexpr int MinItemWidth = 339;
constexpr int SplitterWidth = 2;
constexpr int ButtonTop = 2;
constexpr int ButtonHeight = 26;
constexpr int EditorHeight = 21;

// Record pane: the two columns of editors, the pane's designed width (a stretching editor
// keeps the distance from the pane's right edge that it has there, mostly 9), and the box
// in which each row's label is right-aligned.
constexpr int FirstColumn = 104;
// The second editor of a shared row starts here. A fixed editor in the first column ends at 104 +
// 119 = 223, which leaves an 8-pixel gap.
constexpr int SecondColumn = 231;
// The designed record pane is 604 - 175 - 2 = 427 wide. A full-width editor at 104 that is 314
// wide therefore ends 9 pixels from the pane's right edge.
constexpr int DesignedItemWidth = DesignedClientWidth - DesignedListWidth - SplitterWidth;
// Labels span -1 to 97 and are right-aligned, so every label's text ends 7 pixels before the first
// column at 104.
constexpr int LabelLeft = -1;
constexpr int LabelWidth = 98;
// A label starts 3 pixels below its editor and is 3 pixels shorter, so both end at the same bottom
// edge.
constexpr int LabelDrop = 3;

// Stretch keeps the designed left edge and right margin. Fixed keeps the designed left edge and
// width. Right keeps the designed right margin and width, so the editor slides with the pane's
// right edge.
enum class TAnchor { Stretch, Fixed, Right };

// One editor's place in the 427-pixel designed pane. layOutItemPanel turns it into a real geometry
// for the current pane width.
struct TItemPlace
{
    QWidget *Editor;
    int Left;
    int Top;
    int Width;
    int Height;
    TAnchor Anchor;
};

} // namespace

// Builds the tool panel, the status bar and both panes before the splitter takes the panes. The
// tab order and the first layout come last, because both need every widget to exist. The date
// editors get regional settings only when a data module is present.
void TBrenlowMainForm::buildControls()
{
    setObjectName(QStringLiteral("BrenlowMainForm"));
    setWindowTitle(QStringLiteral("Brenlow Indexer 7"));
    setWindowIcon(DrawnIcons::index());
    // The outer size is never less than 620 by 510, which leaves the designed client area.
    setMinimumSize(DesignedClientWidth, DesignedClientHeight);
    resize(DesignedClientWidth, DesignedClientHeight);
    // This Qt attribute shows tooltips even while the window is not the active one.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    buildToolPanel();

    // The status bar is placed by hand along the bottom edge by layOutWindow.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusHint = new QLabel(StatusBar1);
    StatusHint->setObjectName(QStringLiteral("StatusHint"));
    StatusHint->setFixedWidth(StatusPanelWidth);
    StatusBar1->addWidget(StatusHint);
    StatusNote = new QLabel(StatusBar1);
    StatusNote->setObjectName(QStringLiteral("StatusNote"));
    // Stretch factor 1 gives the note label all the width the fixed-width hint label leaves.
    StatusBar1->addWidget(StatusNote, 1);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(SplitterWidth);
    // Neither pane can be dragged down to nothing. Dragging stops at the panes' minimum widths of
    // 175 and 339.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);

    buildListPanel();
    buildItemPanel();

    Splitter1->addWidget(ListPanel);
    Splitter1->addWidget(ItemPanel);
    // The record pane takes what the window gains or loses; the list keeps its width.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    // Starts the panes at 175 and 427. The splitter fits these sizes to its real width once it has
    // one.
    Splitter1->setSizes({DesignedListWidth, DesignedClientWidth - DesignedListWidth - SplitterWidth});

    setTabOrder();
    // Places the tool panel, the splitter and the status bar for the size set by the resize call
    // above.
    layOutWindow();

    // The date editors read and show dates in the indexer's short date format.
    if (FSeams.DataModule) {
        IssuePicker->setRegional(FSeams.DataModule->Services().Regional);
        DatePicker->setRegional(FSeams.DataModule->Services().Regional);
    }
}

void TBrenlowMainForm::buildToolPanel()
{
    ToolPanel = new QWidget(this);
    ToolPanel->setObjectName(QStringLiteral("ToolPanel"));
    // A resize of the tool panel reaches eventFilter, which calls ToolPanelResize.
    ToolPanel->installEventFilter(this);

    // The record buttons; the navigator widget itself is put in place by the record
    // navigation code.
    DBNavigator = new TDBNavigator(ToolPanel);
    DBNavigator->setObjectName(QStringLiteral("DBNavigator"));

    // Every button starts at x 0 and 75 pixels wide. ToolPanelResize sets each one's real left
    // edge and width. Only the top and height given here last.
    auto button = [this](const QString &name, const QString &caption, const QString &hint, const QIcon &icon) {
        auto *b = new QPushButton(icon, caption, ToolPanel);
        b->setObjectName(name);
        b->setToolTip(hint);
        b->setAutoDefault(false);
        b->setGeometry(0, ButtonTop, 75, ButtonHeight);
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
    // 254 is the width ToolPanelResize works out for the designed 604-pixel panel.
    DBNavigator->setGeometry(2, ButtonTop, 254, ButtonHeight);
}

void TBrenlowMainForm::buildListPanel()
{
    // Made inside the window, which gives it the window's font at once; the splitter
    // then takes it over without the font changing on the way.
    ListPanel = new QWidget(this);
    ListPanel->setObjectName(QStringLiteral("ListPanel"));
    // With the event filter, each resize of this pane calls ListPanelResize.
    ListPanel->setMinimumWidth(MinListWidth);
    ListPanel->installEventFilter(this);

    NewspaperEdit = new TPromptEdit(ListPanel);
    NewspaperEdit->setObjectName(QStringLiteral("NewspaperEdit"));
    NewspaperEdit->setUpperCaseLetters(true);
    NewspaperEdit->setToolTip(QStringLiteral("Newspaper code"));
    // The code editor ends at 40, and the issue date editor starts 8 pixels later at 48.
    NewspaperEdit->setGeometry(8, 20, 32, EditorHeight);

    NewspaperLabel = new QLabel(QStringLiteral("Newspaper Code and Issue Date"), ListPanel);
    NewspaperLabel->setObjectName(QStringLiteral("NewspaperLabel"));
    NewspaperLabel->setBuddy(NewspaperEdit);
    // The caption sits above both editors in the pane's top row, and adjustSize fits it to its
    // text.
    NewspaperLabel->move(8, 4);
    NewspaperLabel->adjustSize();

    IssuePicker = new TDateEdit(ListPanel);
    IssuePicker->setObjectName(QStringLiteral("IssuePicker"));
    IssuePicker->setToolTip(QStringLiteral("Newspaper issue date"));
    // 119 is also the largest width ListPanelResize gives this editor.
    IssuePicker->setGeometry(48, 20, 119, EditorHeight);

    DBGrid1 = new TRecordList(ListPanel);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // There is no horizontal scroll bar because ListPanelResize stretches the first column to the
    // viewport's width.
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

TPromptEdit *TBrenlowMainForm::addTextEdit(const QString &name, const QString &hint, const QString &prompt)
{
    // ItemPanel must already exist. Position and size are left to layOutItemPanel.
    auto *edit = new TPromptEdit(ItemPanel);
    edit->setObjectName(name);
    edit->setToolTip(hint);
    edit->setPrompt(prompt);
    return edit;
}

TCodeCombo *TBrenlowMainForm::addCombo(const QString &name, const QString &hint, const NoticeCodes::TCodeTable &table)
{
    // Like addTextEdit, this needs ItemPanel to exist and leaves placement to layOutItemPanel.
    auto *combo = new TCodeCombo(ItemPanel);
    combo->setObjectName(name);
    combo->setToolTip(hint);
    combo->setTable(table);
    return combo;
}

QLabel *TBrenlowMainForm::addItemLabel(const QString &name, const QString &caption, int editorTop, QWidget *target)
{
    auto *label = new QLabel(caption, ItemPanel);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    label->setBuddy(target);
    // Labels are placed only here and never move on resize. An editor top of 20 gives the
    // rectangle (-1, 23, 98, 18).
    label->setGeometry(LabelLeft, editorTop + LabelDrop, LabelWidth, EditorHeight - LabelDrop);
    return label;
}

void TBrenlowMainForm::buildItemPanel()
{
    ItemPanel = new QWidget(this); // as the list pane
    ItemPanel->setObjectName(QStringLiteral("ItemPanel"));
    ItemPanel->setMinimumWidth(MinItemWidth);
    // Each resize of this pane runs layOutItemPanel, which places every editor.
    ItemPanel->installEventFilter(this);

    // Several editors share these prompt texts.
    const QString namePrompt = QStringLiteral("SURNAME, First Names");
    const QString placePrompt = QStringLiteral("Location name");
    const QString datePrompt = QStringLiteral("dd/mm/yyyy");

    FullNameEdit = addTextEdit(QStringLiteral("FullNameEdit"), QStringLiteral("Name in \"SURNAME, First Names\" format; Ctrl+D copies the details of a person already keyed"), namePrompt);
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
    // The age editor gets an empty prompt.
    AgeEdit = addTextEdit(QStringLiteral("AgeEdit"), QStringLiteral("Age at death"), QString());
    AgeCombo = addCombo(QStringLiteral("AgeCombo"), QStringLiteral("Age unit of measure"), NoticeCodes::AgeType);
    NoticeTypeCombo = addCombo(QStringLiteral("NoticeTypeCombo"), QStringLiteral("Type of notice in the newspaper"),
                               NoticeCodes::NoticeType);
    ObitRangeEdit = addTextEdit(QStringLiteral("ObitRangeEdit"), QStringLiteral("Obituary year range in \"YYYY-YYYY\" format"),
                                QStringLiteral("YYYY-YYYY"));
    // Hidden, but it still has a place in layOutItemPanel and in the tab order.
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

    // These tops must match the tops in layOutItemPanel's table, or labels and editors drift
    // apart. Rows are 32 pixels apart. Editors that share a row with a labelled editor get no
    // label of their own.
    addItemLabel(QStringLiteral("FullNameLabel"), QStringLiteral("&Name:"), 20, FullNameEdit);
    addItemLabel(QStringLiteral("DateLabel"), QStringLiteral("&Date:"), 52, DatePicker);
    addItemLabel(QStringLiteral("AtLocnLabel"), QStringLiteral("&At:"), 84, AtLocnEdit);
    addItemLabel(QStringLiteral("LateOfLocnLabel"), QStringLiteral("&Late of:"), 116, LateOfLocnEdit);
    addItemLabel(QStringLiteral("FormerlyLocnLabel"), QStringLiteral("&Formerly of:"), 148, FormerlyLocnEdit);
    addItemLabel(QStringLiteral("BirthDateLabel"), QStringLiteral("&Birth date/at"), 180, BirthDateEdit);
    addItemLabel(QStringLiteral("AgeLabel"), QStringLiteral("A&ge:"), 212, AgeEdit);
    addItemLabel(QStringLiteral("NoticeTypeLabel"), QStringLiteral("Notice &type:"), 244, NoticeTypeCombo);
    addItemLabel(QStringLiteral("PrevName1Label"), QStringLiteral("Prev name &1:"), 276, PrevName1Edit);
    addItemLabel(QStringLiteral("PrevName2Label"), QStringLiteral("Prev name &2:"), 308, PrevName2Edit);
    addItemLabel(QStringLiteral("PrevName3Label"), QStringLiteral("Prev name &3:"), 340, PrevName3Edit);
}

// The list holds 25 widgets, linked pairwise.
void TBrenlowMainForm::setTabOrder()
{
    // The issue selector and list first, then the record in reading order, then the toolbar.
    const QList<QWidget *> order = {
        NewspaperEdit, IssuePicker, DBGrid1,
        FullNameEdit, DatePicker, DateCombo, AtLocnEdit, LateOfLocnEdit, FormerlyLocnEdit,
        BirthDateEdit, BirthLocnEdit, AgeEdit, AgeCombo, NoticeTypeCombo, ObitRangeEdit,
        PrevName1Edit, PrevName2Edit, PrevName3Edit, NewNoticeBox, ToBeCheckedBox,
        DBNavigator, SendButton, HelpButton, OptsButton, FontButton,
    };
    // Links each widget to the one before it, 24 links in all. QWidget:: is written out because
    // this member's own name hides the static function.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

// Tool panel on top, status bar at the bottom, splitter in between. qMax keeps the splitter's
// height from going negative in a very short window. At 604 by 471 the splitter sits at y 32 and
// is 420 high.
void TBrenlowMainForm::layOutWindow()
{
    const int w = width();
    const int h = height();
    ToolPanel->setGeometry(0, 0, w, ToolPanelHeight);
    StatusBar1->setGeometry(0, h - StatusBarHeight, w, StatusBarHeight);
    Splitter1->setGeometry(0, ToolPanelHeight, w, qMax(0, h - ToolPanelHeight - StatusBarHeight));
}

void TBrenlowMainForm::layOutItemPanel()
{
    // All margins are measured against the designed pane width of 427, not the pane's current
    // width.
    const int paneWidth = ItemPanel->width();
    const TItemPlace places[] = {
        {FullNameEdit, FirstColumn, 20, 314, EditorHeight, TAnchor::Stretch},
        {DatePicker, FirstColumn, 52, 119, EditorHeight, TAnchor::Fixed},
        {DateCombo, SecondColumn, 52, 187, EditorHeight, TAnchor::Stretch},
        {AtLocnEdit, FirstColumn, 84, 314, EditorHeight, TAnchor::Stretch},
        {LateOfLocnEdit, FirstColumn, 116, 314, EditorHeight, TAnchor::Stretch},
        {FormerlyLocnEdit, FirstColumn, 148, 314, EditorHeight, TAnchor::Stretch},
        {BirthDateEdit, FirstColumn, 180, 119, EditorHeight, TAnchor::Fixed},
        {BirthLocnEdit, SecondColumn, 180, 187, EditorHeight, TAnchor::Stretch},
        {AgeEdit, FirstColumn, 212, 119, EditorHeight, TAnchor::Fixed},
        {AgeCombo, SecondColumn, 212, 187, EditorHeight, TAnchor::Stretch},
        {NoticeTypeCombo, FirstColumn, 244, 187, EditorHeight, TAnchor::Stretch},
        {ObitRangeEdit, 299, 244, 119, EditorHeight, TAnchor::Right},
        {PrevName1Edit, FirstColumn, 276, 314, EditorHeight, TAnchor::Stretch},
        {PrevName2Edit, FirstColumn, 308, 314, EditorHeight, TAnchor::Stretch},
        {PrevName3Edit, FirstColumn, 340, 314, EditorHeight, TAnchor::Stretch},
        {NewNoticeBox, FirstColumn, 370, 314, EditorHeight, TAnchor::Stretch},
        {ToBeCheckedBox, FirstColumn, 394, 314, EditorHeight, TAnchor::Stretch},
    };
    // NoticeTypeCombo gets a right margin of 427 - 104 - 187 = 136. It stretches, but it always
    // leaves room for ObitRangeEdit beside it.
    for (const TItemPlace &p : places) {
        // For FullNameEdit, the margin is 427 - 104 - 314 = 9.
        const int rightMargin = DesignedItemWidth - p.Left - p.Width;
        switch (p.Anchor) {
        case TAnchor::Stretch:
            // In a 500-pixel pane FullNameEdit becomes 500 - 9 - 104 = 387 wide. At the 339
            // minimum it becomes 226. qMax only matters below that.
            p.Editor->setGeometry(p.Left, p.Top, qMax(0, paneWidth - rightMargin - p.Left), p.Height);
            break;
        case TAnchor::Fixed:
            // Fixed editors ignore the margin computed above.
            p.Editor->setGeometry(p.Left, p.Top, p.Width, p.Height);
            break;
        case TAnchor::Right:
            // ObitRangeEdit's margin is 427 - 299 - 119 = 9. In a 500-pixel pane it starts at 372,
            // 8 pixels after NoticeTypeCombo ends at 364.
            p.Editor->setGeometry(paneWidth - rightMargin - p.Width, p.Top, p.Width, p.Height);
            break;
        }
    }
}

// Shares the width left after six 2-pixel gaps. The navigator gets 43%, the three right-hand
// buttons 12.5% each, and the Send button takes the rest. Each button's place is read from the one
// placed before it, so the order of these steps matters.
void TBrenlowMainForm::ToolPanelResize()
{
    // At w = 604: 592 × 430 / 1000 gives a navigator 254 wide. 592 × 125 / 1000 gives buttons 74
    // wide at x 528, 452 and 376. Send starts at 258 and is 116 wide, and integer truncation adds
    // its spare pixels to Send.
    const int w = ToolPanel->contentsRect().width();
    const int navigatorWidth = (w - 12) * 430 / 1000;
    // Keeps the top and height set when the toolbar was built.
    DBNavigator->setGeometry(2, DBNavigator->y(), navigatorWidth, DBNavigator->height());
    const int f = (w - 12) * 125 / 1000;
    FontButton->setGeometry(w - f - 2, FontButton->y(), f, FontButton->height());
    OptsButton->setGeometry(FontButton->x() - f - 2, OptsButton->y(), f, OptsButton->height());
    HelpButton->setGeometry(OptsButton->x() - f - 2, HelpButton->y(), f, HelpButton->height());
    const int sendLeft = DBNavigator->x() + DBNavigator->width() + 2;
    SendButton->setGeometry(sendLeft, SendButton->y(), HelpButton->x() - sendLeft - 2, SendButton->height());
}

void TBrenlowMainForm::ListPanelResize()
{
    // At the 175-pixel minimum the date editor is exactly 175 - 56 = 119 wide. It gets narrower
    // only if the pane is squeezed below its minimum.
    const int w = ListPanel->width();
    const int h = ListPanel->height();
    // The date editor follows the pane's right edge but never grows past its designed width.
    IssuePicker->setGeometry(48, 20, qMin(119, qMax(0, w - 8 - 48)), EditorHeight);
    // The list is inset 8 pixels at the sides and 9 at the bottom, below the selector row. A 175
    // by 420 pane gives a 159 by 359 list.
    DBGrid1->setGeometry(8, 52, qMax(0, w - 16), qMax(0, h - 52 - 9));
    // The column width is set only when a model with at least one column is attached.
    if (DBGrid1->model() && DBGrid1->model()->columnCount() > 0)
        DBGrid1->setColumnWidth(0, DBGrid1->viewport()->width());
}

// Returns the first non-empty tooltip found walking up from the widget. The walk stops at this
// form. A null widget, or the form itself, gives an empty string.
QString TBrenlowMainForm::hintAt(QWidget *widget) const
{
    // A part of a compound control (the date editor's text, a navigator button without a
    // hint of its own) shows the hint of the control it belongs to.
    for (QWidget *w = widget; w && w != this; w = w->parentWidget())
        if (!w->toolTip().isEmpty())
            return w->toolTip();
    return QString();
}

void TBrenlowMainForm::showHint(const QString &hint)
{
    // Writes to the fixed-width left panel of the status bar.
    StatusHint->setText(hint);
}

void TBrenlowMainForm::showStatus(const QString &message)
{
    // Writes to the stretching right panel of the status bar.
    StatusNote->setText(message);
}

// Resizes of the three panels drive their layouts. Enter and Leave on any watched widget update
// the hint panel.
bool TBrenlowMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ToolPanel && event->type() == QEvent::Resize)
        ToolPanelResize();
    else if (watched == ListPanel && event->type() == QEvent::Resize)
        ListPanelResize();
    else if (watched == ItemPanel && event->type() == QEvent::Resize)
        layOutItemPanel();
    else if (watched->isWidgetType() && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        auto *widget = static_cast<QWidget *>(watched);
        // Widgets in other windows are ignored. A widget other than the form inside it always has
        // a parent, so hintAt gets a real widget. For a direct child, that parent is the form,
        // which gives an empty hint.
        if (widget->window() == this && widget != this) {
            // Entering a control shows its hint; leaving it shows the hint of the control
            // the pointer is now over, which is the one around it.
            showHint(event->type() == QEvent::Enter ? hintAt(widget) : hintAt(widget->parentWidget()));
        } else if (widget == this && event->type() == QEvent::Leave) {
            // When the pointer leaves the whole window, the hint panel is cleared.
            showHint(QString());
        }
    }
    // The base filter is always called, so the filter never holds back any event from the watched
    // widget.
    return QWidget::eventFilter(watched, event);
}
