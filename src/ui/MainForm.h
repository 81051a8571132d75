#pragma once

#include "ui/WindowFont.h"

#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableView;

namespace NoticeCodes { class TCodeTable; }

class IAsker;
class TCodeCombo;
class TDataModule1;
class TDateEdit;
class TPromptEdit;

// What the main window takes from outside. The program fills it with the real data
// module, message boxes, dialogs and shell; a test fills it with a data module rooted in
// a temporary folder and scripted answers.
struct TMainFormSeams
{
    TDataModule1 *DataModule = nullptr;
    // The record checks' refusals and questions.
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
// The handlers keep the names the indexer's help and the settings refer to. They are
// spread over files by what the indexer does: MainFormLayout.cpp (controls and their
// layout), MainFormLifecycle.cpp (start, first show, close, window settings),
// MainFormCommands.cpp (help, font, options, record checks); issue selection, keys and
// the field editors have files of their own.
class TBrenlowMainForm : public QWidget
{
    Q_OBJECT

public:
    explicit TBrenlowMainForm(TMainFormSeams seams, QWidget *parent = nullptr);
    ~TBrenlowMainForm() override;

    // Brings the window to the front, restoring it when minimized (a second copy of the
    // program was started).
    void bringToFront();

    // The window's font as the settings keep it.
    const TWindowFont &windowFont() const { return FWindowFont; }
    void setWindowFont(const TWindowFont &font);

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
    // The record check sequence on what the editors show; throws the silent abort when
    // the record is refused, after the focus has moved to the editor at fault.
    void DataSetBeforePost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // ---- Layout (MainFormLayout.cpp) -------------------------------------------------
    void buildControls();
    void buildToolPanel();
    void buildListPanel();
    void buildItemPanel();
    void setTabOrder();
    void layOutWindow();
    void layOutItemPanel();
    QLabel *addItemLabel(const QString &name, const QString &caption, int editorTop, QWidget *target);
    void placeItem(QWidget *editor, int left, int top, int width, int height);
    TPromptEdit *addTextEdit(const QString &name, const QString &hint, const QString &prompt);
    TCodeCombo *addCombo(const QString &name, const QString &hint, const NoticeCodes::TCodeTable &table);
    QString hintAt(QWidget *widget) const;
    void showHint(const QString &hint);

    // ---- Lifecycle (MainFormLifecycle.cpp) -------------------------------------------
    void connectHandlers();
    void restoreWindowPlacement();
    void storeWindowKeys();
    void fitToStoredOuterSize();
    QRect normalFrameRect() const;

    // ---- Commands (MainFormCommands.cpp) ---------------------------------------------
    IAsker &asker();

    // ---- Seams and state -------------------------------------------------------------
    TMainFormSeams FSeams;
    std::unique_ptr<IAsker> FMessageBoxAsker; // when no asker was handed in
    TWindowFont FWindowFont;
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
    QWidget *DBNavigator = nullptr;
    QPushButton *SendButton = nullptr;
    QPushButton *HelpButton = nullptr;
    QPushButton *OptsButton = nullptr;
    QPushButton *FontButton = nullptr;
    // Status bar
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusHint = nullptr;
    // Panes
    QSplitter *Splitter1 = nullptr;
    QWidget *ListPanel = nullptr;
    QWidget *ItemPanel = nullptr;
    // Issue selector and record list
    QLabel *NewspaperLabel = nullptr;
    TPromptEdit *NewspaperEdit = nullptr;
    TDateEdit *IssuePicker = nullptr;
    QTableView *DBGrid1 = nullptr;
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
