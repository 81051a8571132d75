// Starting, first showing and closing the main window, and the window keys of the
// settings file that carry its place, size, splitter and font from one run to the next.

#include "ui/window/MainForm.h"

#include "checks/Asker.h"
#include "control/IssueControl.h"
#include "store/MainData.h"
#include "store/files/StoreError.h"
#include "ui/dialogs/OptsForm.h"

#include "ui/editors/DateEdit.h"
#include "ui/editors/PromptEdit.h"
#include "ui/editors/TypingHelp.h"
#include "ui/window/WindowKeys.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QWindow>

namespace {

// The designed place, where a window that would stand on no screen goes back to.
const int DesignedLeft = TWindowKeys().FormLeft;
const int DesignedTop = TWindowKeys().FormTop;

// How much of the title bar stays on the screen, so that the mouse can take hold of it.
constexpr int ReachableWidth = 100;
constexpr int ReachableHeight = 30;

// The screen that holds most of `frame`; none when the frame lies on no screen at all.
QScreen *screenHolding(const QRect &frame)
{
    QScreen *best = nullptr;
    qint64 bestArea = 0;
    const auto screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

void TBrenlowMainForm::FormCreate()
{
    TIniFile *ini = FData.IniFile();
    if (!ini)
        return;

    // A key the file lacks leaves that part of the window as designed: its designed
    // place and font, its size and splitter as built, the "new notice" box as it is.
    // The frame is known only once the window system has shown the window; until then
    // the outer size is the client size.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    TWindowKeys defaults;
    defaults.setFont(FWindowFont);
    defaults.FontBold = defaults.FontItalic = defaults.FontUnderline = defaults.FontStrikeOut = false;
    defaults.FormWidth = width() + frame.left() + frame.right();
    defaults.FormHeight = height() + frame.top() + frame.bottom();
    defaults.SplitPos = ListPanel->width();
    defaults.NewNotice = !NewNoticeBox->isHidden();
    const TWindowKeys stored = TWindowKeys::read(*ini, defaults);

    restoreWindowPlacement(stored, frame);

    const int split = stored.SplitPos;
    const int total = PaneSplitter->width() > 0 ? PaneSplitter->width() : width();
    PaneSplitter->setSizes({split, qMax(0, total - split - PaneSplitter->handleWidth())});

    // The stored flags alone decide the style.
    setWindowFont(stored.font());

    // The date first: with the code editor still empty it opens nothing; the code then
    // opens the stored issue.
    IssuePicker->setDate(FData.IssueDate());
    NewspaperEdit->setText(FData.NewspaperCode());

    NewNoticeBox->setVisible(stored.NewNotice);

    FControl->attachTable();
    // The stored issue was opened before the handlers were attached, so its first record
    // has not yet decided whether the year-range editor shows.
    DataSetAfterScroll();

    NewspaperEdit->setFocus();
}

void TBrenlowMainForm::restoreWindowPlacement(const TWindowKeys &stored, const QMargins &frame)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();

    int left = stored.FormLeft;
    int top = stored.FormTop;
    const int outerWidth = stored.FormWidth;
    const int outerHeight = stored.FormHeight;
    bool maximized = stored.FormMaximized;

    // A stored value may be any number; far beyond every screen they all mean the same,
    // and within these bounds the frame's edges cannot overflow.
    constexpr int Far = 1 << 24;
    left = qBound(-Far, left, Far);
    top = qBound(-Far, top, Far);
    int fitWidth = qBound(1, outerWidth, Far);
    int fitHeight = qBound(1, outerHeight, Far);

    // A window that would stand on no screen at all could never be reached with the
    // mouse: it goes back to its designed place.
    QRect frameOnScreen(left, top, fitWidth, fitHeight);
    QScreen *screen = screenHolding(frameOnScreen);
    if (!screen) {
        left = DesignedLeft;
        top = DesignedTop;
        frameOnScreen.moveTo(left, top);
        screen = screenHolding(frameOnScreen);
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();

    if (screen) {
        const QRect room = screen->availableGeometry();
        // A window larger than its screen opens maximized there, and its normal bounds
        // are the screen's, so that restoring it gives a window that fits.
        if (fitWidth > room.width() || fitHeight > room.height()) {
            maximized = true;
            left = room.left();
            top = room.top();
            fitWidth = qMin(fitWidth, room.width());
            fitHeight = qMin(fitHeight, room.height());
        }
        // The title bar stays on the screen: the top edge inside it, and enough of the
        // width to take hold of.
        top = qBound(room.top(), top, qMax(room.top(), room.bottom() + 1 - ReachableHeight));
        left = qBound(room.left() - qMax(0, fitWidth - ReachableWidth), left,
                      qMax(room.left(), room.right() + 1 - ReachableWidth));
    }

    move(left, top);
    resize(qMax(minimumWidth(), fitWidth - frameWidth), qMax(minimumHeight(), fitHeight - frameHeight));
    FNormalFrame = QRect(left, top, fitWidth, fitHeight);
    if (stored.OuterSizeStored)
        FPendingOuterSize = QSize(fitWidth, fitHeight);
    if (maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TBrenlowMainForm::fitToStoredOuterSize()
{
    // Once the window system has put its frame round the window, the stored outer size
    // becomes a client size that leaves the window exactly as large as it was.
    // A window that starts maximized gets its stored size when it is first restored.
    if (FPendingOuterSize.isEmpty() || !isVisible()
        || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner)
        return;
    const QSize wanted = FPendingOuterSize - QSize(outer.width() - inner.width(), outer.height() - inner.height());
    FPendingOuterSize = QSize();
    resize(wanted.expandedTo(minimumSize()));
}

void TBrenlowMainForm::FormShow()
{
    if (!FData.IniFile())
        return;
    if (FData.RawUnsentDir().isEmpty() || FData.RawUserName().isEmpty())
        ShowOptionsDialog(FData, this, FSeams.ChooseFolder, &asker());
    if (FTypingHelp)
        FTypingHelp->readSettings();
}

QRect TBrenlowMainForm::normalFrameRect() const
{
    if (isVisible() && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return frameGeometry();
    return FNormalFrame;
}

bool TBrenlowMainForm::FormClose()
{
    if (!FData.IniFile())
        return true;
    // A refused finish (EAbort) passes on: the window stays open and stores nothing.
    if (!FControl->finishForClose())
        return false;
    try {
        storeWindowKeys();
    } catch (const EStoreError &error) {
        // Told once: the first key that cannot be written ends the storing, and the
        // window closes all the same, since the issue is already finished. What failed
        // is the settings file's own message ("Unable to write to <path>"), then what
        // is kept and what is not.
        tellFault({error.message(), QString(), QString(),
                   QStringLiteral("Your records are not affected; the window's place, size and font are not "
                                  "kept for the next start"),
                   QString()},
                  TFaultShape::Paragraph);
    }
    return true;
}

void TBrenlowMainForm::storeWindowKeys()
{
    const QRect frame = normalFrameRect();
    TWindowKeys keys;
    keys.FormLeft = frame.left();
    keys.FormTop = frame.top();
    keys.FormWidth = frame.width();
    keys.FormHeight = frame.height();
    keys.SplitPos = ListPanel->width();
    keys.FormMaximized = windowState() & Qt::WindowMaximized;
    keys.setFont(FWindowFont);
    keys.NewNotice = !NewNoticeBox->isHidden();
    keys.write(*FData.IniFile());
}
