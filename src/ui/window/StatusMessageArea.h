#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>

class QFrame;

// The status bar's message line: what the program last did or found ("CD190201: 13
// records saved, index file CD190201.txt written to /home/mary/Brenlow Files").
//
// It takes whatever room the status bar gives it, which is the whole bar while no hint
// is shown. A message longer than that room is shown on one line with its middle left
// out ("CD190201: 13 records saved, in…/home/mary/Brenlow Files"), so that both its
// beginning and its end stay readable, and whole as the line's tool tip. text() is
// always the whole message.
//
// The last few messages are kept, the status bar's passing notes among them, and a
// click on the line shows them whole, newest first, in a small window above it that
// Esc or a click elsewhere closes: a message replaced by the next one before the
// indexer read it can be read again.
class TStatusMessageArea : public QLabel
{
    Q_OBJECT

public:
    static constexpr int KeptMessages = 8;

    explicit TStatusMessageArea(QWidget *parent = nullptr);

    // Shows `message` in the line, and keeps it with the last messages; an empty message
    // clears the line.
    void showMessage(const QString &message);
    // Keeps a message shown elsewhere in the status bar (a passing note) with the last
    // messages; an empty one is not kept.
    void keepMessage(const QString &message);
    // The last messages, newest first.
    const QStringList &lastMessages() const { return FLast; }

    // The message as the line shows it: whole where it fits, else with its middle
    // elided.
    QString shownText() const;
    bool isElided() const { return shownText() != text(); }

    // Shows the last messages in a small window above the line, as a click on the line
    // does; nullptr while none is shown.
    void showLastMessages();
    QFrame *lastMessagesWindow() const { return FLastWindow; }

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList FLast;
    QPointer<QFrame> FLastWindow;
};
