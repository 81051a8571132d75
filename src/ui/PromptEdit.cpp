#include "ui/PromptEdit.h"

#include <QApplication>
#include <QFocusEvent>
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
