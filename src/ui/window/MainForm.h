#pragma once

#include "control/IssueView.h"
#include "store/files/FileFault.h"
#include "ui/window/WindowFont.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QCheckBox;
class QLabel;
class QScreen;
class QScrollArea;
class QPushButton;
class QSplitter;
class QStatusBar;
class QKeyEvent;
class QToolButton;

namespace Layout3 { enum Field : int; }

class EStoreError;
class IAsker;
class TCodeCombo;
class TMainData;
class TDateEdit;
class TDBNavigator;
class TIssueControl;
class TNoticeAssistant;
class TNoticePane;
class TNoticeTable;
class TPromptEdit;
class TRecordBinding;
class TRecordList;
class TStatusMessageArea;
class TTypingHelp;
struct TWindowKeys;

// What the main window takes from outside besides its data module. The program leaves
// it empty: message boxes and dialogs ask; a test fills it with scripted answers.
struct TMainFormSeams
{
    // The record checks' refusals and questions, and the delete question.
    IAsker *Asker = nullptr;
    // The font dialog: the chosen font, or nothing when the indexer cancels.
    std::function<std::optional<TWindowFont>(QWidget *parent, const TWindowFont &current)> ChooseFont;
    // The options dialog's folder chooser: the chosen folder, or empty when cancelled.
    std::function<QString(QWidget *parent, const QString &current)> ChooseFolder;
    // The program file (the help page is named after it) and the shell come from the
    // data module's system services.
};

// The one window of the program: the issue selector and record list on the left, the
// record's editors on the right, the commands in the toolbar across the top.
//
// The window lays out, wires and shows; the issue's work (the issue change, finishing,
// the moves between records, the undo of deletes, the checks of every post) is the
// issue controller's (control/IssueControl.h), which reports back through IIssueView.
// The handlers are spread over files by what the indexer does: MainFormLayout.cpp
// (controls and their layout), MainFormScreen.cpp (the window kept on its screen),
// MainFormStatus.cpp (hints and messages in the status bar), MainFormLifecycle.cpp (start, first show, close, window
// settings), MainFormCommands.cpp (help, font, options), MainFormNotice.cpp (a pasted
// notice read into new records); issue selection, keys and the field editors have files
// of their own.
//
// The handlers keep the names the design gives them (FormCreate, NewspaperChange,
// SendButtonClick, DataSetAfterScroll, ...); the window's own helpers are camelCase.
class TBrenlowMainForm : public QWidget, private IIssueView
{
    Q_OBJECT

public:
    // The window works on `dataModule` (opened by DataModuleCreate) for its whole life.
    TBrenlowMainForm(TMainData &dataModule, TMainFormSeams seams, QWidget *parent = nullptr);
    ~TBrenlowMainForm() override;

    // Brings the window to the front, restoring it when minimized (a second copy of the
    // program was started).
    void bringToFront();

    // The window's font as the settings keep it.
    const TWindowFont &windowFont() const { return FWindowFont; }

