/*
 * Tests NoticeReader::read directly, in process, on notice texts written inline and on the fixture
 * corpus. Most tables share three columns: an issue date, a notice text, and the expected
 * "Field=value" pairs. checkFirstRecord reads the notice and compares the first proposed record,
 * on the named fields only, by their index in layout 3. The other tests cover several persons in
 * one notice, illegible text, repair from known places and names, the spans behind values, notices
 * that give no record, and every field of every keyed record in the corpus.
 */
#include "notice/NoticeReader.h"
#include "store/record/NoticeRecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The notice reader on small notices written for these tests, one table per kind of field,
// per form of notice and per OCR repair, and on the small corpus in fixtures/notices (its
// notices with the records an indexer keys for them). Each row names only the fields it is
// about: "Field=value" pairs, where the value is the field's text in the record's form.
namespace {

using TExpected = QStringList;

// The issue is parsed as an ISO date; anything else gives an invalid QDate, and the "no issue
// date" row relies on that. `known` defaults to no known words, so no repair from a history of
// places or names is made.
QList<TProposedRecord> readNotice(const QString &text, const QString &issue, const TKnownWords &known = {})
{
    return NoticeReader::read({text, QDate::fromString(issue, Qt::ISODate)}, known);
}

// The name is the text before the first '=' and the value is everything after it, so a value may
// itself hold '='. Fields that `expected` does not name are not checked at all.
void compareFields(const TProposedRecord &record, const TExpected &expected)
{
    const TNoticeLayout &layout = NoticeRecord::layout3();
    for (const QString &pair : expected) {
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        // An empty value, as in "LateOfLocn=", asserts that the reader left the field empty.
        const QString value = pair.section(QLatin1Char('='), 1);
        const int field = layout.indexOf(name);
        // A name outside layout 3 fails here, before it could index Fields out of range.
        QVERIFY2(field >= 0, qPrintable(QStringLiteral("no field %1").arg(name)));
        // Comparing whole "Name=value" strings makes a failure show the field and both values.
        QCOMPARE(name + QLatin1Char('=') + record.Fields[size_t(field)].Value, pair);
    }
}

void addRow(const char *name, const QString &issue, const QString &text, const TExpected &expected)
{
    QTest::newRow(name) << issue << text << expected;
}

// The column names must match the QFETCH calls in checkFirstRecord, which runs every table that
// uses them.
void addColumns()
{
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TExpected>("expected");
}

} // namespace

class TestNoticeReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The tables from names to ocrRepairs share these three columns and are all run by
    // checkFirstRecord. The slots after them have their own columns and bodies.
    void names_data();
    void names() { checkFirstRecord(); }
    void dates_data();
    void dates() { checkFirstRecord(); }
    void ages_data();
    void ages() { checkFirstRecord(); }
    void places_data();
    void places() { checkFirstRecord(); }
    void birth_data();
    void birth() { checkFirstRecord(); }
    void kindsOfNotice_data();
    void kindsOfNotice() { checkFirstRecord(); }
    void ocrRepairs_data();
    void ocrRepairs() { checkFirstRecord(); }

    void severalPersonsGiveARecordEach_data();
    void severalPersonsGiveARecordEach();
    void illegibleNoticeIsMarkedAndKeepsOnlyWhatCanBeRead();
    void knownPlaceRepairsAMisreadPlace();
    void knownWordsRepairRnWords_data();
    void knownWordsRepairRnWords();
    void everyValueNamesTheWordsItWasReadFrom();
    void noticeWithoutAPersonGivesNoRecord_data();
    void noticeWithoutAPersonGivesNoRecord();
    void fixtureCorpusGivesTheKeyedRecords();

private:
    void checkFirstRecord();
};

void TestNoticeReader::checkFirstRecord()
{
    QFETCH(QString, issue);
    QFETCH(QString, text);
    QFETCH(TExpected, expected);
    const QList<TProposedRecord> records = readNotice(text, issue);
    // Without this check records.first() on an empty list would be undefined behaviour. Rows about
    // a later person belong in severalPersonsGiveARecordEach.
    QVERIFY2(!records.isEmpty(), "no person found");
    compareFields(records.first(), expected);
}

