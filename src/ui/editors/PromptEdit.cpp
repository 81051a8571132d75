#include "ui/editors/PromptEdit.h"

#include "store/record/FieldCharacters.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMenu>
#include <QMimeData>
#include <QValidator>

namespace {

// Turns a to z into A to Z in whatever reaches the editor by typing or pasting; other
// letters (é, ß) are left as they are, like every other upper-casing of codes and names.
class TUpperCaseLetters : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (QChar &c : input) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
        }
        return Acceptable;
    }
};

} // namespace

TPromptEdit::TPromptEdit(QWidget *parent)
    : QLineEdit(parent)
{
    applyColours();
    // The colour rule follows every change of the text, whoever made it.
    connect(this, &QLineEdit::textChanged, this, &TPromptEdit::applyColourRule);
}

void TPromptEdit::setPrompt(const QString &prompt)
{
    FPrompt = prompt;
    updatePlaceholder();
}

void TPromptEdit::setFieldSize(int bytes)
{
    FFieldSize = bytes;
    setMaxLength(bytes > 0 ? bytes : 32767);
}

void TPromptEdit::setUpperCaseLetters(bool on)
{
    if (on)
        setValidator(new TUpperCaseLetters(this));
    else
        setValidator(nullptr);
}

QString TPromptEdit::shownText() const
{
    if (text().isEmpty() && !hasFocus())
        return FPrompt;
    return text();
}

void TPromptEdit::applyColourRule()
{
    const QString current = text();
    if (!current.isEmpty() && current != FPrompt)
        setGrey(false);
    else
        setGrey(!FPrompt.isEmpty());
}

void TPromptEdit::setGrey(bool grey)
{
    if (FGrey == grey)
        return;
    FGrey = grey;
    applyColours();
}

QColor TPromptEdit::greyColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Dark);
}

void TPromptEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    updatePlaceholder();
    setGrey(false);
    Q_EMIT entered();
}

void TPromptEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    updatePlaceholder();
    applyColourRule();
    // Leaving means the focus went to another control of the window. Switching to another
    // program, a popup opening, or the window closing is no leave: closing would
    // otherwise open the issue again that closing has just finished.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        Q_EMIT left();
}

void TPromptEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A new application palette brings new system colours for both states.
    if (event->type() == QEvent::ApplicationPaletteChange)
        applyColours();
}

void TPromptEdit::pasteWithoutControls(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QApplication::clipboard()->text(mode);
    aboutToPaste(WithoutControlCharacters(pasted));
    // A clean text takes the editor's own paste, which keeps the paste one step of undo.
    if (mode == QClipboard::Clipboard && !hasControlCharacter(pasted)) {
        paste();
        return;
    }
    // As the editor's own paste: nothing to paste and nothing selected changes nothing.
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    // insert() keeps the field size and the upper-case letters.
    insert(WithoutControlCharacters(pasted));
}

QMenu *TPromptEdit::createContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    // Newer Qt names the standard actions; older Qt is known by its caption, translated
    // as the standard menu translates it ("&Paste", then a tab and the shortcut).
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")
            || action->text().section(QLatin1Char('\t'), 0, 0) == pasteCaption) {
            disconnect(action, &QAction::triggered, this, nullptr);
            connect(action, &QAction::triggered, this, [this] { pasteWithoutControls(); });
        }
    }
    return menu;
}

void TPromptEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the selection where the system has one.
        const bool selection = event->key() == Qt::Key_Insert
            && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
            && QApplication::clipboard()->supportsSelection();
        pasteWithoutControls(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
        return;
    }
    // A key that types several characters at once (a keyboard macro, an input helper)
    // may carry a line break after its first, printable, character.
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!isReadOnly() && !command && !typed.isEmpty() && !IsControlCharacter(typed.front())
        && hasControlCharacter(typed)) {
        insert(WithoutControlCharacters(typed));
        event->accept();
        return;
    }
    const bool completes = FCompletion.typesAtEnd(*this, *event);
    QLineEdit::keyPressEvent(event);
    if (completes)
        FCompletion.complete(*this);
}

void TPromptEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void TPromptEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection() && !isReadOnly()) {
        deselect();
        pasteWithoutControls(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TPromptEdit::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData() ? event->mimeData()->text() : QString();
    if (!hasControlCharacter(dropped)) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData clean;
    clean.setText(WithoutControlCharacters(dropped));
    QDropEvent cleaned(event->position(), event->possibleActions(), &clean, event->buttons(), event->modifiers(),
                       event->type());
    cleaned.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&cleaned);
    event->setDropAction(cleaned.dropAction());
    event->setAccepted(cleaned.isAccepted());
}

void TPromptEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!hasControlCharacter(event->commitString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(WithoutControlCharacters(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&cleaned);
    event->setAccepted(cleaned.isAccepted());
}

void TPromptEdit::updatePlaceholder()
{
    // The prompt stands in for the text only while the editor is not being typed in.
    setPlaceholderText(hasFocus() ? QString() : FPrompt);
}

void TPromptEdit::applyColours()
{
    QPalette colours = QApplication::palette(this);
    const QColor grey = greyColour();
    colours.setColor(QPalette::PlaceholderText, grey);
    if (FGrey) {
        colours.setColor(QPalette::Active, QPalette::Text, grey);
        colours.setColor(QPalette::Inactive, QPalette::Text, grey);
    }
    setPalette(colours);
}
