#pragma once

#include "notice/NoticeProposal.h"

#include <QList>
#include <QString>

// A notice's text made ready for reading, with the way back to the text as given.
//
// The reader never works on the printed text itself: the same words come in many shapes
// (curly quotes, line ends in the middle of a sentence, a word broken with a hyphen at a
// line end, digits misread by OCR). This class makes one plain reading of them and keeps,
// for every character of it, the position of the character it came from, so that every
// value the reader proposes can name its span in the notice as the indexer pasted it.
//
// The repairs are made only where they are sure:
// - curly quotes become ' and ", en and em dashes one em dash, runs of blanks one blank;
// - a hyphen at a line end joins the word when the next line goes on in lower case or the
//   word is a "Mc"/"Mac" prefix ("Hos-\npital", "Mc-\nKenzie"); before a capital it is a
//   real hyphen and stays, without the line break;
// - a line break becomes a blank, except after a heading line (a short first line of
//   capitalised words with no comma), which stays "\n" and ends a sentence;
// - "l" and "I" for "1" and "O" for "0" inside a number or an ordinal ("l2th", "l938",
//   "3lst", "lst");
// - "rn" for "m" in a word that is not known as it stands and becomes a known word or a
//   known place with "m" ("rnember", "Cheltenharn").
// The marks of illegible characters (U+25AA, U+25A0) stay as they are.
class TNoticeText
{
public:
    TNoticeText(const QString &original, const TKnownWords &known);

    const QString &text() const { return FText; }
    // The span of the given stretch of text() in the original text.
    TTextSpan originalSpan(int start, int length) const;
    // Whether the notice holds marks of unreadable characters.
    bool hasIllegible() const;
    // The end of the heading line (the position of its "\n"), or -1 when it has none.
    int headingEnd() const { return FHeadingEnd; }

    static bool isIllegibleMark(QChar c) { return c == QChar(0x25AA) || c == QChar(0x25A0); }

private:
    void append(QChar c, int origin);
    void replace(int start, int length, const QString &with);
    void repairNumbers();
    void repairRnWords(const TKnownWords &known);

    QString FText;
    QList<int> FOrigin;
    int FHeadingEnd = -1;
};
