#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class QToolButton;
#include "store/issue/NoticeTable.h"

// The record navigator: a row of buttons that work on the open issue's table. Each
// button is available only while its action can apply, and shows its hint as a tool tip
// and in the status bar. Its buttons never take the focus, so the editor being typed in
// keeps it.
class TDBNavigator : public QWidget
{
    Q_OBJECT

public:
    enum TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost, nbCancel, nbRefresh };
    static constexpr int ButtonCount = 10;

    explicit TDBNavigator(QWidget *parent = nullptr);

    // The table the navigator works on; nullptr detaches it.
    void setTable(TNoticeTable *table);
    TNoticeTable *table() const { return FTable; }

    QToolButton *button(TNavigateBtn which) const { return FButtons[which]; }
    static QString hint(TNavigateBtn which);

    // The navigator's own action of a button: what a click does unless the click is
    // redirected. Insert puts the new record in front of the current one; Delete asks
    // first. Runs through RunHandler.
    void btnClick(TNavigateBtn which);
    // A click on the button runs `click` in place of the navigator's own action.
    void redirectClick(TNavigateBtn which, std::function<void()> click);

    // The delete question with OK and Cancel; true for OK. The window hands in its own,
    // which names the record (a test answers it); by default a message box asks
    // "Delete record?".
    std::function<bool()> ConfirmDelete;
    // Runs each button's action; the window hands in its own runHandler. By default a
    // refused post ends the action quietly and anything else goes to the crash reporter.
    std::function<void(const std::function<void()> &)> RunHandler;

    // Brings the buttons' availability up to date with the table.
    void updateButtons();

Q_SIGNALS:
    // The Refresh button: the window shows the table's current record anew.
    void refreshRequested();

private:
    void clicked(TNavigateBtn which);
    void perform(TNavigateBtn which);
    void run(const std::function<void()> &action);

    std::array<QToolButton *, ButtonCount> FButtons{};
    std::array<std::function<void()>, ButtonCount> FRedirects;
    QPointer<TNoticeTable> FTable;
};
