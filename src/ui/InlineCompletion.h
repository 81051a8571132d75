#pragma once

#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;

// Completion in place for a line editor: as the indexer types at the end of the text,
// the rest of the best earlier value that starts with what was typed is added, selected,
// so that typing on replaces it (and completes again), Delete or Backspace removes it,
// and leaving the editor keeps it.
//
// Only a character typed at the end completes: with nothing selected, or with the
// completion's own selection. Typing inside the text, pasting, dropping, undoing and
// deleting never do, so a text the indexer changes by hand stays as it is changed. The
// completed text keeps what was typed as it was typed and adds the rest of the value.
class TInlineCompletion
{
public:
    // The best earlier value starting with the text given (letter case ignored); empty
    // for none.
    using TSource = std::function<QString(const QString &typed)>;

    void setSource(TSource source) { FSource = std::move(source); }
    bool enabled() const { return bool(FSource); }

    // Whether `event`, about to reach `edit`, types a character at the end of its text.
    bool typesAtEnd(const QLineEdit &edit, const QKeyEvent &event) const;
    // After such a key has reached the editor: complete what it now holds.
    void complete(QLineEdit &edit);

private:
    TSource FSource;
    // The text and the start of the selection the last completion left, so that a
    // selection of the indexer's own is never taken for it.
    QString FCompletedText;
    int FCompletionStart = -1;
};
