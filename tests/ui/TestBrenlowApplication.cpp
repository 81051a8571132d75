#include "store/files/Abort.h"
#include "store/files/StoreError.h"
#include "ui/program/BrenlowApplication.h"
#include "ui/program/CrashReporter.h"
#include "ui/window/EditorPanelStyle.h"
#include "support/IgnoreLeaks.h"

#include <QFont>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A control whose mouse handler fails the way a handler of the window can.
class TFailingButton : public QPushButton
{
public:
    enum TFailure { Abort, StoreError } Failure = StoreError;
    using QPushButton::QPushButton;

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        if (Failure == Abort)
            throw EAbort();
        throw EStoreError(QStringLiteral("Unable to write to /settings/Brenlow.ini"));
    }
};

} // namespace

// Whatever escapes a handler reaches the crash reporter through the application object,
// and the program goes on.
class TestBrenlowApplication : public QObject
{
    Q_OBJECT

    QTemporaryDir FReports;
    QStringList FAsked;

private Q_SLOTS:
    void initTestCase()
    {
        TCrashReporter::instance().setReportDir(FReports.path());
        TCrashReporter::instance().setSeams({[this](const QString &message, const QString &details) {
                                                 FAsked << message << details;
                                                 return TCrashChoice::Continue;
                                             },
                                             [] {}, [](int) {}});
    }

    // The window's designed Windows font has its stand-ins wherever the application
    // runs: the program and anything that starts it the same way get the same font.
    void designedFontHasItsStandIns()
    {
        const QStringList standIns = QFont::substitutes(QStringLiteral("MS Sans Serif"));
        QVERIFY(standIns.contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive));
        QVERIFY(standIns.contains(QStringLiteral("DejaVu Sans Condensed"), Qt::CaseInsensitive));
    }

    // The editors' panels come from kept pictures, over the style the platform gives.
    void styleKeepsEditorPanels()
    {
        const auto *style = qobject_cast<const TEditorPanelStyle *>(QApplication::style());
        QVERIFY(style);
        QVERIFY(style->baseStyle());
#ifdef Q_OS_WIN
        // The windows platform's own style.
        const QString platformStyle = QStringLiteral("windowsvista");
#else
        const QString platformStyle = QStringLiteral("fusion"); // offscreen's own
#endif
        QCOMPARE(style->baseStyle()->name().toLower(), platformStyle);
    }

    void escapedErrorIsReportedAndTheProgramGoesOn()
    {
        // Covers the button's whole life: an unwound event also skips the release of
        // the guarded pointers Qt holds to its receiver.
        const TIgnoreLeaksInScope escapingThroughQt;
        TFailingButton button(QStringLiteral("Fails"));
        button.setObjectName(QStringLiteral("FailingButton"));
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(FAsked.size(), 2);
        QVERIFY(FAsked[1].contains(QLatin1String("Unable to write to /settings/Brenlow.ini")));
        QVERIFY(FAsked[1].contains(QLatin1String("FailingButton")));
        QCOMPARE(QDir(FReports.path()).entryList(QDir::Files).size(), 1);

        // The silent abort of a refused record ends the event without a word.
        button.Failure = TFailingButton::Abort;
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(FAsked.size(), 2);

        // Events are still delivered afterwards.
        QPushButton other(QStringLiteral("Works"));
        bool clicked = false;
        connect(&other, &QPushButton::clicked, this, [&] { clicked = true; });
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QTest::mouseClick(&other, Qt::LeftButton);
        QVERIFY(clicked);
    }
};

int main(int argc, char *argv[])
{
    TBrenlowApplication app(argc, argv);
    TestBrenlowApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestBrenlowApplication.moc"
