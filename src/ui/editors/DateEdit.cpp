#include "ui/editors/DateEdit.h"

#include <algorithm>

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// A small calendar sheet for the button that opens the calendar.
QIcon calendarIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(60, 60, 60));
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(180, 40, 40));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            painter.fillRect(3 + col * 4, 7 + row * 2, 2, 1, QColor(60, 60, 60));
    }
    return QIcon(pixmap);
}

bool isDateSeparator(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// The parts of a typed date, between its separators.
QStringList dateParts(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[/.\\-]"));
    return text.split(separators);
}

// The parts of a short date format in the order they are written: 'd', 'M' and 'y'.
// Empty when the format lacks one of them.
QList<QChar> partOrder(const QString &format)
{
    QList<std::pair<qsizetype, QChar>> found;
    for (const QChar part : {QLatin1Char('d'), QLatin1Char('M'), QLatin1Char('y')}) {
        const qsizetype at = format.indexOf(part);
        if (at < 0)
            return {};
        found.append({at, part});
    }
    std::sort(found.begin(), found.end());
    QList<QChar> order;
    for (const auto &entry : found)
        order.append(entry.second);
    return order;
}

// A typed year: four digits as they are; two digits up to 29 are this century, the
// others the last one. 0 when it is no year.
int typedYear(const QString &digits)
{
    if (digits.size() == 4)
        return digits.toInt();
    if (digits.size() == 2) {
        const int yy = digits.toInt();
        return yy <= 29 ? 2000 + yy : 1900 + yy;
    }
    return 0;
}

} // namespace

TDateEdit::TDateEdit(QWidget *parent)
    : TPromptEdit(parent)
{
    FCalendarAction = addAction(calendarIcon(), QLineEdit::TrailingPosition);
    FCalendarAction->setToolTip(tr("Choose from the calendar (Alt+Down)"));
    connect(FCalendarAction, &QAction::triggered, this, &TDateEdit::showCalendar);

    FErrorAction = addAction(style()->standardIcon(QStyle::SP_MessageBoxCritical), QLineEdit::TrailingPosition);
    FErrorAction->setToolTip(tr("This is not a valid date"));
    FErrorAction->setVisible(false);

    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        // An emptied editor holds no date, at once: nothing is left to accept later.
        if (text.isEmpty())
            acceptDate(QDate());
        updateErrorIcon();
    });
}

void TDateEdit::setRegional(const TRegionalSettings &regional)
{
    FRegional = regional;
    if (FDate.isValid())
        setText(FRegional.formatDate(FDate));
    updateErrorIcon();
}

void TDateEdit::setDate(const QDate &date)
{
    const QDate accepted = date.isValid() ? date : QDate();
    const QDate previous = FDate;
    // The date is accepted before the text changes, so that whoever follows the text
    // already reads the new date.
    FDate = accepted;
    if (accepted.isValid())
        FLastDate = accepted;
    const QString shown = FRegional.formatDate(accepted);
    if (text() != shown)
        setText(shown);
    updateErrorIcon();
    if (previous != accepted)
        Q_EMIT dateChanged(accepted);
}

void TDateEdit::acceptDate(const QDate &date)
{
    if (FDate == date)
        return;
    FDate = date;
    if (date.isValid())
        FLastDate = date;
    Q_EMIT dateChanged(date);
}

void TDateEdit::acceptText()
{
    const QString current = text();
    if (current.isEmpty()) {
        acceptDate(QDate());
        return;
    }
    const QDate date = parseText(current);
    if (!date.isValid()) {
        // The text stays as typed, with its error icon, for the indexer to correct; the
        // previous date is not put back behind it, and the record checks refuse a post
        // while the text forms no date.
        acceptDate(QDate());
        updateErrorIcon();
        return;
    }
    setDate(date);
}

bool TDateEdit::step(int days)
{
    if (!FDate.isValid() || days == 0 || isReadOnly())
        return false;
    setDate(FDate.addDays(days));
    return true;
}

int TDateEdit::stepForKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return 0;
    int days = 0;
    if (key == Qt::Key_Right || (key == Qt::Key_Plus && (modifiers & Qt::KeypadModifier)))
        days = 1;
    else if (key == Qt::Key_Left || (key == Qt::Key_Minus && (modifiers & Qt::KeypadModifier)))
        days = -1;
    return (modifiers & Qt::ShiftModifier) ? days * 7 : days;
}

bool TDateEdit::acceptsTypedCharacter(QChar c)
{
    return c == QLatin1Char('\b') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('/')
        || c == QLatin1Char('-') || c == QLatin1Char('.');
}

QDate TDateEdit::parseText(const QString &typed) const
{
    // A date copied from a spreadsheet cell or a line of text comes with a line break,
    // which arrives as a blank; blanks around the date are no part of it.
    const QString text = typed.trimmed();
    const QDate date = FRegional.parseDate(text);
    if (date.isValid())
        return date;
    const QDate shortEntry = completeShortEntry(text);
    if (shortEntry.isValid())
        return shortEntry;
    // A two-digit year: years up to 29 are this century, the others the last one.
    TRegionalSettings shortYear = FRegional;
    shortYear.ShortDateFormat.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    if (shortYear.ShortDateFormat == FRegional.ShortDateFormat)
        return {};
    QDate twoDigit = shortYear.parseDate(text);
    if (!twoDigit.isValid())
        return {};
    const int yy = twoDigit.year() % 100;
    const QDate completed(yy <= 29 ? 2000 + yy : 1900 + yy, twoDigit.month(), twoDigit.day());
    return completed.isValid() ? completed : QDate();
}