void TestNoticeReader::names_data()
{
    // The surname comes out in capitals, before the given names and a comma, with particles and Mc
    // capitalised too (DE LA RUE, MCINTYRE). Nicknames in brackets or quotes end up in brackets.
    // Maiden, former and also-known-as names fill PrevName1 onward, each with the person's own
    // given names.
    addColumns();
    addRow("classic header, given names later", "1931-03-05",
           "HALLORAN.—On the 3rd March, 1931, at his residence, 22 Drummond Street, Ballarat, Patrick Joseph, dearly beloved husband of Bridget Halloran, aged 72 years.",
           {"FullName=HALLORAN, Patrick Joseph"});
    // The honour M.C. is dropped, and "late of the Indian Civil Service" gives no place.
    addRow("given names in capitals with surname and honour", "1938-10-27",
           "ASHWORTH.—On Oct. 24, 1938, at Cheltenham, HENRY ASHWORTH, M.C., late of the Indian Civil Service, aged 71.",
           {"FullName=ASHWORTH, Henry", "LateOfLocn="});
    addRow("Mc surname and nickname in brackets", "2002-04-08",
           "McINTYRE, Alasdair James (Sandy). Passed away at Oban on 5 April 2002, aged 80 years.",
           {"FullName=MCINTYRE, Alasdair James (Sandy)"});
    addRow("particles in the surname", "2019-02-14",
           "de la RUE, Margaret Helen (Peggy). Passed away peacefully at Tauranga Hospital on Monday 11 February 2019, aged 87.",
           {"FullName=DE LA RUE, Margaret Helen (Peggy)"});
    addRow("nickname in quotes", "2012-09-20",
           "MORRISSEY, John \"Jack\". Passed away suddenly at home in Ballan on Sunday 16 September 2012.",
           {"FullName=MORRISSEY, John (Jack)"});
    addRow("née keeps the nickname in the previous name", "2016-11-17",
           "KEARNEY (née Gallagher), Teresa (Tess) – Mohill, Co. Leitrim. November 15th 2016, peacefully, at her home.",
           {"FullName=KEARNEY, Teresa (Tess)", "PrevName1=GALLAGHER, Teresa (Tess)"});
    // The maiden name goes to PrevName1 and the former married name to PrevName2, though the
    // notice prints them the other way round.
    addRow("maiden name first, former married name after", "2015-04-23",
           "CHALLONER (formerly Pickersgill, née Dawes) Edna Mary. Died peacefully at Harrogate on 14th April 2015.",
           {"FullName=CHALLONER, Edna Mary", "PrevName1=DAWES, Edna Mary", "PrevName2=PICKERSGILL, Edna Mary"});
    addRow("also known as another surname", "2024-05-09",
           "PAPADOPOULOS, Konstantinos (Con), also known as Con PAPAS. Passed away at home in Thornbury on 5 May 2024.",
           {"FullName=PAPADOPOULOS, Konstantinos (Con)", "PrevName1=PAPAS, Con"});
    // In this form the surname comes last. The bracketed name before it is the maiden name, and
    // the title Mrs. is not kept.
    addRow("US maiden name in brackets and title dropped", "2011-07-07",
           "Mrs. Loretta Jean (Hollis) Baumgartner, 79, of Pine Hollow, passed away Tuesday, July 5, 2011, at her home.",
           {"FullName=BAUMGARTNER, Loretta Jean", "PrevName1=HOLLIS, Loretta Jean"});
    // A generational suffix follows the given names after a second comma.
    addRow("generational suffix", "2014-10-02",
           "Daniel Lee Carver Jr., 67, of Millbrook, died Monday, Sept. 29, 2014, at his home.",
           {"FullName=CARVER, Daniel Lee, Jr.", "Age=67"});
    addRow("title and honour in a memorial service", "1963-04-04",
           "A MEMORIAL SERVICE for Colonel Reginald Arthur FORTESCUE-BLYTHE, D.S.O., who died on 2nd March, will be held at St. Michael's Church, Chalford, on Saturday, 20th April, at 12 noon.",
           {"FullName=FORTESCUE-BLYTHE, Reginald Arthur"});
    // A child with no given name gets its description in brackets in place of given names, AgeType
    // s/b and no age.
    addRow("stillborn child without a name", "1950-01-09",
           "PRICE.—On the 5th January, at Bendigo Base Hospital, stillborn daughter of Keith and Joan Price, of Eaglehawk.",
           {"FullName=PRICE, (stillborn daughter)", "AgeType=s/b", "Age="});
}

