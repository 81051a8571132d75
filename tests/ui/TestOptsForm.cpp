/*
 * Tests the options dialog, first on its own for layout, tab order and the folder chooser, then
 * through the window fixture, where the dialog opens at the first show or from the options button.
 * In each fixture test, answerModal is given a callback before the show or click that opens the
 * modal dialog, so the callback can fill in and close the dialog while it is open. The stored name
 * and unsent folder are then read back through the data module's raw values. The later tests
 * change the unsent folder and check that the files in it move, how a move that stops part way is
 * reported (through a scripted asker or a real message box), and the order of disk syncs recorded
 * by a DiskSync watcher.
 */
#include "ModalAnswer.h"
#include "WindowFixture.h"

#include "platform/DiskSync.h"
#include "store/files/StoreError.h"
#include "support/FolderLayout.h"
#include "support/FullDisk.h"
#include "support/ScriptedAsker.h"
#include "ui/dialogs/OptsForm.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// Each private slot builds its own dialog or fixture, so no test depends on what an earlier one
// stored or moved.
class TestOptsForm : public QObject
{
    Q_OBJECT

    static QLineEdit *field(TOptionsDialog *d, const char *name) { return d->findChild<QLineEdit *>(QLatin1String(name)); }

    // The plain files of a folder by name, as the indexer would see them.
    static QString filesIn(const QString &dir)
    {
        // Only plain files count, sorted by name and joined with spaces. An empty or missing
        // folder gives an empty string, which is why the expected sync records below can end in
        // "new: " with nothing after it.
        return QDir(dir).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' '));
    }

    // Changes the unsent folder to `newDir` through the options dialog.
    static void changeUnsentFolder(TWindowFixture &f, const QString &newDir)
    {
        // The callback sets the folder and accepts, so the folder change and any file move run as
        // they would after the indexer presses Update.
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            field(d, "DirectoryEdit")->setText(newDir);
            d->accept();
        });
        QTest::mouseClick(f.child("OptsButton"), Qt::LeftButton);
        // Waiting both for the callback and for no modal widget means the caller's checks run only
        // once the dialog, and anything it opened, has closed.
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }

