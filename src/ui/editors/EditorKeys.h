#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class QWidget;

// Enter and Esc in the record's editors, as hands used to other data-entry forms expect
// them:
// - Enter (either key, on the main keyboard or the keypad) moves to the next editor
//   exactly as Tab does, Shift+Enter to the previous one as Shift+Tab does: the key is
//   handed on as that Tab, so the window's key preview, the editor's own leave (a date
//   typed is accepted, a completion kept whole) and the tab order all act as for Tab.
//   An open list or calendar is a window of its own and never sees this: there Enter
//   still chooses.
// - Esc puts back the value the editor had when the focus came into it, or when another
//   record was shown in it since (rememberValue): whatever was typed there since is
//   undone in one step, and the record holds that value again. A text editor's own undo
//   (Ctrl+Z) can take the Esc back.
// Nothing else changes: posting stays with the Post button and the moves that post.
//
// Text and date editors (QLineEdit), selectors (QComboBox) and check boxes
// (QAbstractButton) are understood; the filter is installed on each editor given.
class TEditorKeys : public QObject
{
    Q_OBJECT

public:
    TEditorKeys(const QList<QWidget *> &editors, QObject *parent = nullptr);

    // The editor holding the focus takes what it shows now as the value Esc puts back:
    // the window calls it when another record is shown or a record is posted while the
    // focus stays in the editor.
    void rememberValue();

    // What an editor holds, as Esc puts it back: a text, a selector's position, a tick.
    static QVariant valueOf(const QWidget *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void moveOn(QWidget *editor, bool backwards);
    void putBack(QWidget *editor);

    QList<QWidget *> FEditors;
    QPointer<QWidget> FEntered; // the editor whose value was remembered
    QVariant FEnteredValue;
};
