#include "ui/editors/ProposalTint.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

namespace {

// The wash over one editor: it covers the editor, paints the tint and takes no mouse
// events and no focus.
class TTintWash : public QWidget
{
public:
    explicit TTintWash(QWidget *editor)
        : QWidget(editor)
    {
        setObjectName(QStringLiteral("ProposalTintWash"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(editor->rect());
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), TProposalTint::colour());
    }
};

} // namespace

TProposalTint::TProposalTint(QObject *parent)
    : QObject(parent)
{
}

TProposalTint::~TProposalTint()
{
    clearAll();
}

QColor TProposalTint::colour()
{
    // A light amber: visible over the white and the grey of an editor, and over a dark
    // theme's editors, without hiding the text beneath.
    return QColor(255, 196, 0, 72);
}

void TProposalTint::mark(QWidget *editor)
{
    if (!editor || FMarks.contains(editor))
        return;
    TMark mark;
    mark.Wash = new TTintWash(editor);
    mark.Entered = editor->hasFocus();
    // The indexer's own changes only: a value the window sets is no change.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        mark.Changes << connect(edit, &QLineEdit::textEdited, this, [this, editor] { drop(editor, true); });
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        mark.Changes << connect(combo, &QComboBox::activated, this, [this, editor] { drop(editor, true); });
    else if (auto *button = qobject_cast<QAbstractButton *>(editor))
        mark.Changes << connect(button, &QAbstractButton::clicked, this, [this, editor] { drop(editor, true); });
    mark.Changes << connect(editor, &QObject::destroyed, this, [this, editor] { FMarks.remove(editor); });
    editor->installEventFilter(this);
    FMarks.insert(editor, mark);
}

void TProposalTint::clear(QWidget *editor)
{
    drop(editor, false);
}

void TProposalTint::clearAll()
{
    const QList<QWidget *> editors = FMarks.keys();
    for (QWidget *editor : editors)
        drop(editor, false);
}

bool TProposalTint::isMarked(const QWidget *editor) const
{
    return FMarks.contains(const_cast<QWidget *>(editor));
}

QList<QWidget *> TProposalTint::marked() const
{
    return FMarks.keys();
}

void TProposalTint::drop(QWidget *editor, bool bySeeing)
{
    const auto found = FMarks.find(editor);
    if (found == FMarks.end())
        return;
    TMark mark = found.value();
    FMarks.erase(found);
    for (const QMetaObject::Connection &connection : mark.Changes)
        disconnect(connection);
    editor->removeEventFilter(this);
    delete mark.Wash.data();
    if (bySeeing)
        Q_EMIT seen(editor);
}

bool TProposalTint::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(watched);
    const auto found = editor ? FMarks.find(editor) : FMarks.end();
    if (found == FMarks.end())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        if (found->Wash)
            found->Wash->setGeometry(editor->rect());
        break;
    case QEvent::ChildAdded:
        // A child the editor adds later (an icon, a button) stays beneath the wash.
        if (found->Wash)
            found->Wash->raise();
        break;
    case QEvent::FocusIn:
        found->Entered = true;
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (found->Entered && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            drop(editor, true);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
