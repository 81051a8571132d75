#pragma once

#include "ui/editors/InlineCompletion.h"

#include <QClipboard>
#include <QLineEdit>

class QMenu;

// A text editor that helps the indexer type a field in its expected form:
// - a grey prompt ("SURNAME, First Names") shown in place of the text while the editor
//   is empty and does not have the focus; with the focus it shows its (empty) text;
// - two text colours, grey and normal: an editor starts grey; entering it gives it the
//   normal colour; every change of its text and every leave apply the colour rule
//   (applyColourRule);
// - input limited to the record field's size, so nothing is cut behind the indexer's back;
// - optionally every letter a to z typed or pasted kept in upper case (the newspaper code);
// - no control character from the indexer: whatever is pasted, dropped or typed in
//   arrives with its line breaks and tabs as spaces and its other control characters
//   dropped, before the field size is counted. A text the window sets (a stored record)
//   is shown as it is, so the checks can see what an older file holds;
// - optionally completion in place of what the indexer types at the end of the text
//   (see InlineCompletion.h).
class TPromptEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TPromptEdit(QWidget *parent = nullptr);

    QString prompt() const { return FPrompt; }
    void setPrompt(const QString &prompt);

    // The field's size in bytes of the ANSI code page; 0 for no limit. The code page
    // keeps one character in one byte, so the limit counts characters.
    void setFieldSize(int bytes);
    int fieldSize() const { return FFieldSize; }

    // Letters a to z become A to Z as they are typed or pasted; other letters stay.
    void setUpperCaseLetters(bool on);

    // Where completions come from; an empty source completes nothing.
    void setCompletionSource(TInlineCompletion::TSource source) { FCompletion.setSource(std::move(source)); }

    // The text as the indexer sees it: the prompt while the editor is empty and without
    // the focus, otherwise the text.
    QString shownText() const;

    // Steps 2 and 3 of the colour rule: a text that is not empty and differs from the
    // prompt is shown in the normal colour; otherwise the editor turns grey when it has a
    // prompt and normal when it has none.
    void applyColourRule();
    void setGrey(bool grey);
    bool isGrey() const { return FGrey; }

    // The grey of the prompts and of the grey text: the button-shadow colour.
    static QColor greyColour();

    // Pastes the text of the clipboard, or of the selection clipboard, without its
    // control characters. Every paste of the editor comes here: the keys, the context
    // menu and the middle mouse button.
    void pasteWithoutControls(QClipboard::Mode mode = QClipboard::Clipboard);
    // The editor's context menu, whose Paste is pasteWithoutControls. The caller owns it.
    QMenu *createContextMenu();

Q_SIGNALS:
    // The editor has gained the focus, after its own handling of the focus and selection.
    void entered();
    // The editor has lost the focus.
    void left();

protected:
    // Called with the text about to be pasted, without its control characters, before it
    // replaces the selection; an editor may choose what the paste replaces.
    virtual void aboutToPaste(const QString &pasted) { Q_UNUSED(pasted); }

    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void updatePlaceholder();
    void applyColours();

    QString FPrompt;
    int FFieldSize = 0;
    bool FGrey = true;
    TInlineCompletion FCompletion;
};
