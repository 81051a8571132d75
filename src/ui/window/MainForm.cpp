#include "ui/window/MainForm.h"

#include "checks/Asker.h"
#include "control/IssueControl.h"
#include "store/MainData.h"
#include "store/files/Abort.h"
#include "store/files/StoreError.h"
#include "ui/program/CrashReporter.h"
#include "ui/editors/TypingHelp.h"
#include "ui/notice/NoticeAssistant.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

TBrenlowMainForm::TBrenlowMainForm(TMainData &dataModule, TMainFormSeams seams, QWidget *parent)
    : QWidget(parent), FData(dataModule), FSeams(std::move(seams))
{
    // The controller starts reading the last issue's file on a worker thread while the
    // controls are built; FormCreate then opens the issue with the rows read.
    FControl = std::make_unique<TIssueControl>(FData, asker(), static_cast<IIssueView &>(*this));
    // The font comes before the controls: each control takes it as it is made, rather
    // than being told of a new font, and measured again, once all are made.
    setWindowFont(FWindowFont);
    buildControls();
    // The status bar follows the pointer over every control of the window.
    qApp->installEventFilter(this);
    connectHandlers();
    runHandler("starting the main window", [this] { FormCreate(); });
}

TBrenlowMainForm::~TBrenlowMainForm()
{
    // First, while the editors it completes in are all still there.
    delete FTypingHelp;
    FTypingHelp = nullptr;
    // The notice's tints and highlight follow the focus, which moves as the controls go.
    delete FNotice;
    FNotice = nullptr;
    disconnectJournal();
    detachIssueHandlers();
    qApp->removeEventFilter(this);
}

void TBrenlowMainForm::connectHandlers()
{
    // Every handler runs through runHandler: a refused record ends it quietly, any other
    // error is told or reported and the window goes on.
    connect(HelpButton, &QPushButton::clicked, this,
            [this] { runHandler("opening the help page", [this] { HelpButtonClick(); }); });
    connect(FontButton, &QPushButton::clicked, this,
            [this] { runHandler("changing the screen font", [this] { FontButtonClick(); }); });
    connect(OptsButton, &QPushButton::clicked, this,
            [this] { runHandler("changing the program settings", [this] { OptsButtonClick(); }); });
    // Issue selection, navigation, keys and the record editors.
    connectIssueHandlers();
    connectEditorHandlers();
    connectJournal();
    connectNoticeHandlers();
}

bool TBrenlowMainForm::runHandler(const char *activity, const std::function<void()> &handler)
{
    return TCrashReporter::guard(QString::fromLatin1(activity), [this, &handler] {
        try {
            handler();
        } catch (const EStoreError &error) {
            // A full disk or a damaged file is no fault of the program: the indexer
            // reads what happened and what was kept, and the window goes on.
            tellFault(error);
            throw EAbort();
        }
    });
}

void TBrenlowMainForm::tellFault(const EStoreError &error)
{
    asker().refuse(error.told());
}

void TBrenlowMainForm::tellFault(const TFileFault &fault, TFaultShape shape)
{
    asker().refuse(wordFileFault(fault, shape));
}

bool TBrenlowMainForm::lastSendWritten() const
{
    return FControl->lastSendWritten();
}

void TBrenlowMainForm::setWindowFont(const TWindowFont &font)
{
    FWindowFont = font;
    setFont(font.toFont());
    // The controls are measured again in the new font, and laid out with the sizes it
    // needs; the window grows to its new minimum size.
    if (NewspaperLabel) {
        measureLayout();
        layOutWindow();
        ToolPanelResize();
        ListPanelResize();
        layOutItemPanel();
        showHint(StatusHint->text(), FHintSource);
        fitToScreen();
    }
    // Every control takes the window's font and, through the palette, its colour.
    QPalette palette = QApplication::palette(this);
    if (!TWindowFont::isSystemColour(font.Colour) || (static_cast<quint32>(font.Colour) & 0xFF) != 8) {
        const QColor color = font.color(palette);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, color);
    }
    setPalette(palette);
}

void TBrenlowMainForm::bringToFront()
{
    if (windowState() & Qt::WindowMinimized)
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void TBrenlowMainForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitToStoredOuterSize();
    if (FShown)
        return;
    FShown = true;
    // The prompt for missing settings comes once the window stands on the screen, so
    // that the dialog has the window to sit over.
    QMetaObject::invokeMethod(this, [this] {
        runHandler("showing the main window", [this] { FormShow(); });
    }, Qt::QueuedConnection);
}

void TBrenlowMainForm::closeEvent(QCloseEvent *event)
{
    bool closed = false;
    runHandler("closing the main window", [this, &closed] { closed = FormClose(); });
    if (closed)
        event->accept();
    else
        event->ignore();
}

void TBrenlowMainForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    fitToStoredOuterSize();
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        FNormalFrame = frameGeometry();
}

void TBrenlowMainForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutWindow();
    fitToStoredOuterSize();
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        FNormalFrame = frameGeometry();
}
