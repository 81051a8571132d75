#pragma once

#include "WindowFixture.h"

#include "store/issue/NoticeTable.h"
#include "support/PostedRows.h"
#include "support/ScriptedAsker.h"
#include "ui/editors/CodeCombo.h"
#include "ui/editors/DateEdit.h"
#include "ui/window/Navigator.h"
#include "ui/editors/PromptEdit.h"
#include "ui/window/RecordList.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QToolButton>

// The real main window on a data module in a temporary folder, with an issue chosen in
// the settings, the unsent and data folders inside the temporary folder, scripted
// answers to the checks' questions and to the delete question.
// How many delete questions were asked: Asker.DeleteQuestions.size().
struct TIssueWindow
{
    TWindowFixture Fixture;
    TScriptedAsker Asker;
    // The delete question's answers, OK = true, taken from the front; Cancel when empty.
    QList<bool> &DeleteAnswers = Asker.DeleteAnswers;

    explicit TIssueWindow(const QString &code = QStringLiteral("CD"), const QString &issueDate = QStringLiteral("01/02/2019"),
                          const QByteArray &moreOptions = QByteArray())
    {
        // The settings file is written through the data module: each write reaches the
        // file at once, and the window reads it as it is when it opens.
        TIniFile &ini = *Fixture.DataModule->IniFile();
        ini.writeString(QStringLiteral("User"), QStringLiteral("Name"), QStringLiteral("Sample Indexer"));
        ini.writeString(QStringLiteral("User"), QStringLiteral("UnsentDir"), unsentDir());
        ini.writeString(QStringLiteral("User"), QStringLiteral("DataDir"), dataDir());
        ini.writeString(QStringLiteral("Options"), QStringLiteral("NewspaperCode"), code);
        ini.writeString(QStringLiteral("Options"), QStringLiteral("IssueDate"), issueDate);
        for (const QByteArray &line : moreOptions.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                ini.writeString(QStringLiteral("Options"), QString::fromUtf8(line.left(equals)),
                                QString::fromUtf8(line.mid(equals + 1)));
        }
        QDir().mkpath(unsentDir());
        QDir().mkpath(dataDir());
        Fixture.Seams.Asker = &Asker;
    }

    QString unsentDir() const { return Fixture.Services.path(QStringLiteral("unsent")); }
    QString dataDir() const { return Fixture.Services.path(QStringLiteral("data")); }
    QString dataFile(const QString &fileName) const { return QDir(dataDir()).filePath(fileName); }
    QString unsentFile(const QString &fileName) const { return QDir(unsentDir()).filePath(fileName); }

    // A working file of an issue holding records with these names, as an earlier
    // session left it.
    void writeIssue(const QString &fileName, const QStringList &names, const QStringList &noticeTypes = {})
    {
        TNoticeTable table(NoticeRecord::layout3());
        table.createDataSet();
        for (int i = 0; i < names.size(); ++i) {
            table.Append();
            table.setAsString(Layout3::FullName, names[i]);
            table.setAsDate(Layout3::EventDate, QDate(2019, 1, 30));
            if (i < noticeTypes.size())
                table.setAsString(Layout3::NoticeType, noticeTypes[i]);
            table.Post();
        }
        table.saveToFile(dataFile(fileName));
    }

    // Builds and shows the window and makes it the active one.
    TBrenlowMainForm &show()
    {
        TBrenlowMainForm &w = Fixture.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            qWarning("the main window did not become active");
        settle();
        return w;
    }

    TNoticeTable &table() const { return Fixture.DataModule->DataSet3(); }
    QStringList names() const { return fullNames(table()); }

    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        T *found = Fixture.child<T>(name);
        if (!found)
            qWarning("no control named %s", qPrintable(name));
        return found;
    }
    TPromptEdit *edit(const QString &name) const { return child<TPromptEdit>(name); }
    TDateEdit *picker(const QString &name) const { return child<TDateEdit>(name); }
    TCodeCombo *combo(const QString &name) const { return child<TCodeCombo>(name); }
    QToolButton *navButton(const QString &name) const { return child<QToolButton>(name); }
    QWidget *focused() const { return QApplication::focusWidget(); }

    // Lets posted messages (the day selection on entry) run.
    static void settle() { QCoreApplication::processEvents(); }

    // Keys go to whatever has the focus, as the indexer's keyboard does.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focused(), key, modifiers);
        settle();
    }
    void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() > 0xFF) {
                // A letter beyond Latin-1 ("Ł", "Ж") comes as the key's text, as a
                // keyboard of its language types it.
                QTest::sendKeyEvent(QTest::Press, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
                QTest::sendKeyEvent(QTest::Release, focused(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            } else {
                QTest::keyClicks(focused(), QString(c));
            }
            settle();
        }
    }
    void focus(QWidget *widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        settle();
    }
    void click(const QString &navigatorButton)
    {
        QTest::mouseClick(navButton(navigatorButton), Qt::LeftButton);
        settle();
    }
};
