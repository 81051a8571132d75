#pragma once

#include "store/MainData.h"
#include "support/TestServices.h"
#include "ui/window/MainForm.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

// A data module rooted in a temporary folder, a settings file written by the test, and
// the real main window built on them.
struct TWindowFixture
{
    TTestServices Services;
    std::unique_ptr<TMainData> DataModule;
    std::unique_ptr<TBrenlowMainForm> Window;
    TMainFormSeams Seams;

    // `settings` is the text of the settings file before the data module opens it; empty
    // text leaves no file, as on a first start.
    explicit TWindowFixture(const QByteArray &settings = QByteArray())
    {
        DataModule = std::make_unique<TMainData>(Services.Services, [] { return QStringLiteral("Brenlow Indexer"); });
        QDir().mkpath(DataModule->AppDataDir());
        if (!settings.isEmpty()) {
            QFile file(DataModule->IniFileName());
            if (file.open(QIODevice::WriteOnly))
                file.write(settings);
        }
        DataModule->DataModuleCreate();
    }

    // Settings in which the name and the unsent folder are stored, so that the options
    // dialog stays shut at the first show.
    static QByteArray knownIndexer(const QByteArray &options = QByteArray())
    {
        return "[User]\nName=Sample Indexer\nUnsentDir=/tmp/unused-unsent\n[Options]\n" + options;
    }

    TBrenlowMainForm &open()
    {
        Window = std::make_unique<TBrenlowMainForm>(*DataModule, Seams);
        return *Window;
    }

    TBrenlowMainForm &show()
    {
        open();
        Window->show();
        if (!QTest::qWaitForWindowExposed(Window.get()))
            qWarning("the main window was not exposed");
        return *Window;
    }

    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return Window->findChild<T *>(name);
    }

    QString settingsText() const
    {
        QFile file(DataModule->IniFileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};