void TestNoticeReader::dates_data()
{
    // Dates resolve against the issue. For "inst." in 1886-05-03, the 1st gives 1886-05-01. For
    // "ult." in 1899-02-03, the 29th falls in January 1899. "30th December" with no year, in an
    // issue of 1900-01-04, would follow the issue, so it goes to 1899.
    addColumns();
    addRow("inst. is the issue's month", "1886-05-03",
           "DONOVAN.—On the 1st inst., at Castlemaine, Cornelius, aged 80 years.",
           {"DateType=D", "EventDate=1886-05-01"});
    addRow("ult. is the month before", "1899-02-03",
           "BRENNAN.—On the 29th ult., at Kyneton, Mary Ellen, aged 3 weeks.",
           {"DateType=D", "EventDate=1899-01-29"});
    addRow("no year: the year before when it would follow the issue", "1900-01-04",
           "ROWE.—On the 30th December, at Clunes, Henry, aged 50 years.",
           {"EventDate=1899-12-30"});
    // 1992-03-19 is a Thursday, so the latest Tuesday before it is 1992-03-17.
    addRow("weekday of a death: the latest before the issue", "1992-03-19",
           "Mr. Roebuck died Tuesday at Sulphur Springs.\nClarence E. Roebuck, 92, of Sulphur Springs. Services for him will be at 2 p.m. Friday.",
           {"DateType=D", "EventDate=1992-03-17"});
    addRow("yesterday", "1955-01-11",
           "Mrs. Anna Kovach, 67, of Mill St., died at 4:15 p.m. yesterday in Mercy Hospital.",
           {"EventDate=1955-01-10", "AtLocn=Mercy Hospital"});
    // To-morrow after 1926-09-09 gives 1926-09-10 as a funeral date. The person is the son, not
    // the parents named first, and the residence gives LateOfLocn.
    addRow("funeral to-morrow", "1926-09-09",
           "COOMBE.—The Friends of Mr. and Mrs. Arthur Coombe are respectfully invited to attend the funeral of their late dearly beloved son, Leslie Arthur, which will leave their residence, 9 Railway Parade, Korumburra, To-morrow (Friday), at 2 p.m.",
           {"DateType=F", "EventDate=1926-09-10", "FullName=COOMBE, Leslie Arthur", "LateOfLocn=Korumburra"});
    addRow("funeral this day", "1951-12-03",
           "POLGLASE.—The Friends of the late Mrs. Mary Jane Polglase are respectfully informed that her remains will be interred in the Kapunda Cemetery. The funeral will leave her late residence, Hill-street, Kapunda, THIS DAY (Monday), at 2.30 p.m.",
           {"DateType=F", "EventDate=1951-12-03", "LateOfLocn=Kapunda"});
    // 1923-11-12 is a Monday, so the first Wednesday after it is 1923-11-14. A funeral's weekday
    // looks forward from the issue, a death's looks back.
    addRow("weekday of a funeral: the first after the issue", "1923-11-12",
           "FUNERAL NOTICE.\nThe Friends of the late Mr. THOMAS EDWARD PASCOE are respectfully invited to follow his remains to the Ballarat Old Cemetery. The funeral will leave his late residence, 14 Errard-street, Sebastopol, on WEDNESDAY, at 2 o'clock.",
           {"DateType=F", "EventDate=1923-11-14"});
    // The service date is taken (DateType S), not the death on 2nd March, and the notice counts as
    // a funeral notice.
    addRow("memorial service date, not the death", "1963-04-04",
           "A MEMORIAL SERVICE for Colonel Reginald Arthur FORTESCUE-BLYTHE, D.S.O., who died on 2nd March, will be held at St. Michael's Church, Chalford, on Saturday, 20th April, at 12 noon.",
           {"DateType=S", "EventDate=1963-04-20", "NoticeType=F"});
    addRow("cremation", "1983-06-02",
           "VAN DER HEYDEN, Pieter Johannes.—The cremation of the late Pieter Johannes van der Heyden, of Hastings, will take place at the Hastings Crematorium on Saturday, 4 June, at 11 a.m.",
           {"DateType=C", "EventDate=1983-06-04", "LateOfLocn=Hastings"});
    // With no date of death or funeral in the text, the issue date itself is used as DateType P.
    // The claims deadline in the next row is not taken as a date either.
    addRow("no date: publication", "1937-03-15",
           "WHITTAKER.—Thomas Henry, of Nhill, dearly loved husband of Ada Whittaker. Peacefully at rest.",
           {"DateType=P", "EventDate=1937-03-15"});
    addRow("a claims deadline is no death date", "1947-05-08",
           "IN THE ESTATE of SARAH JANE McALISTER, late of Timaru, Widow, deceased.—All persons having claims against the estate are requested to forward them on or before the 31st day of May, 1947.",
           {"DateType=P", "EventDate=1947-05-08"});
    // When a death notice also gives a funeral date, the death date is kept and DateType stays D.
    addRow("the funeral date of a death notice is not its date", "2008-03-27",
           "HARGREAVES Winifred Joan Peacefully at Airedale General Hospital on 19th March 2008, aged 88 years. Funeral service at St. Andrew's Church on Wednesday 2nd April at 11.00 a.m.",
           {"DateType=D", "EventDate=2008-03-19"});
}

void TestNoticeReader::ages_data()
{
    // AgeType holds the unit: y, m, w, d, or inf for an infant with no age. "About" prefixes C, as
    // C80. "In his 80th year" gives 79. "2 years and 5 months" keeps only the larger unit, so 2
    // and y.
    addColumns();
    addRow("years", "1931-03-05", "HALLORAN.—On the 3rd March, at Ballarat, Patrick, aged 72 years.",
           {"AgeType=y", "Age=72"});
    addRow("no unit", "2023-01-26", "ENTWISTLE Frederick (Fred) Peacefully at home in Ramsbottom on 18th January 2023, aged 90.",
           {"AgeType=y", "Age=90"});
    addRow("months", "1905-03-22", "TONKIN.—On the 20th March, at Ballarat, Ernest William, dearly loved son of Samuel and Alice Tonkin, aged 10 months.",
           {"AgeType=m", "Age=10"});
    addRow("weeks", "1974-02-07", "PEMBERTON.—On February 3, 1974, at Lancaster, Emma Louise, beloved daughter of David and Susan, aged 5 weeks.",
           {"AgeType=w", "Age=5"});
    addRow("days", "1958-07-30", "GRAYSON.—On July 26, 1958, at Feilding, Robert John, infant son of Ian and Marjorie Grayson, aged 1 day.",
           {"AgeType=d", "Age=1"});
    addRow("about", "1886-05-03", "DONOVAN.—On the 1st inst., at Castlemaine, Cornelius, aged about 80 years.",
           {"AgeType=y", "Age=C80"});
    addRow("in his Nth year", "1902-06-09", "MARSHALL.—On the 6th inst., at Creswick, William Henry, beloved husband of Ellen Marshall, in his 80th year.",
           {"AgeType=y", "Age=79"});
    addRow("years and months: the larger unit", "1911-10-30", "COLLINS.—On the 27th October, at Daylesford, Thomas Francis, dearly loved son of Patrick and Margaret Collins, aged 2 years and 5 months.",
           {"AgeType=y", "Age=2"});
    addRow("infant without an age", "1909-06-30", "DWYER.—On the 28th June, at Port Fairy, Kathleen Mary, infant daughter of Michael and Catherine Dwyer.",
           {"AgeType=inf", "Age="});
    // An age in hours has no unit of its own, so it is recorded as inf with no age.
    addRow("age in hours is an infant", "1961-05-15", "HEWITT.—On May 12, 1961, at Wagga, infant son of Brian and Lorraine Hewitt, aged 6 hours.",
           {"FullName=HEWITT, (infant son)", "AgeType=inf", "Age="});
    addRow("US age after the name", "2002-05-29", "Delbert Ray Ostrander, age 84, of Fairview Township, died Sunday, May 26, 2002.",
           {"AgeType=y", "Age=84"});
    // With no age stated, the unit still defaults to y and the age stays empty.
    addRow("no age", "1912-08-05", "WALSH.—On the 3rd August, at Bendigo, James, beloved husband of Mary Walsh.",
           {"AgeType=y", "Age="});
}

