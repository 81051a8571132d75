#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

// The tint of a value the program proposed and the indexer has not yet looked at: a
// pale wash over the editor that shows it, so that the indexer can tell at a glance which
// values came from a notice and have not been checked.
//
// A marked editor loses its tint once the focus has been in it and gone on to another
// control of the window (switching to another program or opening a popup is no leave),
// as soon as the indexer changes its value (typing, a choice in a selector, a click on a
// box), or when the window clears it (a post, another record). An editor marked while it
// has the focus counts as entered. A value the window sets itself is no change of the
// indexer's and keeps the tint.
//
// The wash is a layer of its own above the editor, not the editor's palette, which the
// text editors set anew at every change of their text for their grey prompt; mouse
// clicks pass through it to the editor.
class TProposalTint : public QObject
{
    Q_OBJECT

public:
    explicit TProposalTint(QObject *parent = nullptr);
    ~TProposalTint() override;

    void mark(QWidget *editor);
    void clear(QWidget *editor);
    void clearAll();
    bool isMarked(const QWidget *editor) const;
    QList<QWidget *> marked() const;

    // The colour of the wash, partly transparent so the value shows through it.
    static QColor colour();

Q_SIGNALS:
    // The editor lost its tint because the indexer had been in it or changed it (not
    // through clear() or clearAll()).
    void seen(QWidget *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TMark
    {
        QPointer<QWidget> Wash;
        bool Entered = false;
        QList<QMetaObject::Connection> Changes;
    };
    void drop(QWidget *editor, bool bySeeing);

    QHash<QWidget *, TMark> FMarks;
};
