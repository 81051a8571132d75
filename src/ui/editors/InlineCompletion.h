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
//
// Completion never changes a value typed in full, so that keying every value whole and
// pressing Tab stores exactly what was keyed: nothing is offered for a text that is
// itself a known value, nor when the offer would only add words after a word typed to
// its end (the text ends in a letter or digit and the offer goes on with a space or a
// punctuation mark).
class TInlineCompletion
{
public:
    // The best earlier value starting with the text given (letter case ignored); empty
    // for none.
    using TSource = std::function<QString(const QString &typed)>;

    void setSource(TSource source) { FSource = std::move(source); }
    bool enabled() const { return bool(FSource); }

    // Whether the rest of `best`, the source's value for `typed`, is offered: never when
    // `best` is no longer than `typed` (a value typed in full is itself the best), nor
    // when it would only add words after a word typed to its end.
    static bool offers(const QString &typed, const QString &best);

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