void TestNoticeReader::places_data()
{
    // AtLocn is where the person died and LateOfLocn where they lived. Street and house number are
    // dropped to leave the town, except where a street is all there is: "418 Mill St." gives "Mill
    // St.".
    addColumns();
    addRow("street dropped, town kept", "1898-07-14",
           "PENROSE.—On the 12th July, at the Ballarat Hospital, Elizabeth Ann, relict of the late William Penrose, aged 68 years. Late of Scott's Parade, Sebastopol.",
           {"AtLocn=Ballarat Hospital", "LateOfLocn=Sebastopol"});
    addRow("an unnamed residence gives the town", "1905-03-22",
           "TONKIN.—On the 20th March, at the residence of his parents, Lydiard-street, Ballarat, Ernest William, aged 10 months.",
           {"AtLocn=Ballarat"});
    addRow("at her home gives nothing", "1999-01-14",
           "FLANAGAN (née Moran) Bridget, Gortnaskeagh, Drumlish, Co. Longford, and formerly of Kilmore, Co. Leitrim, January 12th 1999, peacefully, at her home.",
           {"AtLocn=", "LateOfLocn=Gortnaskeagh, Drumlish, Co. Longford", "FormerlyOfLocn=Kilmore, Co. Leitrim"});
    // An institution and its town are joined with a comma.
    addRow("institution in a town", "2017-08-10",
           "Harold Eugene Whitcomb, 84, of Cedar Bluff, died Monday, Aug. 7, 2017, at Mercy Regional Medical Center in Dayton.",
           {"AtLocn=Mercy Regional Medical Center, Dayton", "LateOfLocn=Cedar Bluff"});
    // "in the State of" loses "in the" and keeps the area after a comma, as "Warragul, State of
    // Victoria".
    addRow("legal area", "2022-09-15",
           "WILFRED JAMES PARSONS late of 14 Kestrel Court, Warragul in the State of Victoria, retired farmer, deceased. Creditors having claims in respect of the estate of the deceased, who died on 19 August 2022, are required to send particulars.",
           {"LateOfLocn=Warragul, State of Victoria", "EventDate=2022-08-19"});
    // A relative's place, such as the husband's "of Mooroopna", is not the person's. A child is
    // the exception: the parents' place becomes its LateOfLocn.
    addRow("a relative's place is not the person's", "2004-06-03",
           "BRADSHAW, Elsie May. Passed away at Shepparton on 1 June 2004, aged 90 years. Loved wife of Ronald Bradshaw, of Mooroopna.",
           {"AtLocn=Shepparton", "LateOfLocn="});
    addRow("a child's place is the parents'", "1942-02-16",
           "LANGFORD.—On the 13th February, at Nurse Pearce's private hospital, Wangaratta, stillborn son of Frank and Edna Langford, of Oxley.",
           {"AtLocn=Nurse Pearce's private hospital, Wangaratta", "LateOfLocn=Oxley"});
    // In this form the bracketed place after the surname is the residence, and the given names
    // come after the date and place of death.
    addRow("Irish place in brackets", "2005-10-11",
           "O'BRIEN (Carrowkeel, Ballymote, Co. Sligo) October 10th 2005, peacefully, at St. Brigid's Hospital, Carrick, Thomas (Tommy); deeply regretted by his loving wife Kathleen.",
           {"FullName=O'BRIEN, Thomas (Tommy)", "AtLocn=St. Brigid's Hospital, Carrick", "LateOfLocn=Carrowkeel, Ballymote, Co. Sligo"});
    addRow("in the care of the staff of", "2016-11-17",
           "KEARNEY, Teresa. November 15th 2016, peacefully, in the loving care of the staff of St. Patrick's Community Hospital, Carrick-on-Shannon, aged 82 years.",
           {"AtLocn=St. Patrick's Community Hospital, Carrick-on-Shannon"});
    addRow("formerly of two places", "2018-05-10",
           "FAIRWEATHER, Joyce Evelyn. Passed away at Geelong on 6 May 2018. Late of Belmont, formerly of Colac and Birregurra.",
           {"LateOfLocn=Belmont", "FormerlyOfLocn=Colac and Birregurra"});
    addRow("a street alone keeps no number", "1955-01-11",
           "Mrs. Anna Kovach, 67, of 418 Mill St., wife of John Kovach, died yesterday in Mercy Hospital.",
           {"LateOfLocn=Mill St."});
}

