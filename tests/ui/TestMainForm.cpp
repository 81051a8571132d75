/*
 * Qt Test cases that drive the indexer's main window through TWindowFixture and check what a user
 * sees. Each case builds the fixture from knownIndexer, sometimes with extra settings lines such
 * as a font or an open newspaper issue, then shows the window. Controls are found by object name,
 * and the cases check their geometry, texts, focus order, access keys, status-bar hints and which
 * help page is handed to the shell. The data-driven cases pair a _data slot that declares columns
 * and rows with a slot that QFETCHes the same columns. One case uses TIssueWindow instead, to post
 * a record and read what its scripted asker was shown.
 */
#include "ControlRoom.h"
#include "IssueWindow.h"
#include "ModalAnswer.h"
#include "WindowFixture.h"

#include "ui/dialogs/OptsForm.h"
#include "ui/editors/PromptEdit.h"

#include <QScreen>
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
    // Each row gives a window width and, for each toolbar control, its left edge and width. At 604
    // the controls run 2+254=256, then a 2-pixel gap to 258, 258+116=374 to 376, 376+74=450 to
    // 452, 452+74=526 to 528, and 528+74=602, leaving a 2-pixel right margin. The 616 row keeps
    // the same gaps and margins with wider controls.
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
        // QTRY_COMPARE keeps processing events until the tool panel has taken the new width, so
        // the positions checked below come from the settled layout and not the old one.
        w.resize(width, w.height());
        QTRY_COMPARE(f.child("ToolPanel")->width(), width);
        // Compares the (x, width) pair as one list so a row's two numbers are checked together;
        // every control must also sit 2 pixels below the panel's top.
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

    // The window as it first opens: its designed size is also its minimum, and the regions are
    // stacked as a 32-pixel tool panel, the split panes and a 19-pixel status bar.
    void regionsTakeTheirPlaces()
    {
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        QCOMPARE(w.windowTitle(), QStringLiteral("Brenlow Indexer 7"));
        QCOMPARE(w.size(), QSize(604, 471));
        QCOMPARE(w.minimumSize(), QSize(604, 471));
        QCOMPARE(f.child("ToolPanel")->geometry(), QRect(0, 0, 604, 32));
        // The status bar sits on the bottom edge, starting at 471 - 19 = 452.
        QCOMPARE(f.child("StatusBar")->geometry(), QRect(0, 471 - 19, 604, 19));
        QCOMPARE(f.child("StatusHint")->width(), 300);
        QCOMPARE(f.child("ListPanel")->width(), 175);
        // The record pane takes what the 175-pixel list pane and the 2 pixels between them leave:
        // 604 - 175 - 2 = 427.
        QCOMPARE(f.child("ItemPanel")->width(), 604 - 175 - 2);
        QCOMPARE(f.child("NewspaperEdit")->geometry(), QRect(8, 20, 32, 21));
        QCOMPARE(f.child("IssuePicker")->geometry(), QRect(48, 20, 119, 21));
        // The list pane is 471 - 32 - 19 = 420 high. The record list keeps 8 pixels at each side,
        // giving 175 - 16 = 159 wide, and starts at 52 with 9 pixels below, giving 420 - 52 - 9 =
        // 359 high.
        QCOMPARE(f.child("RecordList")->geometry(), QRect(8, 52, 175 - 16, 420 - 52 - 9));
        QCOMPARE(f.child<QLabel>("NewspaperLabel")->pos(), QPoint(8, 4));
        QCOMPARE(f.child<QLabel>("NewspaperLabel")->buddy(), f.child("NewspaperEdit"));
        // The indexer starts by naming the issue.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QCOMPARE(QApplication::focusWidget(), f.child("NewspaperEdit"));
    }

    // setSizes asks for sizes that each pane's minimum overrides. Asking 20 for the list leaves it
    // at 175, and asking 20 for the record pane leaves that at 339, with the list taking the rest:
    // 604 - 339 - 2 = 263.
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
        // The record list still keeps its 8-pixel margins inside the 200-pixel list pane.
        QCOMPARE(f.child("RecordList")->width(), 200 - 16);
    }

    // What each editor of the record pane says: its label, its hint and its prompt.
    void recordPaneTexts_data()
    {
        // An empty label means no label has the editor as its buddy. An empty prompt is only
        // compared when the editor is a TPromptEdit.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("name") << "FullNameEdit" << "&Name:"
                              << "Name in \"SURNAME, First Names\" format; Ctrl+D copies details"
                              << "SURNAME, First Names";
        QTest::newRow("date") << "DatePicker" << "&Date:" << "Date of death, service or publication" << "dd/mm/yyyy";
        QTest::newRow("date type") << "DateCombo" << "" << "Type of date being recorded" << "";
        QTest::newRow("at") << "AtLocnEdit" << "&At:" << "\"At\" location" << "Location name";
        QTest::newRow("late of") << "LateOfLocnEdit" << "&Late of:" << "\"Late of\" location" << "Location name";
        QTest::newRow("formerly") << "FormerlyLocnEdit" << "&Formerly of:" << "\"Formerly of\" location"
                                  << "Location name";
        QTest::newRow("birth date") << "BirthDateEdit" << "&Birth date/at" << "Date of birth, to the year, month or day"
                                    << "dd/mm/yyyy";
        QTest::newRow("birth place") << "BirthLocnEdit" << "" << "Place of birth" << "Location name";
        QTest::newRow("age") << "AgeEdit" << "A&ge:" << "Age at death" << "";
        QTest::newRow("age unit") << "AgeCombo" << "" << "Age unit of measure" << "";
        QTest::newRow("notice type") << "NoticeTypeCombo" << "Notice &type:" << "Type of notice in the newspaper" << "";
        QTest::newRow("obituary range") << "ObitRangeEdit" << "" << "Obituary year range in \"YYYY-YYYY\" format"
                                        << "YYYY-YYYY";
        QTest::newRow("prev 1") << "PrevName1Edit" << "Prev name &1:" << "Previous or maiden name"
                                << "SURNAME, First Names";
        QTest::newRow("prev 2") << "PrevName2Edit" << "Prev name &2:" << "Previous or maiden name 2"
                                << "SURNAME, First Names";
        QTest::newRow("prev 3") << "PrevName3Edit" << "Prev name &3:" << "Previous or maiden name 3"
                                << "SURNAME, First Names";
        QTest::newRow("new notice") << "NewNoticeBox" << "" << "Is this the first notice for this death?" << "";
        QTest::newRow("to be checked") << "ToBeCheckedBox" << ""
                                       << "Is this notice partly illegible such as to require further checking? " << "";
    }
    void recordPaneTexts()
    {
        QFETCH(QString, editor);
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(QString, prompt);
        TWindowFixture f(TWindowFixture::knownIndexer());
        TBrenlowMainForm &w = f.show();
        QWidget *control = f.child(editor);
        QVERIFY(control);
        QCOMPARE(control->toolTip(), hint);
        QCOMPARE(control->font(), w.font());
        // qobject_cast yields null for combos, date pickers and check boxes, so the prompt column
        // is only checked for prompt editors.
        if (auto *edit = qobject_cast<TPromptEdit *>(control))
            QCOMPARE(edit->prompt(), prompt);
        // Keeps the last label whose buddy is this editor. If none is found, the null QString
        // compares equal to the row's empty label.
        QLabel *found = nullptr;
        for (QLabel *l : f.Window->findChildren<QLabel *>())
            if (l->buddy() == control)
                found = l;
        QCOMPARE(found ? found->text() : QString(), label);
    }

    // The record pane as designed, at the designed font and at larger ones: the editors
    // stand in their lines and columns, the labels right-aligned in one box at their left,
    // nothing overlaps, nothing leaves the pane, every text fits; a wider window widens
    // the stretching editors and moves the right-hand one with the edge.
    void recordPaneFollowsItsDesign_data()
    {
        // Settings lines appended to the indexer's settings. The empty row keeps the designed
        // font.
        QTest::addColumn<QByteArray>("font");
        QTest::newRow("designed") << QByteArray();
        QTest::newRow("DejaVu Sans 12") << QByteArray("FontName=DejaVu Sans\nFontSize=12\n");
        QTest::newRow("DejaVu Serif 20 bold") << QByteArray("FontName=DejaVu Serif\nFontSize=20\nFontBold=1\n");
    }
    void recordPaneFollowsItsDesign()
    {
        QFETCH(QByteArray, font);
        // Line is the row index from 0 down. Column 'f' is the first column, 's' the second and
        // 'r' the right-hand spot. Anchor 's' stretches with the pane, 'f' keeps a fixed width and
        // 'r' moves with the right edge, as the widening check at the end applies them.
        struct TDesigned { const char *Name; int Line; char Column; char Anchor; }; // column f/s/r, anchor s/f/r
        const TDesigned design[] = {
            {"FullNameEdit", 0, 'f', 's'}, {"DatePicker", 1, 'f', 'f'}, {"DateCombo", 1, 's', 's'},
            {"AtLocnEdit", 2, 'f', 's'}, {"LateOfLocnEdit", 3, 'f', 's'}, {"FormerlyLocnEdit", 4, 'f', 's'},
            {"BirthDateEdit", 5, 'f', 'f'}, {"BirthLocnEdit", 5, 's', 's'}, {"AgeEdit", 6, 'f', 'f'},
            {"AgeCombo", 6, 's', 's'}, {"NoticeTypeCombo", 7, 'f', 's'}, {"ObitRangeEdit", 7, 'r', 'r'},
            {"PrevName1Edit", 8, 'f', 's'}, {"PrevName2Edit", 9, 'f', 's'}, {"PrevName3Edit", 10, 'f', 's'},
            {"NewNoticeBox", 11, 'f', 's'}, {"ToBeCheckedBox", 12, 'f', 's'},
        };
        TWindowFixture f(TWindowFixture::knownIndexer("NewNotice=1\n" + font));
        TBrenlowMainForm &w = f.show();
        QWidget *pane = f.child("ItemPanel");
        // Every editor placed, the obituary range too while it is hidden.
        QHash<QString, QRect> at;
        // Geometry is taken once, before any resize, so the widening check can compare against it.
        for (const TDesigned &d : design)
            at[QString::fromLatin1(d.Name)] = f.child(QString::fromLatin1(d.Name))->geometry();
        // Returns the rectangle of the first design entry that matches pick, in table order. Every
        // line from 0 to 12 and every column has an entry, so the empty QRect is not reached by
        // the lookups below.
        auto first = [&](auto pick) {
            for (const TDesigned &d : design)
                if (pick(d))
                    return at[QString::fromLatin1(d.Name)];
            return QRect();
        };
        const QRect name = at[QStringLiteral("FullNameEdit")];
        // The date picker is a fixed editor; every editor whose anchor is not 's' must share its
        // width.
        const int fixedWidth = at[QStringLiteral("DatePicker")].width();
        for (const TDesigned &d : design) {
            const QString n = QString::fromLatin1(d.Name);
            const QRect r = at[n];
            // Level with the line's first editor; below the line above, clear of it.
            QCOMPARE(r.top(), first([&](const TDesigned &o) { return o.Line == d.Line; }).top());
            if (d.Line > 0)
                QVERIFY2(r.top() > first([&](const TDesigned &o) { return o.Line == d.Line - 1; }).bottom(),
                         qPrintable(n));
            // In its column.
            if (d.Column != 'r')
                QCOMPARE(r.left(), first([&](const TDesigned &o) { return o.Column == d.Column; }).left());
            // The second column must start to the right of where a fixed-width editor in the first
            // column ends.
            if (d.Column == 's')
                QVERIFY2(r.left() > name.left() + fixedWidth, qPrintable(n));
            // Fixed editors share one width; the stretching ones end at the right margin
            // unless the right-hand editor stands beside them.
            if (d.Anchor != 's')
                QCOMPARE(r.width(), fixedWidth);
            // True only for entries that share a line with a right-hand editor other than
            // themselves. Here that is NoticeTypeCombo beside ObitRangeEdit, so that stretching
            // combo is exempt from ending at the right margin.
            const bool besideRight = std::any_of(std::begin(design), std::end(design), [&](const TDesigned &o) {
                return o.Line == d.Line && o.Column == 'r' && o.Name != d.Name;
            });
            // Right-hand editors and the other stretching editors end where the full-name editor
            // ends, which sets the right margin.
            if (d.Anchor == 'r' || (d.Anchor == 's' && !besideRight))
                QCOMPARE(r.right(), name.right());
            QVERIFY2(pane->rect().contains(r), qPrintable(n));
        }
        // The labels: right-aligned in one box left of the first column, each level with
        // its editor's text.
        const auto labels = pane->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        // Eleven of the editors have a label (the rows with a non-empty label in
        // recordPaneTexts_data). Each of them is a direct child of the pane.
        QCOMPARE(labels.size(), 11);
        for (const QLabel *label : labels) {
            QVERIFY(label->buddy());
            QVERIFY(label->alignment() & Qt::AlignRight);
            QCOMPARE(label->geometry().right(), labels.first()->geometry().right());
            QVERIFY(label->geometry().right() < name.left());
            // A label's top must fall within its editor's height, from the editor's top to just
            // above its bottom.
            QVERIFY(label->y() >= label->buddy()->y() && label->y() < label->buddy()->geometry().bottom());
        }
        // Nothing overlaps.
        const auto children = pane->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        // Every ordered pair of the pane's direct children is checked, skipping a widget paired
        // with itself; the message names both widgets.
        for (const QWidget *a : children)
            for (const QWidget *b : children)
                QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                         qPrintable(a->objectName() + QStringLiteral(" overlaps ") + b->objectName()));
        // ControlRoom::faults returns a list of faults found in the window; a non-empty list fails
        // the test and is printed one per line.
        const QStringList faults = ControlRoom::faults(&w);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

        // Widened by 60: stretching editors widen, fixed ones stay, the right-hand one moves.
        // A window that already takes the screen's whole width (the largest fonts) is not
        // widened further.
        const int paneWidth = pane->width();
        // The widening is limited by the room left on the screen and capped at 60. For example, an
        // available width of 1920 with a 700-pixel frame gives 60, and a 1900-pixel frame gives
        // 20.
        const int grow = qBound(0, w.screen()->availableGeometry().width() - w.frameGeometry().width(), 60);
        if (grow == 0)
            return;
        w.resize(w.width() + grow, w.height());
        QTRY_COMPARE(pane->width(), paneWidth + grow);
        for (const TDesigned &d : design) {
            const QString n = QString::fromLatin1(d.Name);
            const QRect now = f.child(n)->geometry();
            // Stretching editors gain grow on their right edge, fixed ones stay where they were,
            // and right-hand ones shift right by grow.
            const QRect expected = d.Anchor == 's'   ? at[n].adjusted(0, 0, grow, 0)
                                   : d.Anchor == 'f' ? at[n]
                                                     : at[n].translated(grow, 0);
            QCOMPARE(now, expected);
        }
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
        // Focus starts on the first editor; the loop then presses Tab once per remaining name and
        // expects each press to land on the next one.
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
        // Each key is the letter after the ampersand in its label: &Name, &At, A&ge, Notice &type
        // and Prev name &3.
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
        // Alt plus the key goes to the window. QTRY_COMPARE waits while the shortcut moves the
        // focus to the label's buddy.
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
        // The send button's hint appears both in the status bar and as its tooltip.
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
        // Each button is 26 pixels high and has an icon, besides its text and tooltip.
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
        // Pairs of editor name and text to type, in order. An empty list types nothing, which
        // leaves the name blank.
        QTest::addColumn<QStringList>("typed"); // editor, text, editor, text...
        QTest::addColumn<QString>("fault");
        // The fault column names the editor that must get the focus back; the message column is a
        // fragment the shown message must contain.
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
        // i + 1 < size stops before a trailing editor name that has no text after it.
        for (qsizetype i = 0; i + 1 < typed.size(); i += 2)
            w.edit(typed[i])->setText(typed[i + 1]);
        // Focus is moved to the age editor before posting, so a refused post is seen to move the
        // focus back to the faulty editor.
        w.focus(w.edit(QStringLiteral("AgeEdit")));
        w.click(QStringLiteral("PostButton"));
        // The table is still in Insert state, which shows the post was refused; exactly one
        // message must have been shown.
        QCOMPARE(w.table().State(), TNoticeTable::TState::Insert); // the post was refused
        QCOMPARE(w.Asker.Shown.size(), 1);
        QVERIFY2(w.Asker.Shown.first().Message.contains(message), qPrintable(w.Asker.Shown.first().Message));
        QCOMPARE(QApplication::focusWidget(), w.child(fault));
    }

    // An unpacked copy has the page beside the program; an installed copy has it in
    // share/brenlow-indexer below the program's prefix. The program's own folder wins.
    void helpOpensOnlyAnExistingPage_data()
    {
        // Each column says what to create at that path: a file, a folder of that name, or nothing.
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
        // Always creates the parent folder, then an empty file, a folder at the page's own path,
        // or nothing when the value is "none".
        const auto place = [&f](const QString &relative, const QString &present) {
            const QString page = f.Services.path(relative);
            QDir().mkpath(QFileInfo(page).absolutePath());
            if (present == QLatin1String("file")) {
                QFile file(page);
                // Opening write-only creates the empty page; QFile closes it when it leaves scope.
                QVERIFY(file.open(QIODevice::WriteOnly));
            } else if (present == QLatin1String("folder")) {
                QDir().mkpath(page);
            }
        };
        place(QStringLiteral("bin/Brenlow.html"), beside);
        place(QStringLiteral("share/brenlow-indexer/Brenlow.html"), shared);
        f.show();
        QTest::mouseClick(f.child("HelpButton"), Qt::LeftButton);
        // Only an existing file counts: a folder at the page's path opens nothing and lets the
        // installed page be used. The expected page is compared as the full path built by
        // Services.path.
        QCOMPARE(f.Services.Opened, opened.isEmpty() ? QStringList() : QStringList{f.Services.path(opened)});
    }
};

// QTEST_MAIN supplies main for this test class, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainForm)
#include "TestMainForm.moc"
