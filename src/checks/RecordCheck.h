#pragma once

#include "checks/Asker.h"
#include "platform/RegionalSettings.h"
#include "store/record/NoticeRecord.h"

#include <QDate>
#include <QString>

#include <optional>

// The prompt texts that an empty editor shows while it does not have the focus. The
// checks read what the editors show, so an editor showing its prompt counts as blank.
inline constexpr char NamePrompt[] = "SURNAME, First Names";
inline constexpr char LocationPrompt[] = "Location name";
inline constexpr char BirthDatePrompt[] = "dd/mm/yyyy";
inline constexpr char YearRangePrompt[] = "YYYY-YYYY";

// What the record editors of the main window show at the moment of a post: each text
// as shown (its prompt when the editor is empty and has no focus), the dates of the
// date editors (invalid when empty), and the position (-1 when none is chosen) and the
// shown description of each selector.
struct TRecordSnapshot
{
    QString FullName;         // FullNameEdit
    QDate EventDate;          // DatePicker
    QString UnreadableEventDate; // DatePicker's text when it forms no date; empty otherwise
    int DateType = 0;         // DateCombo
    QString DateTypeText;     // DateCombo, as shown ("Death")
    QString AtLocn;           // AtLocnEdit
    QString LateOfLocn;       // LateOfLocnEdit
    QString FormerlyOfLocn;   // FormerlyLocnEdit
    QString BirthDate;        // BirthDateEdit
    QString BirthLocn;        // BirthLocnEdit
    QString Age;              // AgeEdit (has no prompt)
    int AgeType = 0;          // AgeCombo
    QString AgeTypeText;      // AgeCombo, as shown ("Years")
    int NoticeType = 0;       // NoticeTypeCombo
    bool ObitRangeVisible = false; // ObitRangeEdit is shown only for an obituary
    QString ObitRange;        // ObitRangeEdit
    QString PrevName1;        // PrevName1Edit
    QString PrevName2;        // PrevName2Edit
    QString PrevName3;        // PrevName3Edit
    QDate IssueDate;          // IssuePicker
};

// The checks a record passes before it is posted, tried in a fixed order. The first
// that fails shows its message through `asker` — a refusal, or a question whose answer
// No refuses — and the result is the field at fault, whose editor the window gives the
// focus (Layout3::FullName, Layout3::EventDate, ...). A question answered Yes goes on
// with the next check. No field when the record passes. Nothing is kept between calls,
// so every post asks every question again.
std::optional<Layout3::Field> CheckRecord(const TRecordSnapshot &shown, IAsker &asker,
                                          const TRegionalSettings &regional, const QDate &today);