void TestNoticeReader::birth_data()
{
    // BirthDate is dd/mm/yyyy or a year alone, unlike the ISO EventDate. With a birth year,
    // ObitRange runs from it to the year of death, as 1932-2017. A US obituary with a birth date
    // is NoticeType O.
    addColumns();
    addRow("US born date and place", "2017-08-10",
           "Harold Eugene Whitcomb, 84, of Cedar Bluff, died Monday, Aug. 7, 2017.\nHe was born Nov. 3, 1932, in Harlan County, Ky., to the late Walter and Ida Whitcomb.",
           {"BirthDate=03/11/1932", "BirthLocn=Harlan County, Ky.", "ObitRange=1932-2017", "NoticeType=O"});
    addRow("born in a year", "1992-03-19",
           "Clarence E. \"Buddy\" Roebuck, 92, of Sulphur Springs, died Tuesday at Hopkins County Memorial Hospital.\nBorn in 1900 in Delta County, he was a retired cotton farmer.",
           {"BirthDate=1900", "BirthLocn=Delta County", "ObitRange=1900-1992", "FullName=ROEBUCK, Clarence E. (Buddy)"});
    addRow("place before the date", "1955-01-11",
           "Mrs. Anna Kovach, 67, died yesterday in Mercy Hospital. Born in Hungary Sept. 2, 1887, she came to this country in 1905.",
           {"BirthDate=02/09/1887", "BirthLocn=Hungary"});
    // A birthplace without a birth date gives no ObitRange.
    addRow("a native of", "1886-05-03",
           "DONOVAN.—On the 1st inst., at Castlemaine, Cornelius Donovan, a native of County Cork, Ireland, aged about 80 years.",
           {"BirthLocn=County Cork, Ireland", "BirthDate=", "ObitRange="});
}

void TestNoticeReader::kindsOfNotice_data()
{
    // By kind: death notice D, funeral notice F, obituary O, probate or estate notice L, and both
    // the thanks notice and the news report X.
    addColumns();
    addRow("death notice", "2010-01-06",
           "TE WHATA, Hemi Rangi. Passed away peacefully at Whangarei Hospital on Sunday 3 January 2010, aged 68 years. Late of Kaikohe.",
           {"NoticeType=D", "FullName=TE WHATA, Hemi Rangi", "AtLocn=Whangarei Hospital", "LateOfLocn=Kaikohe"});
    addRow("funeral notice", "2020-06-25",
           "The Relatives and Friends of Mrs Valerie Anne GOLDSWORTHY (nee Truscott) are invited to attend her Funeral Service to be held at St Paul's Uniting Church, Moonta, on MONDAY (29 June 2020) commencing at 11.00 am.",
           {"NoticeType=F", "DateType=F", "EventDate=2020-06-29", "FullName=GOLDSWORTHY, Valerie Anne", "PrevName1=TRUSCOTT, Valerie Anne", "AtLocn="});
    // An obituary without a birth date has no ObitRange. The institution and its town join as they
    // do for places.
    addRow("obituary", "2002-05-29",
           "Delbert Ray Ostrander, age 84, of Fairview Township, died Sunday, May 26, 2002, at the Lutheran Home in Cedar Rapids.",
           {"NoticeType=O", "AtLocn=Lutheran Home, Cedar Rapids", "ObitRange="});
    // "in the County of" is shortened as "in the State of" is, to "Holmebridge, County of York".
    addRow("probate notice", "1969-08-21",
           "Re ALBERT EDWIN CROWTHER, Deceased.\nPursuant to the Trustee Act, any persons having a claim against the Estate of Albert Edwin Crowther, late of 7 Moorside Terrace, Holmebridge, in the County of York, retired textile worker, who died on the 30th July, 1969, are required to send particulars.",
           {"NoticeType=L", "FullName=CROWTHER, Albert Edwin", "LateOfLocn=Holmebridge, County of York", "EventDate=1969-07-30"});
    // A thanks notice names the deceased, not the family who give thanks, and takes the issue date
    // as DateType P.
    addRow("thanks notice", "1975-08-07",
           "THANKS\nMrs. Irene CALDWELL and family sincerely thank all who sent cards and flowers in the loss of a loving husband and father, Norman James CALDWELL.",
           {"NoticeType=X", "FullName=CALDWELL, Norman James", "DateType=P", "EventDate=1975-08-07"});
    // In a news report the person is found in the body. "Yesterday" from the issue 1936-04-22
    // gives 1936-04-21.
    addRow("news report", "1936-04-22",
           "MAN KILLED BY TRAIN.\nGREENVALE, Tuesday.\nA labourer, Albert Victor Hoskins, aged 43 years, of Dunnolly, was killed yesterday when he was struck by a goods train.",
           {"NoticeType=X", "FullName=HOSKINS, Albert Victor", "EventDate=1936-04-21", "LateOfLocn=Dunnolly"});
}

