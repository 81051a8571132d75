// The program entry: title, single running copy, data module, main window, event loop.

#include "app/ShownReport.h"
#include "store/MainData.h"
#include "ui/program/BrenlowApplication.h"
#include "ui/program/CrashReporter.h"
#include "ui/window/MainForm.h"
#include "ui/program/SingleInstance.h"
#include "upgrade/Upgrade.h"

#include <memory>

int main(int argc, char *argv[])
{
    TBrenlowApplication app(argc, argv);

    const TSystemServices services = TSystemServices::fromSystem();

    // The data module is made first but not yet created: until DataModuleCreate it has
    // only its paths, and reading the data folder from the settings file on disk
    // (dataDirOnDisk) writes nothing. One copy runs per user and data folder, so the
    // guard needs that folder before anything else happens.
    TMainData dataModule(services);

    // A second copy on the same data folder ends here, before it could take over the
    // earlier installation (which moves files and may replace the settings file) or
    // touch the settings file; the running copy comes to the front.
    auto guard = std::make_unique<TSingleInstanceGuard>(dataModule.dataDirOnDisk(), services.LoginName);
    if (!guard->claim())
        return 0;

    TCrashReporter &reporter = TCrashReporter::instance();
    reporter.setBeforeRestart([&guard] { guard->release(); });

    reporter.setReportDir(dataModule.AppDataDir());
    // Creating the data module takes over the earlier installation, then opens the settings.
    installUpgrade(dataModule);
    dataModule.DataModuleCreate();

    // The takeover may have put the earlier program's settings file in place, and it may
    // name another data folder. The copy works there, so it claims that folder too and
    // gives up the first; a copy already running there comes to the front instead. By
    // then the takeover has only moved the earlier installation's files into this copy's
    // own folders.
    if (TSingleInstanceGuard::keyFor(dataModule.DataDir(), services.LoginName)
        != TSingleInstanceGuard::keyFor(guard->dataDir(), services.LoginName)) {
        auto moved = std::make_unique<TSingleInstanceGuard>(dataModule.DataDir(), services.LoginName);
        if (!moved->claim())
            return 0;
        guard = std::move(moved);
    }

    int exitCode = 0;
    {
        TBrenlowMainForm window(dataModule, TMainFormSeams());
        QObject::connect(guard.get(), &TSingleInstanceGuard::activationRequested, &window,
                         &TBrenlowMainForm::bringToFront);
        window.show();
        // The tests' and the benchmark's seam, asleep unless asked for.
        ShownReport::reportWhenShown(window, services.ExecutablePath, [&window] { return window.lastSendWritten(); });
        exitCode = app.exec();
    }
    // The window has written its keys; the settings close last.
    dataModule.DataModuleDestroy();
    return exitCode;
}
