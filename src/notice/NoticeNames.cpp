/*
 * Converts printed name words into the index's key forms: surnames upper-cased with trailing stops
 * and commas removed; given names title-cased word by word, with titles and honours dropped and
 * the last quoted or bracketed word kept as a trailing nickname. Two word tests serve the readers
 * that pick names out of text.
 */
#include "notice/NoticeNames.h"

#include "notice/NoticeWords.h"

#include <QRegularExpression>

namespace NoticeNames {

QString surnameForm(const QString &printed)
{
    QString s = printed.simplified();
    // Repeated, so "Smith.," becomes "SMITH"; simplified has already collapsed inner spaces.
    while (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(',')))
        s.chop(1);
    return s.toUpper();
}

QString givenWordForm(const QString &printed)
{
    // Only words with two or more capitals and no lower-case letter are re-cased; "E." and
    // "McKenzie" come back unchanged.
    if (!isCapitalWord(printed))
        return printed;
    QString word = printed.toLower();
    bool startOfPart = true;
    for (int i = 0; i < word.size(); ++i) {
        if (word.at(i).isLetter()) {
            if (startOfPart)
                word[i] = word.at(i).toUpper();
            startOfPart = false;
        } else {
            // A letter after a hyphen or apostrophe starts a new part: "O'BRIEN" becomes
            // "O'Brien".
            startOfPart = word.at(i) == QLatin1Char('-') || word.at(i) == QLatin1Char('\'');
        }
    }
    return word;
}

QString givenNamesForm(const QString &printed)
{
    QStringList names;
    QString nickname;
    // Each token is a bracketed group, a double-quoted group, a single-quoted group not followed
    // by a word character, or a run of non-space characters.
    static const QRegularExpression token(QStringLiteral("\\([^)]*\\)|\"[^\"]*\"|'[^']+'(?!\\w)|[^\\s]+"));
    for (auto it = token.globalMatch(printed); it.hasNext();) {
        QString word = it.next().captured(0);
        if (word.startsWith(QLatin1Char('(')) || word.startsWith(QLatin1Char('"'))
            || (word.startsWith(QLatin1Char('\'')) && word.size() > 2)) {
            QString inner = word.mid(1, word.size() - 2).simplified();
            QStringList innerWords;
            for (const QString &w : inner.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                innerWords.append(givenWordForm(w));
            if (!innerWords.isEmpty())
                nickname = QLatin1Char('(') + innerWords.join(QLatin1Char(' ')) + QLatin1Char(')');
            continue;
        }
        while (word.endsWith(QLatin1Char(',')))
            word.chop(1);
        if (word.isEmpty() || NoticeWords::isTitle(word) || NoticeWords::isHonour(word))
            continue;
        names.append(givenWordForm(word));
    }
    if (!nickname.isEmpty())
        names.append(nickname);
    return names.join(QLatin1Char(' '));
}

QString fullName(const QString &surname, const QString &given)
{
    if (given.isEmpty())
        return surname;
    return surname + QLatin1String(", ") + given;
}

bool isNameWord(const QString &word)
{
    // Matches an initial such as "E.", or a capital letter (optionally after Mc, Mac, O', D' or
    // St) followed by letters, apostrophes or hyphens. Lower-case particles such as "van" fail.
    static const QRegularExpression name(QStringLiteral(
        "^(?:[A-Z]\\.|(?:Mc|Mac|O'|D'|St\\.?)?[A-Z][A-Za-z\\x{00C0}-\\x{024F}'\\-]*)$"));
    return name.match(word).hasMatch();
}

bool isCapitalWord(const QString &word)
{
    int letters = 0;
    for (QChar c : word) {
        if (c.isLetter()) {
            // Non-letters are skipped, but a single lower-case letter rejects the word: "McKENZIE"
            // is false.
            if (!c.isUpper())
                return false;
            ++letters;
        }
    }
    return letters >= 2;
}

} // namespace NoticeNames