void TestNoticeReader::ocrRepairs_data()
{
    // A hyphen at a line end joins the broken word, and Mc- joins the surname on the next line. A
    // hyphen before a capital, as in Carrick-on-Shannon, stays. l is read as 1 in numbers,
    // ordinals and ages (l5, l921, lst, l0).
    addColumns();
    addRow("hyphen at a line end joins the word", "1898-07-14",
           "PENROSE.—On the 12th July, at the Ballarat Hos-\npital, Elizabeth Ann, relict of the late Wil-\nliam Penrose, aged 68 years.",
           {"AtLocn=Ballarat Hospital", "FullName=PENROSE, Elizabeth Ann"});
    addRow("Mc- at a line end joins the surname", "1947-05-08",
           "IN THE ESTATE of SARAH JANE Mc-\nALISTER, late of Timaru, Widow, de-\nceased.",
           {"FullName=MCALISTER, Sarah Jane", "LateOfLocn=Timaru", "NoticeType=L"});
    addRow("a real hyphen before a capital stays", "2016-11-17",
           "KEARNEY, Teresa. November 15th 2016, peacefully, at St. Patrick's Hospital, Carrick-on-\nShannon, aged 82 years.",
           {"AtLocn=St. Patrick's Hospital, Carrick-on-Shannon"});
    addRow("l for 1 in a date", "1921-04-18",
           "McKENZIE.—On April l5, l921, at Dunedin Hospital, Duncan, of Gordon Road, Mosgiel, aged 63 years.",
           {"EventDate=1921-04-15", "FullName=MCKENZIE, Duncan", "LateOfLocn=Mosgiel"});
    addRow("lst and 3lst are ordinals", "1886-05-03",
           "DONOVAN.—On the lst inst., at Castlemaine, Cornelius, aged about 80 years.",
           {"EventDate=1886-05-01"});
    addRow("l and O in an age", "1905-03-22",
           "TONKIN.—On the 20th March, at Ballarat, Ernest William, aged l0 months.",
           {"AgeType=m", "Age=10"});
    // rn becomes m in a common word and in a place ending in -ham, but Thornbury keeps its rn. No
    // known words are passed, so these repairs come from the reader alone.
    addRow("rn for m: a common word", "1955-01-11",
           "Mrs. Anna Kovach, 67, of Mill St., died yesterday in Mercy Hospital. She was a rnember of St. Stephen's Church. Born in Hungary Sept. 2, l887, she came here.",
           {"BirthDate=02/09/1887"});
    addRow("rn for m: a place ending in ham", "1938-10-27",
           "ASHWORTH.—On Oct. 24, 1938, at 7, Lansdowne Crescent, Cheltenharn, HENRY ASHWORTH, aged 71.",
           {"AtLocn=Cheltenham"});
    addRow("rn kept where it belongs", "2024-05-09",
           "SMITH, John. Passed away at home in Thornbury on 5 May 2024, aged 76 years.",
           {"AtLocn=Thornbury"});
}