QDate TDateEdit::completionBase() const
{
    if (FDate.isValid())
        return FDate;
    return FLastDate.isValid() ? FLastDate : QDate::currentDate();
}

QDate TDateEdit::completeShortEntry(const QString &text) const
{
    // Only digits between separators, each part there: "17/" or "/1" is no short entry.
    const QStringList typed = dateParts(text);
    const QList<QChar> order = partOrder(FRegional.ShortDateFormat);
    if (order.isEmpty() || typed.size() >= order.size())
        return {};
    for (const QString &part : typed) {
        if (part.isEmpty() || part.size() > 4)
            return {};
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return {};
    }
    // The parts typed come first in the format's order; the rest is the date shown.
    const QDate base = completionBase();
    int day = base.day();
    int month = base.month();
    int year = base.year();
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QString &part = typed.at(i);
        if (order.at(i) == QLatin1Char('y')) {
            year = typedYear(part);
            if (year == 0)
                return {};
        } else if (part.size() > 2) {
            return {};
        } else if (order.at(i) == QLatin1Char('d')) {
            day = part.toInt();
        } else {
            month = part.toInt();
        }
    }
    const QDate completed(year, month, day);
    return completed.isValid() ? completed : QDate();
}

bool TDateEdit::textFormsNoDate() const
{
    const QString current = text();
    return !current.isEmpty() && !parseText(current).isValid();
}

bool TDateEdit::hasErrorIcon() const
{
    return FErrorAction->isVisible();
}

void TDateEdit::updateErrorIcon()
{
    FErrorAction->setVisible(textFormsNoDate());
}

bool TDateEdit::moveToNextPart()
{
    // At the end of a part (the cursor, or the selected part, just before a separator
    // that is already there) a typed separator would only double it: the next part is
    // selected instead, to be typed over as the day was.
    const QString current = text();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    if (end <= 0 || end >= current.size() || !isDateSeparator(current.at(end)) || !current.at(end - 1).isDigit())
        return false;
    const int start = end + 1;
    int stop = start;
    while (stop < current.size() && !isDateSeparator(current.at(stop)))
        ++stop;
    setSelection(start, stop - start);
    return true;
}

void TDateEdit::aboutToPaste(const QString &pasted)
{
    // A date in full, day, month and year, whether it exists or not: it is kept or
    // refused as it is. A pasted day or month goes where the cursor is, as typed.
    if (dateParts(pasted.trimmed()).size() >= 3)
        selectAll();
}

void TDateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    if (!FPopup) {
        FPopup = new QFrame(this, Qt::Popup);
        FPopup->setFrameShape(QFrame::StyledPanel);
        FCalendar = new QCalendarWidget(FPopup);
        FCalendar->setObjectName(QStringLiteral("Calendar"));
        FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        auto *layout = new QVBoxLayout(FPopup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(FCalendar);
        connect(FCalendar, &QCalendarWidget::clicked, this, &TDateEdit::pickFromCalendar);
        connect(FCalendar, &QCalendarWidget::activated, this, &TDateEdit::pickFromCalendar);
    }
    QDate shown = FDate.isValid() ? FDate : parseText(text());
    if (!shown.isValid())
        shown = QDate::currentDate();
    FCalendar->setSelectedDate(shown);
    FPopup->adjustSize();
    FPopup->move(mapToGlobal(QPoint(0, height())));
    FPopup->show();
    FCalendar->setFocus(Qt::PopupFocusReason);
}

bool TDateEdit::calendarVisible() const
{
    return FPopup && FPopup->isVisible();
}

void TDateEdit::pickFromCalendar(const QDate &date)
{
    FPopup->hide();
    setDate(date);
    setFocus(Qt::PopupFocusReason);
}

void TDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (const int days = stepForKey(event->key(), event->modifiers())) {
        step(days);
        // The key is not consumed: the editor sees it as well.
    } else if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) || event->key() == Qt::Key_F4) {
        showCalendar();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        acceptText();
        TPromptEdit::keyPressEvent(event);
        return;
    }
    // The standard editing commands (copy, paste, undo, select all) stay available; any
    // other typed character that cannot be part of a date is dropped, and so is whatever
    // a chord with Alt would type (Alt with the keypad's minus steps the date instead).
    const QString typed = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool altChord = (event->modifiers() & Qt::AltModifier) && !command;
    if (!typed.isEmpty() && !command && (altChord || !acceptsTypedCharacter(typed.at(0)))) {
        event->accept();
        return;
    }
    if (typed.size() == 1 && !command && !isReadOnly() && isDateSeparator(typed.at(0)) && moveToNextPart()) {
        event->accept();
        return;
    }
    TPromptEdit::keyPressEvent(event);
}

void TDateEdit::focusOutEvent(QFocusEvent *event)
{
    // Opening the calendar takes the focus to its popup; that is not a leave.
    if (event->reason() != Qt::PopupFocusReason)
        acceptText();
    TPromptEdit::focusOutEvent(event);
}