private Q_SLOTS:
    void layoutAndTexts()
    {
        // The dialog is built bare here, without the window, so only its own widgets and texts are
        // checked.
        TOptionsDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QStringLiteral("Brenlow Index Options"));
        QCOMPARE(d.size(), QSize(409, 336));
        // Rectangles are relative to each widget's parent. NameNote, NameEdit and the other
        // widgets inside a group box are placed within that group: for example 16 + 345 + 16 =
        // 377, the width of NameGroup.
        const QList<std::pair<const char *, QRect>> places = {
            {"NameGroup", QRect(16, 16, 377, 97)}, {"NameNote", QRect(16, 24, 345, 28)},
            {"NameEdit", QRect(16, 58, 345, 21)},  {"UnsentDirGroup", QRect(16, 120, 377, 110)},
            {"UnsentDirNote", QRect(16, 24, 345, 41)},    {"DirectoryEdit", QRect(16, 71, 345, 21)},
            {"CompletionBox", QRect(16, 238, 377, 20)}, {"CopyDetailsBox", QRect(16, 260, 377, 20)},
            {"UpdateButton", QRect(95, 294, 99, 25)},   {"CancelButton", QRect(215, 294, 99, 25)},
        };
        for (const auto &[name, rect] : places)
            QCOMPARE(d.findChild<QWidget *>(QLatin1String(name))->geometry(), rect);
        QCOMPARE(d.findChild<QGroupBox *>("NameGroup")->title(), QStringLiteral("Your Name:"));
        QCOMPARE(d.findChild<QGroupBox *>("UnsentDirGroup")->title(), QStringLiteral("Unsent Data Folder:"));
        QVERIFY(d.findChild<QLabel *>("NameNote")->text().startsWith("Enter the name by which you are known as an Indexer."));
        QVERIFY(d.findChild<QLabel *>("UnsentDirNote")->text().endsWith("will be moved to the new directory."));
        QCOMPARE(d.findChild<QPushButton *>("UpdateButton")->text(), QStringLiteral("Update"));
        QVERIFY(d.findChild<QPushButton *>("UpdateButton")->isDefault());
        QCOMPARE(d.findChild<QPushButton *>("CancelButton")->text(), QStringLiteral("Cancel"));

        // Wider: the groups, labels and name field stretch; the folder field and buttons stay.
        d.resize(509, 336);
        // Widening the dialog by 100 adds 100 to each stretching width (377 to 477, 345 to 445).
        // QTRY_COMPARE waits because the layout may apply the resize only after pending events are
        // processed.
        QTRY_COMPARE(d.findChild<QWidget *>("NameGroup")->width(), 477);
        QCOMPARE(d.findChild<QWidget *>("NameEdit")->width(), 445);
        QCOMPARE(d.findChild<QWidget *>("UnsentDirNote")->width(), 445);
        QCOMPARE(d.findChild<QWidget *>("DirectoryEdit")->geometry(), QRect(16, 71, 345, 21));
        QCOMPARE(d.findChild<QWidget *>("CancelButton")->geometry(), QRect(215, 294, 99, 25));
    }

    // The dialog opens in the name field, its offered name selected; Tab goes round the
    // controls in the order Update, Cancel, name, folder, the two typing helps.
    void tabOrder()
    {
        TOptionsDialog d;
        d.setUserName(QStringLiteral("tester"));
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The name field must hold the focus when the dialog opens, with the offered name
        // selected, so that typing replaces it.
        QCOMPARE(QApplication::focusWidget(), d.findChild<QWidget *>("NameEdit"));
        QCOMPARE(field(&d, "NameEdit")->selectedText(), QStringLiteral("tester"));
        // Six presses starting from NameEdit visit every control and come back to NameEdit, which
        // shows that the tab cycle closes.
        for (const char *next : {"DirectoryEdit", "CompletionBox", "CopyDetailsBox", "UpdateButton", "CancelButton", "NameEdit"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), QLatin1String(next));
        }
    }

    void browseButtonFillsTheFolder()
    {
        QString offered;
        // The dialog takes a chooser callback in place of a real folder dialog. The callback
        // receives the parent and the current folder and returns the chosen path.
        TOptionsDialog d([&](QWidget *, const QString &current) {
            offered = current;
            return QStringLiteral("/chosen/folder");
        });
        d.setUnsentDir(QStringLiteral("/old"));
        auto *browse = d.findChild<QAction *>("BrowseAction");
        QVERIFY(browse);
        browse->trigger();
        QCOMPARE(offered, QStringLiteral("/old"));
        // The chosen path comes back from unsentDir() in the platform's native separators.
        QCOMPARE(d.unsentDir(), QDir::toNativeSeparators(QStringLiteral("/chosen/folder")));

        // An empty string from the chooser stands for a cancelled choice and must leave the old
        // folder unchanged.
        TOptionsDialog cancelled([](QWidget *, const QString &) { return QString(); });
        cancelled.setUnsentDir(QStringLiteral("/old"));
        cancelled.findChild<QAction *>("BrowseAction")->trigger();
        QCOMPARE(cancelled.unsentDir(), QStringLiteral("/old"));
    }

    void firstShowOffersTheDefaultsAndUpdateStoresThem()
    {
        TWindowFixture f;
        // The expected folder is read from the data module, not written out, because it differs
        // between platforms.
        const QString defaultUnsent = f.DataModule->DefaultUnsentDir();
        QString shownName, shownDir;
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            shownName = d->userName();
            shownDir = d->unsentDir();
            QTest::mouseClick(d->findChild<QPushButton *>("UpdateButton"), Qt::LeftButton);
        });
        // Showing the fixture for the first time, with no settings stored, opens the options
        // dialog by itself.
        f.show();
        QTRY_VERIFY(*answered);
        QCOMPARE(shownName, QStringLiteral("tester"));
        QCOMPARE(shownDir, defaultUnsent);
        QCOMPARE(f.DataModule->RawUserName(), QStringLiteral("tester"));
        QCOMPARE(f.DataModule->RawUnsentDir(), defaultUnsent);
        // Update must also create the default unsent folder, not just store its path.
        QVERIFY(QFileInfo(defaultUnsent).isDir());
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    // Cancel and Esc must both leave the settings untouched, even though the name field was edited
    // first.
    void cancelStoresNothing()
    {
        QFETCH(bool, escape);
        TWindowFixture f;
        // On Windows the default folder is a fixed one on drive C:, outside the test's
        // temporary folder, and may be left there by an earlier run: the dialog must
        // not make it, whatever was there before.
        const bool unsentDirWasThere = QFileInfo::exists(f.DataModule->DefaultUnsentDir());
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            field(d, "NameEdit")->setText(QStringLiteral("Someone Else"));
            if (escape)
                QTest::keyClick(field(d, "NameEdit"), Qt::Key_Escape);
            else
                QTest::mouseClick(d->findChild<QPushButton *>("CancelButton"), Qt::LeftButton);
        });
        f.show();
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Empty raw values show that nothing was written, not even the defaults the dialog
        // offered.
        QCOMPARE(f.DataModule->RawUserName(), QString());
        QCOMPARE(f.DataModule->RawUnsentDir(), QString());
        QCOMPARE(QFileInfo::exists(f.DataModule->DefaultUnsentDir()), unsentDirWasThere);
    }

    void enterUpdates()
    {
        TWindowFixture f;
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            field(d, "NameEdit")->setText(QStringLiteral("Jane Indexer"));
            // Return in the name field accepts the dialog through Update, the default button
            // checked in layoutAndTexts.
            QTest::keyClick(field(d, "NameEdit"), Qt::Key_Return);
        });
        f.show();
        QTRY_VERIFY(*answered);
        // The name may be stored only after the dialog's exec() returns, so the check waits.
        QTRY_COMPARE(f.DataModule->RawUserName(), QStringLiteral("Jane Indexer"));
    }

    // At the first start the indexer types a name straight away: it replaces the login
    // name offered, its space does not press Update, and only Enter does.
    void firstStartTakesATypedName_data()
    {
        QTest::addColumn<int>("enter");
        // Both the main Return key and the keypad Enter key must press Update.
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void firstStartTakesATypedName()
    {
        QFETCH(int, enter);
        TWindowFixture f;
        QString focusAtStart; // the name only: the dialog is gone when it is read
        bool openAfterTyping = false;
        QString typedName;
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            // The focus widget is checked for null so that a dialog opening without focus fails
            // the comparison below instead of crashing.
            focusAtStart = d->focusWidget() ? d->focusWidget()->objectName() : QString();
            QTest::keyClicks(d->focusWidget(), QStringLiteral("Mary Smith"));
            // The typed text contains a space. The dialog still being open after typing shows that
            // the space pressed no button.
            openAfterTyping = d->isVisible();
            typedName = d->userName();
            QTest::keyClick(d->focusWidget(), Qt::Key(enter));
        });
        f.show();
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(focusAtStart, QStringLiteral("NameEdit"));
        QVERIFY(openAfterTyping);
        QCOMPARE(typedName, QStringLiteral("Mary Smith"));
        QCOMPARE(f.DataModule->RawUserName(), QStringLiteral("Mary Smith"));
        // With only the name typed, the default folder is stored alongside it.
        QCOMPARE(f.DataModule->RawUnsentDir(), f.DataModule->DefaultUnsentDir());
    }

    void emptyFieldsKeepTheStoredValues()
    {
        TTestServices s;
        const QString unsent = s.path("unsent");
        // The fixture takes settings text in the ini form shown, so the dialog opens with a stored
        // name and folder.
        TWindowFixture f("[User]\nName=Stored Name\nUnsentDir=" + unsent.toUtf8() + "\n");
        f.show();
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            QCOMPARE(d->userName(), QStringLiteral("Stored Name"));
            // Clearing both fields and accepting must keep the stored values, not store empty
            // ones.
            field(d, "NameEdit")->clear();
            field(d, "DirectoryEdit")->clear();
            d->accept();
        });
        QTest::mouseClick(f.child("OptsButton"), Qt::LeftButton);
        QTRY_VERIFY(*answered);
        QCOMPARE(f.DataModule->RawUserName(), QStringLiteral("Stored Name"));
        QCOMPARE(f.DataModule->RawUnsentDir(), unsent);
    }

    void changedFolderMovesTheIndexFiles()
    {
        TTestServices s;
        const QString oldDir = s.path("old unsent");
        const QString newDir = s.path("new unsent");
        QDir().mkpath(oldDir);
        // Two of these files are index files to move. The .cds3 file is a working file that must
        // stay behind.
        for (const char *name : {"XY210305.txt", "AB210101.zip", "XY210305.cds3"}) {
            QFile file(QDir(oldDir).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("content");
        }
        TWindowFixture f("[User]\nName=Stored Name\nUnsentDir=" + oldDir.toUtf8() + "\n");
        f.show();
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            field(d, "DirectoryEdit")->setText(newDir);
            d->accept();
        });
        QTest::mouseClick(f.child("OptsButton"), Qt::LeftButton);
        QTRY_VERIFY(*answered);
        QCOMPARE(f.DataModule->RawUnsentDir(), newDir);
        QCOMPARE(f.DataModule->RawUserName(), QStringLiteral("Stored Name"));
        QVERIFY(QFileInfo::exists(QDir(newDir).filePath("XY210305.txt")));
        QVERIFY(QFileInfo::exists(QDir(newDir).filePath("AB210101.zip")));
        // Working files of the current layout stay where they are.
        QVERIFY(QFileInfo::exists(QDir(oldDir).filePath("XY210305.cds3")));
        // The moved .txt file must be gone from the old folder, not just copied.
        QVERIFY(!QFileInfo::exists(QDir(oldDir).filePath("XY210305.txt")));
    }

    // A new unsent folder into which not every file can move: the files that could not
    // stay in the old folder, the new folder is stored, and the indexer is told which
    // files are still where. A folder "x.txt" holding a folder "x.txt" in the new folder
    // stops x.txt, also when the tests run as root.
    void aMoveThatFailsPartWayIsTold_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("told"); // file names the message must name
        // The last entry makes, in the new folder, a folder XY210305.txt that holds a folder of
        // the same name, so that file cannot move there. AB210101.txt can still move.
        QTest::newRow("one file blocked")
            << QStringList{"old/XY210305.txt", "old/AB210101.txt", "new/XY210305.txt/XY210305.txt/"}
            << QStringList{"XY210305.txt"};
        // Two names are blocked this way, while CD210202.txt is still free to move.
        QTest::newRow("two masks blocked")
            << QStringList{"old/XY210305.txt", "old/AB210101.zip", "old/CD210202.txt", "new/XY210305.txt/XY210305.txt/",
                           "new/AB210101.zip/AB210101.zip/"}
            << QStringList{"XY210305.txt", "AB210101.zip"};
        QTest::newRow("everything moves: nothing is told") << QStringList{"old/XY210305.txt"} << QStringList{};
    }

    void aMoveThatFailsPartWayIsTold()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, told);
        TTestServices s;
        // Every entry is made under work, so old and new are siblings there.
        FolderLayout::make(s.path("work"), before);
        const QString oldDir = s.path("work/old");
        const QString newDir = s.path("work/new");
        TScriptedAsker asker;
        TWindowFixture f("[User]\nName=Stored Name\nUnsentDir=" + oldDir.toUtf8() + "\n");
        // The scripted asker records each message instead of showing it, so its kind and text can
        // be checked.
        f.Seams.Asker = &asker;
        f.show();
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            field(d, "DirectoryEdit")->setText(newDir);
            d->accept();
        });
        QTest::mouseClick(f.child("OptsButton"), Qt::LeftButton);
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(!QApplication::activeModalWidget());

        // The new folder is stored even when some files stay behind.
        QCOMPARE(f.DataModule->RawUnsentDir(), newDir);
        if (told.isEmpty()) {
            QCOMPARE(asker.Shown.size(), 0);
            return;
        }
        QCOMPARE(asker.Shown.size(), 1);
        QCOMPARE(asker.Shown.first().Kind, TScriptedAsker::Refusal);
        const QString message = asker.Shown.first().Message;
        QVERIFY2(message.contains(QDir::toNativeSeparators(oldDir)), qPrintable(message));
        QVERIFY2(message.contains(QDir::toNativeSeparators(newDir)), qPrintable(message));
        // The message must carry an action part after a blank line, besides both folder paths.
        QVERIFY2(message.contains(QStringLiteral("\n\nAction: ")), qPrintable(message));
        for (const QString &name : told) {
            QVERIFY2(message.contains(name), qPrintable(name));
            // Each file the message names must still be a plain file in the old folder.
            QVERIFY(QFileInfo(QDir(oldDir).filePath(name)).isFile()); // still where the message says
        }
        // Files that moved are not named among those left behind.
        for (const QString &entry : before)
            if (entry.startsWith(QLatin1String("old/"))) {
                const QString name = entry.mid(4);
                QCOMPARE(message.contains(name), told.contains(name));
                QCOMPARE(QFileInfo(QDir(newDir).filePath(name)).isFile(), !told.contains(name));
            }
    }

    // An unsent folder moved onto a stick: each file's copy is synced and in place, with
    // the stick's folder synced, before it leaves the old folder, whose removal is synced
    // in turn; at every sync each file is whole in one folder at least.
    void movingTheUnsentFolderToAStickSyncsEachFileInOrder()
    {
        TTestServices s;
        TFullDisk stick;
        // The test needs a second volume, which may not be available; without one it is skipped,
        // not failed.
        if (!stick.isValid())
            QSKIP("no second volume to move to (mounting one needs root)");
        FolderLayout::make(s.path("work"), {"old/XY210305.txt", "old/AB210101.zip"});
        const QString oldDir = s.path("work/old");
        const QString newDir = stick.filePath("unsent");
        TWindowFixture f("[User]\nName=Stored Name\nUnsentDir=" + oldDir.toUtf8() + "\n");
        f.show();
        QStringList seen;
        {
            // Only syncs of a file in the new folder, of the new folder itself and of the old
            // folder are recorded. Other syncs, such as the settings file and its folder, leave no
            // record.
            DiskSync::TScopedWatcher watch([&](DiskSync::TWhat what, const QString &path) {
                QString event;
                if (what != DiskSync::TWhat::Folder && QFileInfo(path).absolutePath() == newDir)
                    event = QStringLiteral("copy");
                else if (what == DiskSync::TWhat::Folder && path == newDir)
                    event = QStringLiteral("new folder");
                else if (what == DiskSync::TWhat::Folder && path == oldDir)
                    event = QStringLiteral("old folder");
                else
                    return true; // the settings file and its folder
                // Each record takes a snapshot of both folders at the moment of that sync.
                seen << QStringLiteral("%1 | old: %2 | new: %3").arg(event, filesIn(oldDir), filesIn(newDir));
                return true;
            });
            changeUnsentFolder(f, newDir);
        }
        // For each file in turn (XY210305.txt first, then AB210101.zip), there are three syncs:
        // its copy while the original is still in the old folder, the new folder once the copy is
        // listed there, and the old folder once the original is gone. So at every snapshot each
        // file is in at least one of the two folders.
        QCOMPARE(seen, (QStringList{
                           "copy | old: AB210101.zip XY210305.txt | new: ",
                           "new folder | old: AB210101.zip XY210305.txt | new: XY210305.txt",
                           "old folder | old: AB210101.zip | new: XY210305.txt",
                           "copy | old: AB210101.zip | new: XY210305.txt",
                           "new folder | old: AB210101.zip | new: AB210101.zip XY210305.txt",
                           "old folder | old:  | new: AB210101.zip XY210305.txt",
                       }));
        QCOMPARE(f.DataModule->RawUnsentDir(), newDir);
        QCOMPARE(FolderLayout::list(newDir),
                 (QStringList{"AB210101.zip=old/AB210101.zip", "XY210305.txt=old/XY210305.txt"}));
        // Once emptied, the old folder itself is removed.
        QVERIFY(!QFileInfo::exists(oldDir));
    }

    // A stick that fills up part way through the move: what fits moves, what does not
    // stays whole in the old folder with no part of it on the stick, and the indexer is
    // told which file stayed and why.
    void aStickThatFillsUpKeepsWhatDoesNotFit()
    {
        TTestServices s;
        TFullDisk stick;
        if (!stick.isValid())
            QSKIP("no small disk to fill (mounting one needs root)");
        const QString oldDir = s.path("old");
        const QString newDir = stick.filePath("unsent");
        FolderLayout::make(s.path(""), {"old/XY210305.txt"});
        // The archive is made large enough that it does not fit in the room left on the stick,
        // while the small text file does.
        const QByteArray archive(256 * 1024, 'z');
        QFile big(QDir(oldDir).filePath("AB210101.zip"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QCOMPARE(big.write(archive), archive.size());
        big.close();
        stick.fill(64 * 1024);

        TScriptedAsker asker;
        TWindowFixture f("[User]\nName=Stored Name\nUnsentDir=" + oldDir.toUtf8() + "\n");
        f.Seams.Asker = &asker;
        f.show();
        changeUnsentFolder(f, newDir);

        QCOMPARE(f.DataModule->RawUnsentDir(), newDir);
        // Only the text file reached the stick. No part of the archive may be left there.
        QCOMPARE(FolderLayout::list(newDir), QStringList{"XY210305.txt=old/XY210305.txt"}); // no partial copy
        QCOMPARE(filesIn(oldDir), QStringLiteral("AB210101.zip"));
        QVERIFY(big.open(QIODevice::ReadOnly));
        // The archive left in the old folder must still match, byte for byte, what was written.
        QCOMPARE(big.readAll(), archive);
        QCOMPARE(asker.Shown.size(), 1);
        QCOMPARE(asker.Shown.first().Kind, TScriptedAsker::Refusal);
        const QString message = asker.Shown.first().Message;
        // The message must name the file that stayed, with the system's reason in brackets, and
        // must not name the file that moved.
        QVERIFY2(message.contains(QStringLiteral("AB210101.zip (No space left on device)")), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("XY210305.txt")), qPrintable(message));
    }

    // The same, once through the real message box: an error box with OK over the window.
    void aMoveThatFailsPartWayShowsAnErrorBox()
    {
        TTestServices s;
        // As in the asker tests, a folder XY210305.txt holding a folder of that name blocks the
        // one file.
        FolderLayout::make(s.path("work"), {"old/XY210305.txt", "new/XY210305.txt/XY210305.txt/"});
        const QString oldDir = s.path("work/old");
        TWindowFixture f("[User]\nName=Stored Name\nUnsentDir=" + oldDir.toUtf8() + "\n");
        f.show();
        auto answered = answerModal<TOptionsDialog>([&](TOptionsDialog *d) {
            field(d, "DirectoryEdit")->setText(s.path("work/new"));
            d->accept();
        });
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // A second callback answers the message box, which opens only after the options dialog has
        // been accepted. Both are set up before the click.
        auto boxAnswered = answerModal<QMessageBox>([&](QMessageBox *box) {
            text = box->text();
            icon = box->icon();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(f.child("OptsButton"), Qt::LeftButton);
        QTRY_VERIFY(*answered);
        QTRY_VERIFY(*boxAnswered);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // Through the real box, a refusal shows as a critical icon with an OK button.
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY2(text.contains(QStringLiteral("XY210305.txt")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(oldDir)), qPrintable(text));
        QVERIFY(QFileInfo(QDir(oldDir).filePath("XY210305.txt")).isFile());
    }
};

// QTEST_MAIN supplies the application object that the widgets in these tests need, and then runs
// each private slot.
QTEST_MAIN(TestOptsForm)
#include "TestOptsForm.moc"
