/*
 * Tests single words of a notice against small fixed vocabularies, each built once on first call
 * into a static list or set. Nearly every test first passes the word through bare(), which
 * lower-cases it and drops trailing full stops and commas. isHonour instead reads the word's own
 * capitals and stops, and isCommonWord takes the word exactly as given. monthNumber and
 * weekdayNumber turn a match into its place in the year or week, the other tests answer yes or no,
 * and isNameStopWord reuses weekdayNumber so that a weekday also ends a run of names.
 */
#include "notice/NoticeWords.h"

#include <QSet>
#include <QStringList>

namespace {

// Only trailing marks go, so "St.," becomes "st" but "r.i.p." becomes "r.i.p", keeping its inner
// stops; this is why the stop-word list spells it "r.i.p". An empty word stays empty.
QString bare(const QString &word)
{
    QString w = word.toLower();
    while (!w.isEmpty() && (w.back() == QLatin1Char('.') || w.back() == QLatin1Char(',')))
        w.chop(1);
    return w;
}

// Splits on single blanks and skips the empty pieces a double blank would leave; a word listed
// twice is held once.
QSet<QString> setOf(const char *words)
{
    QSet<QString> set;
    for (const QString &w : QString::fromLatin1(words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set.insert(w);
    return set;
}

} // namespace

namespace NoticeWords {

int monthNumber(const QString &word)
{
    static const QStringList full = {
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"), QStringLiteral("may"), QStringLiteral("june"),
        QStringLiteral("july"), QStringLiteral("august"), QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    static const QStringList shortNames = {
        QStringLiteral("jan"), QStringLiteral("feb"), QStringLiteral("mar"), QStringLiteral("apr"),
        QStringLiteral("may"), QStringLiteral("jun"), QStringLiteral("jul"), QStringLiteral("aug"),
        QStringLiteral("sep"), QStringLiteral("oct"), QStringLiteral("nov"), QStringLiteral("dec")};
    // Full names are tried first, then three-letter abbreviations; "may" is in both lists at the
    // same index, so either way it gives 5.
    const QString w = bare(word);
    int i = int(full.indexOf(w));
    if (i < 0)
        i = int(shortNames.indexOf(w));
    // "Sept" is in neither list, so it is checked on its own; index 8 gives 9, and "Sept." reaches
    // here as "sept" after bare().
    if (i < 0 && w == QLatin1String("sept"))
        i = 8;
    // The index counts from 0, so adding one gives 1 for January; 0 means no month.
    return i < 0 ? 0 : i + 1;
}

int weekdayNumber(const QString &word)
{
    static const QStringList days = {
        QStringLiteral("monday"), QStringLiteral("tuesday"), QStringLiteral("wednesday"),
        QStringLiteral("thursday"), QStringLiteral("friday"), QStringLiteral("saturday"),
        QStringLiteral("sunday")};
    const int i = int(days.indexOf(bare(word)));
    return i < 0 ? 0 : i + 1;
}

bool isStreetWord(const QString &word)
{
    static const QSet<QString> words = setOf(
        "street st road rd parade terrace tce crescent cres court ct avenue ave lane place pl drive dr "
        "highway hwy boulevard blvd row square-street close way gardens mews");
    // For "Lydiard-street," bare() gives "lydiard-street", which is not in the set but ends with
    // "-street", so the loop below returns true.
    const QString w = bare(word);
    if (words.contains(w))
        return true;
    // "Wattle-street", "Lydiard-street", "Mitchell-street"
    for (const char *suffix : {"-street", "-road", "-terrace", "-parade", "-lane"})
        if (w.endsWith(QLatin1String(suffix)))
            return true;
    return false;
}

bool isInstitutionWord(const QString &word)
{
    static const QSet<QString> words = setOf(
        "hospital hospitals home infirmary asylum care center centre hospice nursing clinic institution "
        "manor lodge sanatorium sanitarium retirement facility residence village hostel private");
    return words.contains(bare(word));
}

bool isTitle(const QString &word)
{
    static const QSet<QString> words = setOf(
        "mr mrs ms miss master dr doctor rev revd reverend colonel col captain capt major lieut lieutenant "
        "sergeant sgt private pte corporal cpl general gen brigadier admiral commander sir lady dame "
        "professor prof father fr canon monsignor mgr pastor judge hon madam mme");
    return words.contains(bare(word));
}

bool isHonour(const QString &word)
{
    // "M.C.", "D.S.O.", "O.B.E.", "J.P.": capitals each followed by a full stop.
    const QString w = word.trimmed();
    // At least two capital-and-stop pairs are needed, so "J.P." passes while "J." does not.
    if (w.size() < 4)
        return false;
    for (int i = 0; i < w.size(); ++i) {
        const QChar c = w.at(i);
        // Even positions must be capitals and odd positions full stops. Only blanks are trimmed,
        // so "M.C.," fails: its comma sits at even position 4, where a capital is needed.
        if (i % 2 == 0 ? !c.isUpper() : c != QLatin1Char('.'))
            return false;
    }
    // An odd length ends in a capital with no stop after it, as in "M.C.D", which passes the loop
    // but is refused here.
    return w.size() % 2 == 0;
}

bool isDescriptorWord(const QString &word)
{
    static const QSet<QString> words = setOf(
        "dearly beloved loved loving relict widow widower wife husband son sons daughter daughters child "
        "children infant aged age of late a an the eldest youngest second third fourth only dear deeply "
        "sadly much fondly stillborn still-born twin who in brother sister father mother grandson "
        "granddaughter nephew niece uncle aunt cousin partner fiance fiancee step-son step-daughter");
    return words.contains(bare(word));
}

bool isNameStopWord(const QString &word)
{
    static const QSet<QString> words = setOf(
        "peacefully suddenly unexpectedly tragically died passed late formerly on at in of aged "
        "funeral service services reposing removal the and beloved dearly loved in nee née born also "
        "deceased dec r.i.p peacefully suddenly unexpectedly tragically quietly accidentally recently "
        "lovingly gently bravely courageously calmly surrounded");
    // The word is already bare, and weekdayNumber bares it again without harm, so "Tuesday," also
    // stops a name.
    const QString w = bare(word);
    // Month names are given names too ("Dorothy May", "June"): the caller tells a date
    // by the number beside it. Names and places end in "ly" too ("Emily", "Dunnolly"), so
    // only the adverbs notices use are listed.
    return words.contains(w) || weekdayNumber(w) > 0;
}

bool isOccupationWord(const QString &word)
{
    static const QSet<QString> words = setOf(
        "widow widower spinster bachelor retired farmer grazier labourer laborer gentleman "
        "married single deceased pensioner merchant miner teacher clerk carpenter engineer "
        "storekeeper publican housewife gentlewoman contractor");
    return words.contains(bare(word));
}

// Unlike the other tests, this one neither lower-cases nor strips punctuation: "Remember" or
// "remember," is not found, so the caller must pass the bare lower-case word.
bool isCommonWord(const QString &lowerWord)
{
    static const QSet<QString> words = setOf(
        "a about after all also am among and any are arms as at away became been before being beloved "
        "born brother burial but by came cemetery children church came come comfort comforts "
        "committal dear death deceased died dimmed dream family farm farmer farmers father for form "
        "former formerly friends from funeral gone grandmother grandmothers grandson hammer has "
        "have he her him himself his home homes husband immediately in infirmary inform informed "
        "interment interred is its kind loving many married member members memorial memories memory "
        "mercy might mine months more morning most mother mothers mourn mourned mourning much must my "
        "name named no not number of on our parents passed peacefully remain remained remains "
        "remember remembered remembrance requiem residence sadly same same service some son stream "
        "summer sympathy team term terms than the them then time times to warm was were who whom "
        "wife will with woman women year years your "
        "born corner turn turned return returned morn mourn modern eastern western northern southern "
        "burn burnt learn learned earn earned journey attorney governor concern concerned "
        "fern thorn corn horn barn yarn stern iron irons internal intern afternoon tomorrow "
        "january february march april may june july august september october november december "
        "monday tuesday wednesday thursday friday saturday sunday");
    // The list holds words that really contain "rn" (born, turn, modern, iron), so they count as
    // known as they stand and are not read as OCR slips for "m".
    return words.contains(lowerWord);
}

bool isCommonGivenName(const QString &word)
{
    static const QSet<QString> words = setOf(
        "john james william thomas george henry charles robert joseph edward arthur frederick albert "
        "alfred walter harold patrick michael peter david richard francis samuel ernest frank leslie "
        "stephen paul mark daniel andrew anthony kevin brian dennis donald douglas kenneth ronald "
        "mary margaret elizabeth ann anne annie jane sarah ellen catherine kathleen bridget alice emma "
        "emily florence edith ethel dorothy doris elsie eliza helen joan jean louisa lucy martha "
        "matilda rose ruth susan winifred agnes amy ada grace hannah isabella janet julia maud minnie "
        "nellie norah violet");
    return words.contains(bare(word));
}

} // namespace NoticeWords
