#include "IssueWindow.h"
#include "ModalAnswer.h"
#include "WindowFixture.h"

#include "ui/dialogs/OptsForm.h"
#include "ui/editors/PromptEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

class TestMainForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void toolbarFollowsItsWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("navigator"); // left, width
        QTest::addColumn<QList<int>>("send");
        QTest::addColumn<QList<int>>("help");
        QTest::addColumn<QList<int>>("opts");
        QTest::addColumn<QList<int>>("font");
        QTest::newRow("604") << 604 << QList<int>{2, 254} << QList<int>{258, 116} << QList<int>{376, 74}
                             << QList<int>{452, 74} << QList<int>{528, 74};
        QTest::newRow("616") << 616 << QList<int>{2, 259} << QList<int>{263, 120} << QList<int>{385, 75}
                             << QList<int>{462, 75} << QList<int>{539, 75};
    }
    void toolbarFollowsItsWidth()
    {
        QFETCH(int, width);
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        w.resize(width, w.height());
        QTRY_COMPARE(f.child("ToolPanel")->width(), width);
        auto check = [&](const char *name, const QList<int> &expected) {
            const QWidget *control = f.child(QString::fromLatin1(name));
            QVERIFY2(control, name);
            QCOMPARE(QList<int>({control->x(), control->width()}), expected);
            QCOMPARE(control->y(), 2);
        };
        QFETCH(QList<int>, navigator);
        QFETCH(QList<int>, send);
        QFETCH(QList<int>, help);
        QFETCH(QList<int>, opts);
        QFETCH(QList<int>, font);
        check("DBNavigator", navigator);
        check("SendButton", send);
        check("HelpButton", help);
        check("OptsButton", opts);
        check("FontButton", font);
    }

    void regionsTakeTheirPlaces()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Brenlow Indexer 7"));
        QCOMPARE(w.size(), QSize(604, 471));
        QCOMPARE(w.minimumSize(), QSize(604, 471));
        QCOMPARE(f.child("ToolPanel")->geometry(), QRect(0, 0, 604, 32));
        QCOMPARE(f.child("StatusBar")->geometry(), QRect(0, 471 - 19, 604, 19));
        QCOMPARE(f.child("StatusHint")->width(), 300);
        QCOMPARE(f.child("ListPanel")->width(), 175);
        QCOMPARE(f.child("ItemPanel")->width(), 604 - 175 - 2);
        QCOMPARE(f.child("NewspaperEdit")->geometry(), QRect(8, 20, 32, 21));
        QCOMPARE(f.child("IssuePicker")->geometry(), QRect(48, 20, 119, 21));
        QCOMPARE(f.child("RecordList")->geometry(), QRect(8, 52, 175 - 16, 420 - 52 - 9));
        QCOMPARE(f.child<QLabel>("NewspaperLabel")->pos(), QPoint(8, 4));
        QCOMPARE(f.child<QLabel>("NewspaperLabel")->buddy(), f.child("NewspaperEdit"));
        // The indexer starts by naming the issue.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), f.child("NewspaperEdit"));
    }

    void splitterKeepsBothPanesUsable()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        auto *splitter = f.child<QSplitter>("PaneSplitter");
        splitter->setSizes({20, 800});
        QCOMPARE(f.child("ListPanel")->width(), 175);
        splitter->setSizes({800, 20});
        QCOMPARE(f.child("ItemPanel")->width(), 339);
        QCOMPARE(f.child("ListPanel")->width(), w.width() - 339 - 2);
        // A wider window widens the record pane and leaves the list as it was.
        splitter->setSizes({200, 402});
        w.resize(w.width() + 100, w.height());
        QTRY_COMPARE(f.child("ItemPanel")->width(), 502);
        QCOMPARE(f.child("ListPanel")->width(), 200);
        // The issue date editor never grows past its designed width.
        QCOMPARE(f.child("IssuePicker")->width(), 119);
        QCOMPARE(f.child("RecordList")->width(), 200 - 16);
    }

    void recordPaneLayout_data()
    {
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QRect>("designed");
        QTest::addColumn<QString>("anchor"); // stretch, fixed or right
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("name") << "FullNameEdit" << QRect(104, 20, 314, 21) << "stretch" << "&Name:"
                              << "Name in \"SURNAME, First Names\" format; Ctrl+D copies details"
                              << "SURNAME, First Names";
        QTest::newRow("date") << "DatePicker" << QRect(104, 52, 119, 21) << "fixed" << "&Date:"
                              << "Date of death, service or publication" << "dd/mm/yyyy";
        QTest::newRow("date type") << "DateCombo" << QRect(231, 52, 187, 21) << "stretch" << ""
                                   << "Type of date being recorded" << "";
        QTest::newRow("at") << "AtLocnEdit" << QRect(104, 84, 314, 21) << "stretch" << "&At:"
                            << "\"At\" location" << "Location name";
        QTest::newRow("late of") << "LateOfLocnEdit" << QRect(104, 116, 314, 21) << "stretch" << "&Late of:"
                                 << "\"Late of\" location" << "Location name";
        QTest::newRow("formerly") << "FormerlyLocnEdit" << QRect(104, 148, 314, 21) << "stretch" << "&Formerly of:"
                                  << "\"Formerly of\" location" << "Location name";
        QTest::newRow("birth date") << "BirthDateEdit" << QRect(104, 180, 119, 21) << "fixed" << "&Birth date/at"
                                    << "Date of birth, to the year, month or day" << "dd/mm/yyyy";
        QTest::newRow("birth place") << "BirthLocnEdit" << QRect(231, 180, 187, 21) << "stretch" << ""
                                     << "Place of birth" << "Location name";
        QTest::newRow("age") << "AgeEdit" << QRect(104, 212, 119, 21) << "fixed" << "A&ge:" << "Age at death" << "";
        QTest::newRow("age unit") << "AgeCombo" << QRect(231, 212, 187, 21) << "stretch" << ""
                                  << "Age unit of measure" << "";
        QTest::newRow("notice type") << "NoticeTypeCombo" << QRect(104, 244, 187, 21) << "stretch" << "Notice &type:"
                                     << "Type of notice in the newspaper" << "";
        QTest::newRow("obituary range") << "ObitRangeEdit" << QRect(299, 244, 119, 21) << "right" << ""
                                        << "Obituary year range in \"YYYY-YYYY\" format" << "YYYY-YYYY";
        QTest::newRow("prev 1") << "PrevName1Edit" << QRect(104, 276, 314, 21) << "stretch" << "Prev name &1:"
                                << "Previous or maiden name" << "SURNAME, First Names";
        QTest::newRow("prev 2") << "PrevName2Edit" << QRect(104, 308, 314, 21) << "stretch" << "Prev name &2:"
                                << "Previous or maiden name 2" << "SURNAME, First Names";
        QTest::newRow("prev 3") << "PrevName3Edit" << QRect(104, 340, 314, 21) << "stretch" << "Prev name &3:"
                                << "Previous or maiden name 3" << "SURNAME, First Names";
        QTest::newRow("new notice") << "NewNoticeBox" << QRect(104, 370, 314, 21) << "stretch" << ""
                                    << "Is this the first notice for this death?" << "";
        QTest::newRow("to be checked") << "ToBeCheckedBox" << QRect(104, 394, 314, 21) << "stretch" << ""
                                       << "Is this notice partly illegible such as to require further checking? " << "";
    }
    void recordPaneLayout()
    {
        QFETCH(QString, editor);
        QFETCH(QRect, designed);
        QFETCH(QString, anchor);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, prompt);
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        QWidget *control = f.child(editor);
        QVERIFY(control);
        QCOMPARE(control->geometry(), designed);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->font(), w.font());
        if (auto *edit = qobject_cast<TPromptEdit *>(control))
            QCOMPARE(edit->prompt(), prompt);

        if (!label.isEmpty()) {
            QLabel *found = nullptr;
            for (QLabel *l : f.Window->findChildren<QLabel *>())
                if (l->buddy() == control)
                    found = l;
            QVERIFY(found);
            QCOMPARE(found->text(), label);
            QCOMPARE(found->geometry().left(), -1);
            QCOMPARE(found->width(), 98);
            QCOMPARE(found->y(), designed.top() + 3);
            QVERIFY(found->alignment() & Qt::AlignRight);
        }

        // Widened by 60: stretching editors keep their right margin of 9, fixed editors
        // their width, and the obituary range its width and its distance from the right.
        w.resize(w.width() + 60, w.height());
        QTRY_COMPARE(f.child("ItemPanel")->width(), 427 + 60);
        if (anchor == QLatin1String("stretch"))
            QCOMPARE(control->geometry(), designed.adjusted(0, 0, 60, 0));
        else if (anchor == QLatin1String("fixed"))
            QCOMPARE(control->geometry(), designed);
        else
            QCOMPARE(control->geometry(), designed.translated(60, 0));
    }

    void tabWalksTheRecordInOrder()
    {
        // With an issue open: while none is, the record's editors are disabled and Tab passes them by.
        TWindowFixture f(TWindowFixture::knownIndexer("NewNotice=1\nNewspaperCode=CD\nIssueDate=01/02/2019\n"));
        TBrenlowMainForm &w = f.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QStringList order = {
            "FullNameEdit", "DatePicker", "DateCombo", "AtLocnEdit", "LateOfLocnEdit", "FormerlyLocnEdit",
            "BirthDateEdit", "BirthLocnEdit", "AgeEdit", "AgeCombo", "NoticeTypeCombo",
            "PrevName1Edit", "PrevName2Edit", "PrevName3Edit", "NewNoticeBox", "ToBeCheckedBox",
        };
        f.child(order.first())->setFocus();
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // A compound editor takes the focus in its inner text field.
            while (focus && focus->objectName().isEmpty())
                focus = focus->parentWidget();
            QVERIFY(focus);
            QCOMPARE(focus->objectName(), order[i]);
        }
    }

    void accessKeysReachTheirEditors_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        QTest::newRow("N") << int(Qt::Key_N) << "FullNameEdit";
        QTest::newRow("A") << int(Qt::Key_A) << "AtLocnEdit";
        QTest::newRow("G") << int(Qt::Key_G) << "AgeEdit";
        QTest::newRow("T") << int(Qt::Key_T) << "NoticeTypeCombo";
        QTest::newRow("3") << int(Qt::Key_3) << "PrevName3Edit";
    }
    void accessKeysReachTheirEditors()
    {
        QFETCH(int, key);
        QFETCH(QString, target);
        // With an issue open: a disabled editor (no issue open) takes no focus.
        TWindowFixture f(TWindowFixture::knownIndexer("NewspaperCode=CD\nIssueDate=01/02/2019\n"));
        TBrenlowMainForm &w = f.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), f.child(target));
    }

    void statusBarShowsTheHintUnderThePointer()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        f.show();
        auto *status = f.child<QLabel>("StatusHint");
        QTest::mouseMove(f.child("AtLocnEdit"));
        QTRY_COMPARE(status->text(), QStringLiteral("\"At\" location"));
        QTest::mouseMove(f.child("SendButton"));
        QTRY_COMPARE(status->text(), QStringLiteral("Save and prepare to Send (Ctrl+S)"));
        QCOMPARE(f.child("SendButton")->toolTip(), QStringLiteral("Save and prepare to Send (Ctrl+S)"));
        // Over a part of the window without a hint the status bar is empty.
        QTest::mouseMove(f.child("ItemPanel"), QPoint(2, 2));
        QTRY_COMPARE(status->text(), QString());
    }

    void toolbarTexts()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        f.open();
        const QList<QStringList> buttons = {
            {"SendButton", "Create Text file", "Save and prepare to Send (Ctrl+S)"},
            {"HelpButton", "&Help", "Get Help (F1)"},
            {"OptsButton", "Options", "Update program settings"},
            {"FontButton", "Font", "Change screen font"},
        };
        for (const QStringList &b : buttons) {
            auto *button = f.child<QPushButton>(b[0]);
            QVERIFY(button);
            QCOMPARE(button->text(), b[1]);
            QCOMPARE(button->toolTip(), b[2]);
            QCOMPARE(button->height(), 26);
            QVERIFY(!button->icon().isNull());
        }
    }

    void recordCheckRefusesWhatTheEditorsShow_data()
    {
        QTest::addColumn<QStringList>("typed"); // editor, text, editor, text...
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << QStringList() << "FullNameEdit" << "The Name may not be blank.";
        QTest::newRow("name without comma") << QStringList{"FullNameEdit", "SMITH John"} << "FullNameEdit"
                                            << "The Name must have a comma";
        QTest::newRow("semicolon in a place") << QStringList{"FullNameEdit", "SMITH, John", "LateOfLocnEdit", "Perth; WA"}
                                              << "LateOfLocnEdit" << "semicolon";
        QTest::newRow("second previous name") << QStringList{"FullNameEdit", "SMITH, John", "PrevName2Edit", "JONES Mary"}
                                              << "PrevName2Edit" << "comma";
    }
    void recordCheckRefusesWhatTheEditorsShow()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TIssueWindow w;
        w.show();
        w.click(QStringLiteral("InsertButton"));
        for (qsizetype i = 0; i + 1 < typed.size(); i += 2)
            w.edit(typed[i])->setText(typed[i + 1]);
        w.focus(w.edit(QStringLiteral("AgeEdit")));
        w.click(QStringLiteral("PostButton"));
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert); // the post was refused
        QCOMPARE(w.Asker.Shown.size(), 1);
        QVERIFY2(w.Asker.Shown.first().Message.contains(message), qPrintable(w.Asker.Shown.first().Message));
        QCOMPARE(QApplication::focusWidget(), w.child(fault));
    }

    // An unpacked copy has the page beside the program; an installed copy has it in
    // share/brenlow-indexer below the program's prefix. The program's own folder wins.
    void helpOpensOnlyAnExistingPage_data()
    {
        QTest::addColumn<QString>("beside");  // bin/Brenlow.html: "file", "folder" or "none"
        QTest::addColumn<QString>("shared");  // share/brenlow-indexer/Brenlow.html: the same
        QTest::addColumn<QString>("opened");  // the page handed to the shell, if any
        QTest::newRow("page beside the program") << "file" << "none" << "bin/Brenlow.html";
        QTest::newRow("missing page") << "none" << "none" << "";
        QTest::newRow("folder of that name") << "folder" << "none" << "";
        QTest::newRow("installed page") << "none" << "file" << "share/brenlow-indexer/Brenlow.html";
        QTest::newRow("both: the program's folder first") << "file" << "file" << "bin/Brenlow.html";
        QTest::newRow("folder beside, page installed") << "folder" << "file" << "share/brenlow-indexer/Brenlow.html";
        QTest::newRow("folder installed") << "none" << "folder" << "";
    }
    void helpOpensOnlyAnExistingPage()
    {
        QFETCH(QString, beside);
        QFETCH(QString, shared);
        QFETCH(QString, opened);
        TWindowFixture f(TWindowFixture::knownIndexer());
        const auto place = [&f](const QString &relative, const QString &present) {
            const QString page = f.Services.path(relative);
            QDir().mkpath(QFileInfo(page).absolutePath());
            if (present == QLatin1String("file")) {
                QFile file(page);
                QVERIFY(file.open(QIODevice::WriteOnly));
            } else if (present == QLatin1String("folder")) {
                QDir().mkpath(page);
            }
        };
        place(QStringLiteral("bin/Brenlow.html"), beside);
        place(QStringLiteral("share/brenlow-indexer/Brenlow.html"), shared);
        f.show();
        QTest::mouseClick(f.child("HelpButton"), Qt::LeftButton);
        QCOMPARE(f.Services.Opened, opened.isEmpty() ? QStringList() : QStringList{f.Services.path(opened)});
    }
};

QTEST_MAIN(TestMainForm)
#include "TestMainForm.moc"
