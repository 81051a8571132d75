// The main window on its screen: never larger than the screen's available area, and
// inside it once shown, at the start, after a font is chosen and when the window goes to
// another screen or the screen's area changes. A font larger than the screen has room
// for leaves the record pane scrolling rather than cut off; a maximized window's content
// fills it, since the window may always be as small as the screen.

#include "ui/window/MainForm.h"

#include "ui/notice/NoticePane.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QWindow>

QScreen *TBrenlowMainForm::windowScreen() const
{
    if (QWindow *window = windowHandle(); window && window->screen())
        return window->screen();
    if (QScreen *screen = QGuiApplication::screenAt(frameGeometry().center()))
        return screen;
    return QGuiApplication::primaryScreen();
}

QSize TBrenlowMainForm::roomOnScreen() const
{
    const QScreen *screen = windowScreen();
    if (!screen)
        return FSizes.WindowNeed;
    // The frame is known once the window system has shown the window; until then the
    // area is taken as the client's.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    return screen->availableGeometry().size().shrunkBy(frame).expandedTo(QSize(1, 1));
}

void TBrenlowMainForm::applyMinimumSizes()
{
    const TLayoutSizes &s = FSizes;
    const QSize room = roomOnScreen();
    // An open notice pane stands beside the record pane at its least width, as far as
    // the screen has room.
    const int noticeNeed = FNoticePaneOpen ? noticePaneMinWidth() + PaneSplitter->handleWidth() : 0;
    // The smallest window the font asks for, as far as the screen has room. Narrower,
    // the toolbar takes two rows; narrower or lower still, the record pane scrolls.
    const int width = qMin(s.WindowNeed.width() + noticeNeed, room.width());
    const int toolGrowth = toolHeightAt(width) - s.ToolHeight;
    const int height = qMin(s.WindowNeed.height() + toolGrowth, room.height());
    // On a screen with room, the pane may narrow to its designed least; on one without,
    // it keeps the width its texts need, and scrolls.
    const bool scrolls = width < s.WindowNeed.width() + noticeNeed;
    ItemPanel->setMinimumWidth(scrolls ? s.ItemWidth : s.ItemMinWidth);
    const int itemRoom = width - s.ListMinWidth - PaneSplitter->handleWidth() - noticeNeed;
    ItemScroll->setMinimumWidth(qBound(0, itemRoom, s.ItemMinWidth));
    // On a screen too small for both, the notice takes what the record pane leaves.
    NoticePane->setMinimumWidth(
        qBound(0, width - s.ListMinWidth - ItemScroll->minimumWidth() - 2 * PaneSplitter->handleWidth(), noticePaneMinWidth()));
    setMinimumSize(width, height);
}

void TBrenlowMainForm::fitToScreen()
{
    QScreen *screen = windowScreen();
    if (!screen)
        return;
    if (screen != FFitScreen) {
        if (FFitScreen)
            disconnect(FFitScreen, nullptr, this, nullptr);
        FFitScreen = screen;
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { fitToScreen(); });
    }
    applyMinimumSizes();
    // The window system gives a maximized window the screen; a hidden one is fitted when
    // it is shown.
    if (!isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QRect room = screen->availableGeometry();
    QRect outer = frameGeometry();
    const QSize frame = outer.size() - geometry().size();
    // Moved first, as little as brings it inside; then shrunk to what is left.
    outer.moveLeft(qMax(room.left(), qMin(outer.left(), room.right() + 1 - outer.width())));
    outer.moveTop(qMax(room.top(), qMin(outer.top(), room.bottom() + 1 - outer.height())));
    outer.setSize(outer.size().boundedTo(room.size()));
    if (outer.topLeft() != frameGeometry().topLeft())
        move(outer.topLeft());
    const QSize client = (outer.size() - frame).expandedTo(minimumSize());
    if (client != size())
        resize(client);
}
