#pragma once

#include "checks/RecordCheck.h"
#include "store/record/NoticeRecord.h"

#include <QDate>
#include <QString>

// What the issue editors (the newspaper code and the issue date) show: the text of each
// and the date the date editor has accepted. Two showings with the same key are one
// choice of issue, however often the editors announce it.
struct TIssueShown
{
    QString Code;
    QString DateText;
    QDate Date;

    QString key() const { return Code + QLatin1Char('\n') + DateText + QLatin1Char('\n') + Date.toString(Qt::ISODate); }
};

// The record editors as the issue controller sees them: what they show at the moment
// of a post, and the editor of a field, which gets the focus when the checks refuse the
// record because of that field. The window's record binding is one; a test fakes it.
class IRecordView
{
public:
    virtual ~IRecordView() = default;
    virtual TRecordSnapshot shownRecord() const = 0;
    virtual void focusField(Layout3::Field field) = 0;
};

// What the issue controller tells the window, each at the moment it happens. The window
// shows it; a test records it.
class IIssueView
{
public:
    virtual ~IIssueView() = default;
    // A line in the status bar that stays until the next one.
    virtual void showStatus(const QString &message) = 0;
    // An issue change was refused: the issue editors name the issue still open again.
    // Returns what they show then.
    virtual TIssueShown showIssue(const QString &code, const QDate &date) = 0;
    // A new record is about to be started (the name editor takes the focus).
    virtual void newRecordStarting() = 0;
    // Another record became the current one, or the current record was put back.
    virtual void currentRecordChanged() = 0;
};