    // Whether the last "Create Text file" (Ctrl+S) went through and wrote the index
    // file; false when it was refused or failed, or before the first.
    bool lastSendWritten() const;
    void setWindowFont(const TWindowFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The handlers keep the names the indexer's help and the settings refer to; only the
    // window's own controls, keys and table events call them.
    // ---- Lifecycle (MainFormLifecycle.cpp) -------------------------------------------
    void FormCreate();
    void FormShow();
    // False when finishing the issue was refused: the window then stays open.
    bool FormClose();

    // ---- Layout (MainFormLayout.cpp) -------------------------------------------------
    void ToolPanelResize();
    void ListPanelResize();

    // ---- Commands (MainFormCommands.cpp) ---------------------------------------------
    void HelpButtonClick();
    void FontButtonClick();
    void OptsButtonClick();

    // ---- Issue selection, navigation and keys (MainFormIssue.cpp) --------------------
    // The issue change: finish the open issue and open the one the code and date
    // editors name. Runs on every change and every leave of either editor.
    void NewspaperChange(QWidget *sender);
    TIssueShown issueShown() const; // the two issue editors as they read now
    void DBNavigatorInsertClick();
    void DataSetBeforeInsert();
    void DataSetAfterScroll();
    void SendButtonClick();
    // The key preview; true when the key is consumed and the focused control never sees it.
    bool FormKeyDown(QWidget *focused, QKeyEvent *event);

    // ---- Field editors (MainFormEditors.cpp) -------------------------------------------
    void TextEditChange(QWidget *editor);
    void TextEditEnter(QWidget *editor);
    void SelectOnlyDayMessage(QWidget *editor);
    void AgeTypeChange();
    void NoticeTypeComboChange();
    void NoticeTypeComboKeyUp();

    // ---- A pasted notice (MainFormNotice.cpp) -----------------------------------------
    // Ctrl+Shift+V and the Read notice button: the notice on the clipboard is read and
    // its first person inserted as a new record, or the status bar says why not.
    void ReadNoticeClick();

    // ---- Layout (MainFormLayout.cpp) -------------------------------------------------
    void buildControls();
    void buildToolPanel();
    void buildListPanel();
    void buildItemPanel();
    void setTabOrder();
    void layOutWindow();
    void layOutItemPanel();
    // The record pane's table: one row for each editor, in reading order (MainFormLayout.cpp).
    struct TRecordRow;
    static std::span<const TRecordRow> recordRows();
    QWidget *recordEditor(const TRecordRow &row) const;
    // The editor that shows `field` of the record; none for a field no editor shows.
    QWidget *editorOf(Layout3::Field field) const;
    // The status bar's hint of the control under the pointer (MainFormStatus.cpp).
    QString hintAt(QWidget *widget) const;
    void showHint(const QString &hint, QWidget *source = nullptr);
    // Measures what the window's font asks of the layout (FSizes) and sets the panes'
    // and the window's minimum sizes from it.
    void measureLayout();
    // The window on its screen (MainFormScreen.cpp): its minimum size as the font asks,
    // as far as the screen's available area has room, the record pane scrolling for the
    // rest; and a shown window moved, then shrunk, into that area.
    void fitToScreen();
    void applyMinimumSizes();
    QScreen *windowScreen() const;
    // The client size the screen's available area leaves inside the window's frame.
    QSize roomOnScreen() const;
    int toolHeightAt(int width) const;

    // ---- Lifecycle (MainFormLifecycle.cpp) -------------------------------------------
    void connectHandlers();
    // Places and sizes the window as the settings keep it; `frame` is the window
    // system's frame as far as it is known yet.
    void restoreWindowPlacement(const TWindowKeys &stored, const QMargins &frame);
    void storeWindowKeys();
    void fitToStoredOuterSize();
    QRect normalFrameRect() const;

    // ---- Commands (MainFormCommands.cpp) ---------------------------------------------
    IAsker &asker();

    // ---- A pasted notice (MainFormNotice.cpp) -----------------------------------------
    void connectNoticeHandlers();
    // The current person of the notice as a new record, inserted as Ctrl+N inserts one,
    // its proposed values set, the focus in the name.
    void insertProposal();
    // The table posted a row: when it is the proposed record, the notice goes on to its
    // next person once the post is over.
    void noticeRowPosted(bool newToTable);
    void dropNotice();
    // The notice pane was shown or hidden: the window makes room for it, and gives back
    // what it took.
    void noticePaneShown(bool shown);
    // The notice pane's least width at the window's font, and the width it opens at.
    int noticePaneMinWidth() const;
    int noticePaneWidth() const;

    // ---- Issue selection, navigation and keys (MainFormIssue.cpp) --------------------
    void connectIssueHandlers();
    // The window is going: the data module's table and the editors stop calling it.
    void detachIssueHandlers();
    TNoticeTable &DataSet3() const;
    // The navigator's delete question, and what a confirmed delete leaves for Ctrl+Z.
    bool confirmDelete(const std::function<bool()> &ask);
    // The delete question, naming the current record: "Delete the record of SMITH, Mary?".
    QString deleteQuestion() const;

    // ---- What the issue controller tells the window (IIssueView) ---------------------
    // A line in the status bar that stays until the next one.
    void showStatus(const QString &message) override;
    // After a refused issue change the issue editors name the issue still open.
    TIssueShown showIssue(const QString &code, const QDate &date) override;
    void newRecordStarting() override { DataSetBeforeInsert(); }
    void currentRecordChanged() override { DataSetAfterScroll(); }

    // ---- The handler guard (MainForm.cpp) ---------------------------------------------
    // The one guard every handler of the window runs through, its controls' signals, its
    // keys, its table events and the navigator's and record list's actions alike: a
    // refused record ends it quietly; a file that cannot be read or written is told in a
    // message box and ends it too; anything else goes to the crash reporter. False when
    // the handler did not finish.
    bool runHandler(const char *activity, const std::function<void()> &handler);
    // The one way the window tells the indexer what could not be done with the files:
    // an error box, the store's error as the store put it, or a file fault in the
    // shape given. The words are wordFileFault's (store/files/FileFault.h).
    void tellFault(const EStoreError &error);
    void tellFault(const TFileFault &fault, TFaultShape shape);

    // ---- Keeping the record being typed (MainFormJournal.cpp) ----------------------------
    void connectJournal();
    void disconnectJournal();
    // Keeps the record being typed before the crash dialog shows; what the dialog says
    // was kept.
    QString keepForCrash();

    // ---- Field editors (MainFormEditors.cpp) -------------------------------------------
    void connectEditorHandlers();

    TMainData &FData;
    // The issue's work: the issue change, finishing, moves, the undo of deletes, the
    // checks of every post.
    std::unique_ptr<TIssueControl> FControl;
    // The editors bound to the current record: showing it and writing them back.
    TRecordBinding *FRecord = nullptr;
    QMetaObject::Connection FJournalFocus;
    // Completion of places and names, and Ctrl+D (TypingHelp.h).
    TTypingHelp *FTypingHelp = nullptr;
    // The pasted notice: its persons offered in turn, the notice pane and the tint of the
    // proposed values (NoticeAssistant.h).
    TNoticeAssistant *FNotice = nullptr;
    // The proposed record is new in the table and not yet posted or dropped.
    bool FNoticeRecordPending = false;
    // Counts the notices read and dropped, so that a next person owed to a notice that
    // has since been dropped or replaced is not inserted.
    int FNoticeGeneration = 0;
    // The working file of the issue the notice is keyed into: another issue drops it.
    QString FNoticeIssueFile;
    // The notice pane stands open in the splitter, and the width the window grew by to
    // make room for it.
    bool FNoticePaneOpen = false;
    int FNoticeGrowth = 0;

    // ---- Layout measured from the window's font (MainFormLayout.cpp) --------------------
    // Every size is the designed one, or more where the window's font needs more room to
    // show its text whole; at the designed font each is the designed size.
    struct TLayoutSizes
    {
        // Toolbar and status bar
        int ToolHeight = 32;
        int ButtonHeight = 26;
        int NavigatorNeed = 0; // the record buttons' width that shows every mark
        int SendNeed = 0;      // the Send button's width that shows its caption
        int CommandNeed = 0;   // the width of each of the three right-hand buttons
        int StatusHeight = 19;
        int HintWidth = 300;   // the status bar's hint panel, unless a hint needs more
        // Issue selector and record list
        int CodeWidth = 32;
        int IssueTop = 20;
        int IssueLeft = 48;
        int IssueWidth = 119;
        int GridTop = 52;
        int ListMinWidth = 175;
        // Record pane
        int EditorHeight = 21;
        int CheckHeight = 21;
        int RowPitch = 32;
        int LabelWidth = 98;
        int LabelHeight = 18;
        int LabelDrop = 3;
        int FirstColumn = 104;
        int FirstRowTop = 20;   // the first line's top, below the Read notice button
        QSize ReadButtonSize{0, 0};
        int FixedWidth = 119;
        int SecondColumn = 231;
        QList<int> RowTops;     // the top of each row of the record pane's table
        int ItemWidth = 427;    // the pane's width in the designed window
        int ItemMinWidth = 339;
        int ItemMinHeight = 420;
        // The toolbar on one row from this width on; below it the commands take a
        // second row under the record buttons.
        int ToolOneRowNeed = 0;
        int ToolTwoRowHeight = 0;
        QSize WindowNeed{604, 471}; // the smallest window that shows everything unscrolled
    };
    TLayoutSizes FSizes;
    QPointer<QWidget> FHintSource; // the control whose hint the status bar shows
    QList<QLabel *> FRowLabels;    // each row's label; none beside a second editor or a check box
    QPointer<QScreen> FFitScreen;  // the screen whose available area the window fits

    // ---- Seams and state -------------------------------------------------------------
    TMainFormSeams FSeams;
    std::unique_ptr<IAsker> FMessageBoxAsker; // when no asker was handed in
    TWindowFont FWindowFont;
    // The window has been shown once: a later show (after minimizing) does not ask for
    // the missing settings again.
    bool FShown = false;
    // The window's outer rectangle when neither maximized nor minimized; kept up to date
    // by the move and resize events so that a maximized window can store where it would
    // be restored to.
    QRect FNormalFrame;
    // The outer size read from the settings, applied once the window system has told how
    // wide the frame is; empty when nothing is pending.
    QSize FPendingOuterSize;

    // ---- Controls, named after their roles -------------------------------------------
    // Toolbar
    QWidget *ToolPanel = nullptr;
    TDBNavigator *DBNavigator = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *OptsButton = nullptr;
    QPushButton *FontButton = nullptr;
    // Status bar
    QStatusBar *StatusBar = nullptr;
    QLabel *StatusHint = nullptr;
    TStatusMessageArea *StatusNote = nullptr;
    // Panes
    QSplitter *PaneSplitter = nullptr;
    QWidget *ListPanel = nullptr;
    QScrollArea *ItemScroll = nullptr; // holds the record pane; scrolls only on a small screen
    QWidget *ItemPanel = nullptr;
    // Issue selector and record list
    QLabel *NewspaperLabel = nullptr;
    TPromptEdit *NewspaperEdit = nullptr;
    TDateEdit *IssuePicker = nullptr;
    TRecordList *RecordList = nullptr;
    // The Read notice button at the record pane's top right, and the notice pane at its
    // right, hidden while it holds no notice.
    QToolButton *ReadButton = nullptr;
    TNoticePane *NoticePane = nullptr;
    // Record editors
    TPromptEdit *FullNameEdit = nullptr;
    TDateEdit *DatePicker = nullptr;
    TCodeCombo *DateCombo = nullptr;
    TPromptEdit *AtLocnEdit = nullptr;
    TPromptEdit *LateOfLocnEdit = nullptr;
    TPromptEdit *FormerlyLocnEdit = nullptr;
    TPromptEdit *BirthDateEdit = nullptr;
    TPromptEdit *BirthLocnEdit = nullptr;
    TPromptEdit *AgeEdit = nullptr;
    TCodeCombo *AgeCombo = nullptr;
    TCodeCombo *NoticeTypeCombo = nullptr;
    TPromptEdit *ObitRangeEdit = nullptr;
    TPromptEdit *PrevName1Edit = nullptr;
    TPromptEdit *PrevName2Edit = nullptr;
    TPromptEdit *PrevName3Edit = nullptr;
    QCheckBox *NewNoticeBox = nullptr;
    QCheckBox *ToBeCheckedBox = nullptr;
};