void TestNoticeReader::severalPersonsGiveARecordEach_data()
{
    // One record per person, in order. Each has the shared surname, date and places, and its own
    // given names and age.
    QTest::addColumn<QString>("issue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<TExpected>>("expected");
    QTest::newRow("couple in one header") << "2013-12-18"
        << "KOWALSKI, Jan and Halina. Tragically taken together on 14 December 2013 at Yarrawonga. Jan aged 81 years, Halina aged 78 years. Late of Mulwala, formerly of Wodonga."
        << QList<TExpected>{
               {"FullName=KOWALSKI, Jan", "Age=81", "EventDate=2013-12-14", "AtLocn=Yarrawonga", "LateOfLocn=Mulwala", "FormerlyOfLocn=Wodonga"},
               {"FullName=KOWALSKI, Halina", "Age=78", "EventDate=2013-12-14", "AtLocn=Yarrawonga", "LateOfLocn=Mulwala", "FormerlyOfLocn=Wodonga"}};
    // The second twin's "July 28", with no year, still gives 1958-07-28. The parents' "of
    // Feilding" gives LateOfLocn for both.
    QTest::newRow("twins with a date each") << "1958-07-30"
        << "GRAYSON.—On July 26, 1958, at Palmerston North Public Hospital, Robert John, aged 1 day; and on July 28, Stephen Paul, aged 3 days, dearly loved infant twin sons of Ian and Marjorie Grayson, of Feilding."
        << QList<TExpected>{
               {"FullName=GRAYSON, Robert John", "EventDate=1958-07-26", "AgeType=d", "Age=1", "AtLocn=Palmerston North Public Hospital", "LateOfLocn=Feilding"},
               {"FullName=GRAYSON, Stephen Paul", "EventDate=1958-07-28", "AgeType=d", "Age=3", "AtLocn=Palmerston North Public Hospital", "LateOfLocn=Feilding"}};
    // A number in brackets after the given names is an age, never a nickname; the reader
    // leaves the age for the indexer rather than guess whose it is.
    QTest::newRow("couple with ages in brackets") << "2013-12-18"
        << "KOWALSKI, Jan (81) and Halina (78). Tragically taken together on Sunday at Yarrawonga. Late of Mulwala."
        << QList<TExpected>{
               {"FullName=KOWALSKI, Jan", "EventDate=2013-12-15", "AtLocn=Yarrawonga", "LateOfLocn=Mulwala"},
               {"FullName=KOWALSKI, Halina", "EventDate=2013-12-15", "AtLocn=Yarrawonga", "LateOfLocn=Mulwala"}};
}

// In the third row, "Sunday" before the Wednesday issue 2013-12-18 gives 2013-12-15 for both
// persons.
void TestNoticeReader::severalPersonsGiveARecordEach()
{
    QFETCH(QString, issue);
    QFETCH(QString, text);
    QFETCH(QList<TExpected>, expected);
    const QList<TProposedRecord> records = readNotice(text, issue);
    // The counts must match first, so the loop below never reads past either list.
    QCOMPARE(records.size(), expected.size());
    for (int i = 0; i < records.size(); ++i)
        compareFields(records.at(i), expected.at(i));
}

void TestNoticeReader::illegibleNoticeIsMarkedAndKeepsOnlyWhatCanBeRead()
{
    const QList<TProposedRecord> records = readNotice(
        QStringLiteral("TREGEAR.—On the 14th December, at his residence, W\u25AA\u25AA\u25AA\u25AA\u25AA Creek, Edward, beloved husband of Jane Tregear, aged 5\u25AA years."),
        QStringLiteral("1894-12-17"));
    QCOMPARE(records.size(), 1);
    compareFields(records.first(), {"FullName=TREGEAR, Edward", "EventDate=1894-12-14", "AtLocn=", "Age=", "AgeType=y",
                                    "CheckNotice=true"});
    // A legible notice is not marked.
    const QList<TProposedRecord> legible = readNotice(
        QStringLiteral("TREGEAR.—On the 14th December, at Creswick, Edward, aged 50 years."), QStringLiteral("1894-12-17"));
    QCOMPARE(legible.size(), 1);
    // An unset flag is the empty string, the same text form compareFields sees as "CheckNotice=".
    QCOMPARE(legible.first().value(Layout3::CheckNotice), QString());
}

void TestNoticeReader::knownPlaceRepairsAMisreadPlace()
{
    const QString text = QStringLiteral("ASHBY.—On the 1st July, at Brornley, Kent, Henry George, aged 66 years.");
    // Without the place in the indexer's history the word is left as printed: a wrong
    // repair would be worse than none.
    QCOMPARE(readNotice(text, QStringLiteral("1927-07-04")).first().value(Layout3::AtLocn), QStringLiteral("Brornley, Kent"));
    // With the exact place in Places, the rn in "Brornley" becomes m.
    TKnownWords known;
    known.Places = {QStringLiteral("Bromley, Kent")};
    QCOMPARE(readNotice(text, QStringLiteral("1927-07-04"), known).first().value(Layout3::AtLocn), QStringLiteral("Bromley, Kent"));
}

void TestNoticeReader::knownWordsRepairRnWords_data()
{
    // Each row reads its notice twice: with no known words, where the field must keep the misread
    // word, and with known words, where it must hold the repair. A known word in capitals, as
    // GLENMORE, still gives the notice's own case, Glenmore.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("others"); // further known places and names, each
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("unknown");
    QTest::addColumn<QString>("known");
    const QString glenmore = QStringLiteral("HALL.—On the 3rd March, 1931, at Glenrnore, Erasmus John, aged 72 years.");
    const QString erasmus = QStringLiteral("HALL.—On the 3rd March, 1931, at Ballarat, Erasrnus John, aged 72 years.");
    // A known value's words are those between blanks and commas, and for a name brackets.
    QTest::newRow("place with its state in brackets")
        << glenmore << QStringList{"Glenmore (Vic.)"} << QStringList{} << 0 << "AtLocn" << "Glenrnore" << "Glenmore";
    QTest::newRow("given name of a known person, nickname in brackets")
        << erasmus << QStringList{} << QStringList{"HALL, Erasmus (Ras)"} << 0 << "FullName" << "HALL, Erasrnus John"
        << "HALL, Erasmus John";
    QTest::newRow("letter case of the known word aside")
        << glenmore << QStringList{"GLENMORE, VIC."} << QStringList{} << 0 << "AtLocn" << "Glenrnore" << "Glenmore";
    // The history of years holds tens of thousands of each; the one that repairs is found
    // among them.
    QTest::newRow("among a history of years")
        << glenmore << QStringList{"Glenmore (Vic.)"} << QStringList{} << 20000 << "AtLocn" << "Glenrnore" << "Glenmore";
}

// `others` filler entries are added to each list before the row's own. In the last row the
// repairing place is the 20001st. The fillers (Placeton, Shire of Nowhere, PERSON, Given, Nick)
// contain no word that rn read as m could match.
void TestNoticeReader::knownWordsRepairRnWords()
{
    QFETCH(QString, text);
    QFETCH(QStringList, places);
    QFETCH(QStringList, names);
    QFETCH(int, others);
    QFETCH(QString, field);
    QFETCH(QString, unknown);
    QFETCH(QString, known);
    const int index = NoticeRecord::layout3().indexOf(field);
    // This first read shows the misread word stays, so the second comparison proves the repair
    // comes from `words` alone.
    QCOMPARE(readNotice(text, QStringLiteral("1931-03-05")).first().Fields[size_t(index)].Value, unknown);
    TKnownWords words;
    for (int i = 0; i < others; ++i) {
        words.Places.append(QStringLiteral("Placeton %1, Shire of Nowhere").arg(i));
        words.Names.append(QStringLiteral("PERSON%1, Given (Nick)").arg(i));
    }
    words.Places += places;
    words.Names += names;
    QCOMPARE(readNotice(text, QStringLiteral("1931-03-05"), words).first().Fields[size_t(index)].Value, known);
}

void TestNoticeReader::everyValueNamesTheWordsItWasReadFrom()
{
    // The age's span covers the whole phrase "aged 68 years", though Age holds 68. The name's span
    // runs from the surname in the header to the given names after the date, so only its two ends
    // are checked.
    const QString text = QStringLiteral(
        "PENROSE.—On the l2th July, at the Ballarat Hos-\npital, Elizabeth Ann, relict of the late William Penrose, aged 68 years. Late of Sebastopol.");
    const QList<TProposedRecord> records = readNotice(text, QStringLiteral("1898-07-14"));
    QCOMPARE(records.size(), 1);
    const TProposedRecord &r = records.first();
    auto spanned = [&](Layout3::Field field) {
        const TTextSpan span = r[field].Span;
        return span.isEmpty() ? QStringLiteral("<none>") : text.mid(span.Start, span.Length);
    };
    // The span is in the text as pasted: the misread "l2th" and the broken "Hos-\npital".
    QCOMPARE(spanned(Layout3::EventDate), QStringLiteral("l2th July"));
    QCOMPARE(spanned(Layout3::AtLocn), QStringLiteral("Ballarat Hos-\npital"));
    QCOMPARE(spanned(Layout3::LateOfLocn), QStringLiteral("Sebastopol"));
    QCOMPARE(spanned(Layout3::Age), QStringLiteral("aged 68 years"));
    QVERIFY(spanned(Layout3::FullName).startsWith(QLatin1String("PENROSE")));
    QVERIFY(spanned(Layout3::FullName).endsWith(QLatin1String("Elizabeth Ann")));
    // A value no words gave has no span.
    QVERIFY(r[Layout3::FormerlyOfLocn].Span.isEmpty());
    QVERIFY(r[Layout3::NoticeType].Span.isEmpty());
}

void TestNoticeReader::noticeWithoutAPersonGivesNoRecord_data()
{
    // Each row must give no record at all. The last row is a full notice whose issue is no date,
    // so QDate::fromString gives an invalid date.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("issue");
    QTest::newRow("empty") << QString() << "2020-01-01";
    QTest::newRow("blanks") << " \n\t " << "2020-01-01";
    QTest::newRow("foreign text") << "Fresh eggs for sale, ring after 6 p.m. on Tuesday." << "2020-01-01";
    QTest::newRow("punctuation") << ".—,;()\"'—.—(((" << "2020-01-01";
    QTest::newRow("no issue date") << "HALLORAN.—On the 3rd March, 1931, at Ballarat, Patrick Joseph, aged 72 years." << "";
}

void TestNoticeReader::noticeWithoutAPersonGivesNoRecord()
{
    QFETCH(QString, text);
    QFETCH(QString, issue);
    // readNotice is called directly, because checkFirstRecord would fail on the empty list this
    // test expects.
    QVERIFY(readNotice(text, issue).isEmpty());
}

void TestNoticeReader::fixtureCorpusGivesTheKeyedRecords()
{
    // At least ten notices must load, so a missing or unparsable file cannot pass by checking
    // nothing.
    QFile file(QStringLiteral(BRENLOW_FIXTURES_DIR "/notices/notices.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray notices = QJsonDocument::fromJson(file.readAll()).array();
    QVERIFY(notices.size() >= 10);
    QFile placesFile(QStringLiteral(BRENLOW_FIXTURES_DIR "/notices/known-places.txt"));
    QVERIFY(placesFile.open(QIODevice::ReadOnly));
    TKnownWords known;
    // Known places come one per line, blank lines skipped, and are passed for every notice.
    known.Places = QString::fromUtf8(placesFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const TNoticeLayout &layout = NoticeRecord::layout3();
    for (const QJsonValue &value : notices) {
        const QJsonObject notice = value.toObject();
        const QString id = notice.value(QStringLiteral("id")).toString();
        const QList<TProposedRecord> records = readNotice(notice.value(QStringLiteral("text")).toString(),
                                                          notice.value(QStringLiteral("issue_date")).toString(), known);
        const QJsonArray keyed = notice.value(QStringLiteral("records")).toArray();
        // The person count is checked before the field loop, so it never indexes past `records`.
        // The message names the notice by its id.
        QVERIFY2(records.size() == keyed.size(), qPrintable(id + QStringLiteral(": persons")));
        for (int i = 0; i < keyed.size(); ++i) {
            const QJsonObject expected = keyed.at(i).toObject();
            // Every field of layout 3 is compared here, not only the named ones in the tables
            // above.
            for (const TNoticeField &field : layout.Fields) {
                const QJsonValue e = expected.value(field.Name);
                // Keyed flags are JSON booleans: true maps to "true" and false to the empty
                // string, the reader's text form. A field missing from the keyed record compares
                // as empty.
                const QString keyedValue = e.isBool() ? (e.toBool() ? QStringLiteral("true") : QString()) : e.toString();
                const QString proposed = records.at(i).Fields[size_t(layout.indexOf(field.Name))].Value;
                // The id and field name on both sides make a failure say which notice and field
                // differ.
                QCOMPARE(id + QLatin1Char(' ') + field.Name + QLatin1Char('=') + proposed,
                         id + QLatin1Char(' ') + field.Name + QLatin1Char('=') + keyedValue);
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestNoticeReader)
#include "TestNoticeReader.moc"
