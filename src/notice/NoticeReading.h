#pragma once

// The reader's inside, shared by its two halves: finding the persons a notice names
// (NoticePersons.cpp by the notice's form, NoticePersonNames.cpp for each name) and
// reading each person's fields (NoticeReader.cpp).

#include "notice/NoticeDates.h"
#include "notice/NoticeNames.h"
#include "notice/NoticePlaces.h"
#include "notice/NoticeReader.h"
#include "notice/NoticeText.h"
#include "notice/NoticeWords.h"

#include <QRegularExpression>

namespace NoticeReading {

using NoticeNames::givenNamesForm;
using NoticeNames::isNameWord;
using NoticeNames::surnameForm;

enum class TKind { Death, Funeral, Obituary, Legal, Other };
enum class TSubject { Death, Funeral, MemorialService, Cremation };

struct TStretch
{
    int Start = -1;
    int End = -1;
    bool isEmpty() const { return Start < 0; }
};

struct TPreviousName
{
    QString Surname;
    QString Given; // empty: the person's own given names
    TStretch Where;
};

struct TPerson
{
    QString Surname;
    TStretch SurnameWhere;
    QString Given; // printed, turned into the record's form at the end
    TStretch GivenWhere;
    QString Nickname;
    QString Suffix; // "Jr.", written after the given names and a comma
    QList<TPreviousName> Maiden;
    QList<TPreviousName> Former;
    QList<TPreviousName> OtherNames;
    int MentionEnd = -1;  // just after the first mention of the name
    int ClauseStart = 0;  // where the words about this person begin (for a second person)
    int ClauseEnd = -1;   // and end; -1: the end of the notice
    QString UnnamedChild; // "stillborn son", "infant daughter"
    bool Stillborn = false;
    bool Infant = false;
    bool Child = false;
    QString HeaderPlace;  // a place printed with the name (Irish notices)
    TStretch HeaderPlaceWhere;
};

inline QRegularExpression rx(const QString &pattern, bool caseless = false)
{
    return QRegularExpression(pattern, caseless ? QRegularExpression::CaseInsensitiveOption
                                                : QRegularExpression::NoPatternOption);
}

// A surname as a header prints it: capitals, with particles in any case and a "Mc" or
// "Mac" prefix ("McKENZIE", "de la RUE", "VAN DER HEYDEN", "O'BRIEN").
inline const QString SurnamePattern = QStringLiteral(
    "((?:(?:de|De|da|Da|di|Di|du|Du|la|La|le|Le|van|Van|von|Von|der|Der|den|ten|St\\.)\\s+)*"
    "(?:Mc|Mac)?[A-Z][A-Z'\\-]*[A-Z](?:\\s+(?:Mc|Mac)?[A-Z][A-Z'\\-]*[A-Z])*)");

// Words of a name as printed in running text: capitalised or capital words, initials,
// a nickname in quotes or brackets ("Clarence E. \"Buddy\" Roebuck").
inline QString nameWords(int least, int most)
{
    return QStringLiteral(
               "((?:(?:Mc|Mac|O'|D')?[A-Z][\\w'\\-]*\\.?|\"[^\"]{1,30}\"|\\([A-Z][\\w'\\- ]{0,30}\\))"
               "(?:\\s+(?:(?:Mc|Mac|O'|D'|de |van |von |la |der )*(?:Mc|Mac|O'|D')?[A-Z][\\w'\\-]*\\.?|\"[^\"]{1,30}\"|'[A-Z][^']{0,20}'|"
               "\\([A-Z][\\w'\\- ]{0,30}\\))){%1,%2})")
        .arg(least)
        .arg(most);
}
inline const QString NameWordsPattern = nameWords(1, 7);

class TReader
{
public:
    TReader(const TNoticeInput &notice, const TKnownWords &known)
        : FNotice(notice), FKnown(known), FReading(notice.Text, known), t(FReading.text())
    {
    }

    QList<TProposedRecord> run();

private:
    // Kinds
    void classify();
    int bodyStart() const;

    // Persons by form
    QList<TPerson> findPersons();
    bool readHeader(QList<TPerson> &persons);
    int readGiven(int pos, TPerson &person, bool *another, QString *bracketPlace, TStretch *bracketWhere);
    void readPreviousNames(const QString &inside, int insideStart, TPerson &person);
    bool readClassicBody(int from, const QString &surname, const TStretch &surnameWhere, QList<TPerson> &persons);
    bool readFuneralName(int from, const QString &surname, const TStretch &surnameWhere, QList<TPerson> &persons);
    bool readProbateNames(QList<TPerson> &persons);
    bool readNameWithAge(QList<TPerson> &persons);
    bool readThanksName(QList<TPerson> &persons);
    TPerson personFromWords(const QString &words, int start, const QString &knownSurname);

    // Fields
    TProposedRecord record(const TPerson &person, int index, const QList<TPerson> &persons);
    QDate deathDate(const TPerson &person, TStretch *where);
    QDate comingDate(TStretch *where);
    void readAge(const TPerson &person, TProposedRecord &r);
    void readPlaces(const TPerson &person, TProposedRecord &r);
    void readBirth(const TPerson &person, TProposedRecord &r);

    // Text helpers
    int sentenceStart(int pos) const;
    int sentenceEnd(int pos) const;
    void set(TProposedRecord &r, Layout3::Field field, const QString &value, const TStretch &where);
    void set(TProposedRecord &r, Layout3::Field field, const QString &value, int start, int end)
    {
        set(r, field, value, TStretch{start, end});
    }

    const TNoticeInput &FNotice;
    const TKnownWords &FKnown;
    TNoticeText FReading;
    const QString &t;
    QList<TDateMention> FDates;
    QList<TPerson> FPersons;
    TKind FKind = TKind::Death;
    TSubject FSubject = TSubject::Death;
    bool FNews = false;
    bool FThanks = false;
};

} // namespace NoticeReading
