#include "ui/editors/InlineCompletion.h"

#include "store/record/FieldCharacters.h"

#include <QKeyEvent>
#include <QLineEdit>

bool TInlineCompletion::offers(const QString &typed, const QString &best)
{
    if (typed.isEmpty() || best.size() <= typed.size())
        return false;
    // Words after a word typed in full: "Westbury" typed is "Westbury", not the start of
    // "Westbury General Hospital". Within a word ("Westb"), or once the indexer has typed
    // the space or comma that starts the next word ("Westbury ", "SMITH,"), the rest is
    // offered.
    const QChar last = typed.back();
    const QChar next = best.at(typed.size());
    return !(last.isLetterOrNumber() && !next.isLetterOrNumber() && !next.isMark());
}

bool TInlineCompletion::typesAtEnd(const QLineEdit &edit, const QKeyEvent &event) const
{
    if (!FSource || edit.isReadOnly())
        return false;
    const QString typed = event.text();
    if (typed.isEmpty() || hasControlCharacter(typed)
        || (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier)))
        return false;
    const QString text = edit.text();
    if (!edit.hasSelectedText())
        return edit.cursorPosition() == text.size();
    return text == FCompletedText && edit.selectionStart() == FCompletionStart
        && edit.selectionEnd() == text.size();
}

void TInlineCompletion::complete(QLineEdit &edit)
{
    const QString typed = edit.text();
    if (edit.hasSelectedText() || edit.cursorPosition() != typed.size())
        return;
    const QString best = FSource(typed);
    if (!offers(typed, best))
        return;
    // insert() keeps the field's size and is one step of the editor's undo.
    edit.insert(best.mid(typed.size()));
    const int start = int(typed.size());
    const int added = int(edit.text().size()) - start;
    if (added <= 0)
        return;
    edit.setSelection(start, added);
    FCompletedText = edit.text();
    FCompletionStart = start;
}
